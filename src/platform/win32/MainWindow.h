#pragma once

#include "platform/Events.h"
#include "platform/win32/BaseWindow.h"
#include "platform/win32/ButtonArray.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Screen.h"
#include "platform/win32/Win32.h"

#include <cstdint>

namespace vontaro::win32 {

// The window class of the main window; its caption is "Vontaro".
inline constexpr char kMainWindowClass[] = "VontaroMainWindow";

// The main window frmVontaro, its button array cmdBox (control ids: see ButtonArray.h) and its
// menu bar (resource.h). It only translates: setters become Win32 calls, clicks and menu
// commands become calls on the logic. Lengths are twips; the window's width and height are its
// outer size. Closing it ends the process at once, with exit code 0.
class MainWindow : public BaseWindow<MainWindow> {
public:
    // Created hidden, at the design position (8385, 1860) and outer size 1770 x 585 twips, on
    // a light grey background, with the template button. Throws Failure when Windows cannot
    // make it.
    MainWindow(HINSTANCE instance, const ScreenMetrics& screen);
    ~MainWindow();

    // Where clicks and menu commands go from now on; before, they are ignored.
    void SetEvents(FormEvents& events) { events_ = &events; }
    void Show(int showMode);

    void SetLeft(float twips);
    void SetTop(float twips);
    void SetWidth(float twips);
    void SetHeight(float twips);
    void SetBackColor(std::uint32_t rgb);
    // Sizes clamp as Fonts.h says; FontSize is the size the font really has.
    void SetFontSize(float points);
    float FontSize() const;

    ButtonArray& Buttons() { return buttons_; }

private:
    friend class BaseWindow<MainWindow>;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(HDC dc);
    LRESULT OnGetDefaultId();
    void OnGetMinMaxInfo(MINMAXINFO& limits);
    void OnActivate(WPARAM state);
    void OnSetFocus();
    void OnClose();
    void OnCommand(WORD id, WORD code, HWND control);

    void CreateWindows();
    // Destroys the windows, then the brush they paint with.
    void Release();
    // Until the window first shows, its frame is only noted and set once by Show: under Wine
    // each move of a top-level window costs a round trip to the X server, shown or not.
    RECT Frame() const;
    void MoveFrame(int left, int top, int width, int height);

    HINSTANCE instance_;
    ScreenMetrics screen_;
    FontCache fonts_;
    ButtonArray buttons_;
    HWND owner_ = nullptr;
    HBRUSH background_ = nullptr;
    float fontPoints_ = kDesignFontPoints;
    HFONT font_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool shown_ = false;
    RECT hiddenFrame_{};
    FormEvents* events_ = nullptr;
};

} // namespace vontaro::win32
