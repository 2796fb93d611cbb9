#pragma once

#include "platform/AboutForm.h"
#include "platform/Events.h"
#include "win32/system/OwnerWindow.h"
#include "win32/system/Win32.h"
#include "win32/windows/BaseWindow.h"
#include "win32/windows/Fonts.h"
#include "win32/windows/DesktopScreen.h"

#include <string>
#include <vector>

namespace vontaro::win32 {

inline constexpr char kAboutWindowClass[] = "VontaroAboutWindow";

// The About window frmAbout: a fixed tool window captioned "About", owned by the main window,
// never modal, with the printed lines and the Close button cmdClose (id IDCANCEL, so that Esc
// presses it). The object lives as long as the program; its window comes and goes. Its Close
// button, Esc and the caption bar's close box all become CmdCloseClick, which decides whether
// the window goes. Its design lengths are twips, shown at the window's own DPI, and laid out
// again when it moves to a monitor of another DPI.
class AboutWindow final : public BaseWindow<AboutWindow>, public AboutForm {
public:
    AboutWindow(HINSTANCE instance, const ScreenMetrics& screen, FontCache& fonts,
                OwnerWindow& owner);
    ~AboutWindow();

    void SetEvents(FormEvents& events) { events_ = &events; }

    bool AboutLoaded() override { return hwnd_ != nullptr; }
    // Makes the window hidden and without text, as FormDesign.h has it, owned by the main
    // window. Throws Failure when it exists already or Windows cannot make it.
    void LoadAbout() override;
    // Shows the window and brings it to the front. Throws Failure when it does not exist.
    void ShowAbout() override;
    // Adds a line below the ones printed so far. Throws Failure when the window does not exist.
    void PrintOnAbout(const std::string& line) override;
    // Destroys the window and its text, if it exists.
    void UnloadAbout() override;

private:
    friend class BaseWindow<AboutWindow>;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnCloseRequest();
    void OnDpiChanged(const DpiChange& change);

    void CreateCloseButton();
    // Where the Close button goes at the window's DPI, inside its inner area.
    PixelRect CloseButtonPixels() const;
    // The printed lines' font and the Close button's, at the window's DPI.
    HFONT TextFont();
    HFONT CloseFont();
    void RequireWindow() const;

    HINSTANCE instance_;
    OwnerWindow& owner_;
    ScreenMetrics screen_;
    // The DPI the window shows at now.
    ScreenMetrics dpi_;
    FontCache& fonts_;
    HFONT textFont_ = nullptr;
    HWND close_ = nullptr;
    std::vector<std::string> lines_;
    FormEvents* events_ = nullptr;
};

} // namespace vontaro::win32
