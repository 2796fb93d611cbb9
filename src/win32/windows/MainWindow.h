#pragma once

#include "platform/Desktop.h"
#include "platform/Events.h"
#include "platform/FormDesign.h"
#include "platform/FormWindow.h"
#include "win32/background/FileWatch.h"
#include "win32/background/Worker.h"
#include "win32/system/Handles.h"
#include "win32/system/Lengths.h"
#include "win32/system/OwnerWindow.h"
#include "win32/system/ReadVersions.h"
#include "win32/system/Win32.h"
#include "win32/windows/BaseWindow.h"
#include "win32/windows/ButtonArray.h"
#include "win32/windows/ButtonIcons.h"
#include "win32/windows/ButtonTips.h"
#include "win32/windows/DesktopScreen.h"
#include "win32/windows/DoubleClicks.h"
#include "win32/windows/Fonts.h"
#include "win32/windows/HotKey.h"
#include "win32/windows/PanelClaim.h"
#include "win32/windows/PrivateMessages.h"
#include "win32/windows/RedrawBatch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vontaro::win32 {

inline constexpr char kMainWindowClass[] = "VontaroMainWindow";
inline constexpr char kOwnerWindowClass[] = "VontaroOwner";

// The main window frmVontaro, its button array cmdBox (control ids: see ButtonArray.h) and its
// menu bar (resource.h), in the roles of the form's window and of the desktop around it. It
// only translates: setters become Win32 calls, clicks and menu commands become calls on the
// logic. Lengths are twips; the window's width and height are its
// outer size. They become pixels at the window's own DPI, which changes when it moves to a
// monitor of another DPI: the buttons and fonts then follow. Closing it ends the process at
// once, with exit code 0.
class MainWindow final : public BaseWindow<MainWindow>,
                         public FormWindow,
                         public Desktop,
                         public OwnerWindow {
public:
    // As FormDesign.h has it, with the template button; its windows are made by Show, where
    // the logic has put the frame by then: under Wine every move of a top-level window costs
    // round trips to the wine server and the X server, shown or not. Until then the setters
    // only note what they set. Throws Failure when Windows cannot make a window; what was
    // made by then goes again.
    // The file watch compares against the versions in reads.
    MainWindow(HINSTANCE instance, const ScreenMetrics& screen, FontCache& fonts,
               const ReadVersions& reads);
    // The worker ends first: nothing it still delivers is taken.
    ~MainWindow() { worker_.Stop(); }

    // Where clicks and menu commands go from now on; before, they are ignored.
    void SetEvents(FormEvents& events) { events_ = &events; }
    // Makes the windows, if they are not made yet, and shows the main window.
    void Show(int showMode);

    void SetWindowLeft(float twips) override;
    void SetWindowTop(float twips) override;
    void SetWindowWidth(float twips) override;
    void SetWindowHeight(float twips) override;
    void SetWindowBackColor(std::uint32_t rgb) override;
    // Sizes clamp as Fonts.h says; WindowFontSize is the size the font really has.
    void SetWindowFontSize(float points) override;
    float WindowFontSize() override;

    // The button array; see ButtonArray.h.
    void CreateButton(int index) override { buttons_.Create(index); }
    // Element index goes, and with it its icon and its tip.
    void UnloadButton(int index) override;
    void SetButtonLeft(int index, float twips) override { buttons_.SetLeft(index, twips); }
    void SetButtonTop(int index, float twips) override { buttons_.SetTop(index, twips); }
    void SetButtonWidth(int index, float twips) override { buttons_.SetWidth(index, twips); }
    void SetButtonHeight(int index, float twips) override { buttons_.SetHeight(index, twips); }
    void SetButtonCaption(int index, const std::string& caption) override {
        buttons_.SetCaption(index, caption);
    }
    void SetButtonVisible(int index, bool visible) override { buttons_.SetVisible(index, visible); }
    void SetButtonEnabled(int index, bool enabled) override { buttons_.SetEnabled(index, enabled); }
    void SetButtonFontName(int index, const std::string& name) override {
        buttons_.SetFontName(index, name);
    }
    void SetButtonFontSize(int index, float points) override {
        buttons_.SetFontSize(index, points);
    }
    // Element index takes the focus now if this window is active, else when it next becomes
    // active (or is made); a hidden or disabled element does not take it.
    void SetButtonFocus(int index) override;
    // What element index starts: its icon, and the tip of a caption that does not fit.
    void SetButtonProgram(int index, const std::string& commandLine, ButtonIcon icon) override;
    // At the pointer for a menu asked for by a click, else below the button's top left corner.
    std::optional<ButtonCommand>
    ChooseButtonCommand(int index, const std::vector<ButtonCommand>& offered) override;

    // The keyboard beyond the dialog's (MainWindowKeys.cpp). The message loop offers every
    // message here before IsDialogMessage: the navigation keys typed in this window go to the
    // logic instead of the dialog's arrow keys, and the repeats of a held key that would press
    // again go nowhere. Returns whether the message was taken.
    bool TakeKey(const MSG& message);
    // The loop hands the message on to its window between these two (MainWindowKeys.cpp): a
    // press it brings about is told by what it is, a mouse click or a key.
    void BeginInput(const MSG& message);
    void EndInput() { input_ = {}; }
    // Every message the loop takes, before anything else: the pointer's go to the tooltips.
    void WatchPointer(const MSG& message) { tips_.Relay(message); }
    // The dialog keyboard has handled the message: if it moved the focus, the button it moved to
    // takes the default button's look.
    void AfterDialogKey(const MSG& message);

    HWND OwnerHandle() const override { return hwnd_; }
    void BeforeOutsideWindow() noexcept override { batch_.End(); }

    // The desktop around the window (MainWindowDesktop.cpp). Each may be asked for before the
    // windows are made; it then takes effect when they are.
    void SetWindowOnTop(bool onTop) override;
    void BringWindowForward() override;
    bool WindowIsInFront() override;
    void SendWindowBack() override;
    // Tells the logic of settled changes of the file at path, against the version last read;
    // an empty path stops that. A watch that cannot begin, or ends, is told to the logic once.
    void WatchFile(const std::string& path) override;
    // False when another program holds the combination.
    bool RegisterSummonKey(const std::optional<KeyCombination>& key) override;
    bool CopyToClipboard(const std::string& text) override;
    bool ClaimDatabase(const std::string& path) override;
    void ReleaseDatabase() override { claim_.Release(); }
    bool SummonKeyHeldByVontaro(const KeyCombination& key) override {
        return HeldByAnotherVontaro(key);
    }

private:
    friend class BaseWindow<MainWindow>;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(HDC dc);
    LRESULT OnGetDefaultId();
    void OnGetMinMaxInfo(MINMAXINFO& limits);
    void OnActivate(WPARAM state, HWND other);
    // Keeps window as the one to give the foreground back to, unless it is one of this program.
    void NoteForegroundBefore(HWND window);
    void OnSetFocus();
    void OnClose();
    // The end of a move by the user: the logic learns where the window is now.
    void OnMoved();
    void OnCommand(WORD id, WORD code, HWND control);
    void OnContextMenu(HWND window, LPARAM where);
    void OnDpiChanged(const DpiChange& change);
    LRESULT OnNotify(LPARAM lParam);
    void OnNavigationKey();
    void OnSummonKey();
    void OnTimer(WPARAM id);
    // The watch and the summon key get this window once it is made.
    void StartDesktopServices();
    void StartWatch();
    // What the watch told waits in pending_ until the logic is free for it.
    void Pend(unsigned what);
    void HandOnPending();

    // The handing of one event to the logic. While one is open, a modal box of it may be
    // pumping messages: nothing else is handed to the logic then.
    class HandlingEvent {
    public:
        explicit HandlingEvent(MainWindow& window) : window_(window) { ++window_.handling_; }
        ~HandlingEvent() { --window_.handling_; }
        HandlingEvent(const HandlingEvent&) = delete;
        HandlingEvent& operator=(const HandlingEvent&) = delete;

    private:
        MainWindow& window_;
    };
    bool HandlingAnEvent() const { return handling_ > 0; }

    static constexpr unsigned kDatabaseChanged = 1;
    static constexpr unsigned kWatchEnded = 2;
    static constexpr UINT kRetryMilliseconds = 100;

    // The owner, the window where frameTwips_ puts it, and the buttons' windows.
    void CreateWindows();
    PixelRect Frame() const;
    // The frame the logic set: its size at the window's DPI, its place at the screen's, which
    // the desktop's coordinates keep whatever monitor the window is on.
    PixelRect PlacedFrame() const;
    void MoveFrame(int left, int top, int width, int height);

    // What the message being handled is, for the press that it brings about.
    struct Input {
        enum class Kind { Other, MouseRelease, ShiftEnter };
        Kind kind = Kind::Other;
        HWND control = nullptr;
    };
    // Whether a press of control comes from the input being handled, and which; a press is told
    // so once.
    Input::Kind PressInput(HWND control);

    HINSTANCE instance_;
    ScreenMetrics screen_;
    // The DPI the window shows at now.
    ScreenMetrics dpi_;
    FontCache& fonts_;
    RedrawBatch batch_;
    const ReadVersions& reads_;
    // The background work of every part of the window.
    Worker worker_;
    ButtonArray buttons_;
    ButtonIcons icons_;
    ButtonTips tips_;
    GdiObject<HBRUSH> background_;
    float fontPoints_ = design::kFontPoints;
    HFONT font_ = nullptr;
    HWND lastFocus_ = nullptr;
    Input input_;
    DoubleClicks doubleClicks_;
    // Whether the click begun by the last mouse button down on a button presses.
    bool mouseClickPresses_ = true;
    // Where the pointer was when the button's own menu was asked for by a click.
    std::optional<POINT> menuPoint_;
    // The element to focus once the windows are made, or -1.
    int pendingFocus_ = -1;
    // The frame the logic set, in twips, where the window is made.
    TwipsRect frameTwips_{design::kMainLeft, design::kMainTop, design::kMainWidth,
                          design::kMainHeight};
    FormEvents* events_ = nullptr;
    bool onTop_ = false;
    int handling_ = 0;
    // The navigation key that the loop took, until the window procedure hands it on.
    std::optional<std::pair<NavigationKey, HWND>> navigationKey_;
    std::string watchedFile_;
    FileWatch fileWatch_;
    // kDatabaseChanged, kWatchEnded: told by the watch, not handed to the logic yet.
    unsigned pending_ = 0;
    HotKey hotKey_;
    PanelClaim claim_;
    // The window of another program that had the foreground before this one took it.
    HWND foregroundBefore_ = nullptr;
    // The windows go first, the hidden owner after the window it owns, and before the brush
    // and the fonts they paint with.
    UniqueWindow owner_;
    UniqueWindow frame_;
};

} // namespace vontaro::win32
