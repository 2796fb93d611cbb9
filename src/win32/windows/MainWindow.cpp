#include "win32/windows/MainWindow.h"

#include "platform/Failure.h"
#include "win32/resources/resource.h"
#include "win32/system/Lengths.h"
#include "win32/system/WindowsError.h"
#include "win32/windows/ButtonCaptions.h"

#include <algorithm>
#include <optional>

namespace vontaro::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

HICON LoadAppIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_VONTARO), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_SHARED));
}

std::optional<MenuItem> MenuItemOf(WORD id) {
    switch (id) {
    case IDM_HELP:
        return MenuItem::Help;
    case IDM_CONFIGURE:
        return MenuItem::Configure;
    case IDM_ABOUT:
        return MenuItem::About;
    case IDM_EXIT:
        return MenuItem::Exit;
    default:
        return std::nullopt;
    }
}

// The button's own menu: its items' ids, from 1, since 0 is TrackPopupMenuEx's "nothing
// chosen", and their captions, "&" marking each access key.
UINT ButtonMenuId(ButtonCommand command) {
    return 1 + static_cast<UINT>(command);
}

const char* ButtonMenuCaption(ButtonCommand command) {
    switch (command) {
    case ButtonCommand::Press:
        return "&Open";
    case ButtonCommand::RunAsAdministrator:
        return "Run as &administrator";
    case ButtonCommand::OpenFileLocation:
        return "Open file &location";
    case ButtonCommand::CopyCommandLine:
        return "&Copy command line";
    }
    return "";
}

HBRUSH MakeBrush(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color & 0x00FFFFFF);
    if (brush == nullptr) {
        throw Failure("Cannot make a brush for the window background: " + LastErrorText());
    }
    return brush;
}

} // namespace

MainWindow::MainWindow(HINSTANCE instance, const ScreenMetrics& screen, FontCache& fonts,
                       const ReadVersions& reads)
    : instance_(instance), screen_(screen), dpi_(screen), fonts_(fonts), reads_(reads),
      buttons_(instance, dpi_, fonts_, batch_), icons_(buttons_, worker_),
      tips_(instance, buttons_),
      background_(MakeBrush(static_cast<COLORREF>(design::kMainBackColor))), fileWatch_(worker_),
      hotKey_(instance) {
    // The hidden owner has a class of its own: a system class such as STATIC would be looked
    // up in the common controls of the manifest and registered again under its versioned name.
    RegisterWindowClass(instance_, kOwnerWindowClass, DefWindowProcA, {},
                        "the main window owner's class");
    WindowClassLook look;
    look.icon = LoadAppIcon(instance_, SM_CXICON, SM_CYICON);
    look.smallIcon = LoadAppIcon(instance_, SM_CXSMICON, SM_CYSMICON);
    look.cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    look.menu = MAKEINTRESOURCEA(IDR_MAINMENU);
    RegisterOwnClass(instance_, kMainWindowClass, look, "the main window class");
    font_ = fonts_.Get(design::kFontFace, EmPixels(fontPoints_, dpi_.dpiY));
}

void MainWindow::CreateWindows() {
    // A top-level window without an owner gets a task bar button; an owned one does not, and
    // unlike a tool window it keeps its normal caption. The owner is never shown.
    owner_.Reset(CreateWindowExA(0, kOwnerWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 instance_, nullptr));
    if (owner_.Get() == nullptr) {
        throw Failure("Cannot create the main window's owner: " + LastErrorText());
    }
    PixelRect frame = PlacedFrame();
    frame_.Reset(CreateWindowExA(onTop_ ? WS_EX_TOPMOST : 0, kMainWindowClass, design::kMainCaption,
                                 kStyle, frame.left, frame.top, frame.width, frame.height,
                                 owner_.Get(), nullptr, instance_, this));
    if (frame_.Get() == nullptr) {
        throw Failure("Cannot create the main window: " + LastErrorText());
    }
    batch_.Attach(frame_.Get());
    // Only the window can tell the DPI of the monitor it is on. It is still hidden, so it shows
    // at that DPI from the start, where it was placed.
    if (const ScreenMetrics own = WindowMetrics(frame_.Get(), screen_); own != dpi_) {
        dpi_ = own;
        font_ = fonts_.Get(design::kFontFace, EmPixels(fontPoints_, dpi_.dpiY));
        buttons_.SetDpi(dpi_);
        frame = PlacedFrame();
        MoveFrame(frame.left, frame.top, frame.width, frame.height);
    } else if (const PixelRect made = Frame(); made != frame) {
        // Windows limited the size before the window knew this object and its own limits.
        MoveFrame(frame.left, frame.top, frame.width, frame.height);
    }
    // Later starts on the same database find this window.
    claim_.Publish(hwnd_);
    buttons_.Attach(hwnd_);
    worker_.Tell(hwnd_, WindowMessage::kWorkerResults);
    icons_.Attach(hwnd_);
    tips_.Attach(hwnd_);
    if (pendingFocus_ >= 0) {
        lastFocus_ = buttons_.UsableWindow(pendingFocus_);
    }
    StartDesktopServices();
}

void MainWindow::Show(int showMode) {
    CreateWindows();
    ShowWindow(hwnd_, showMode);
    UpdateWindow(hwnd_);
    icons_.Start();
}

void MainWindow::SetButtonProgram(int index, const std::string& commandLine, ButtonIcon icon) {
    icons_.Set(index, commandLine, icon);
    tips_.Set(index, commandLine);
}

void MainWindow::UnloadButton(int index) {
    // The tip lets go of the window before it goes.
    tips_.Forget(index);
    icons_.Forget(index);
    buttons_.Unload(index);
}

PixelRect MainWindow::PlacedFrame() const {
    PixelRect frame = FramePixels(frameTwips_, dpi_.dpiX, dpi_.dpiY);
    frame.left = PositionPixels(frameTwips_.left, screen_.TwipsPerPixelX());
    frame.top = PositionPixels(frameTwips_.top, screen_.TwipsPerPixelY());
    return frame;
}

PixelRect MainWindow::Frame() const {
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

void MainWindow::MoveFrame(int left, int top, int width, int height) {
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::SetWindowLeft(float twips) {
    frameTwips_.left = twips;
    if (hwnd_ != nullptr) {
        const PixelRect frame = Frame();
        MoveFrame(PositionPixels(twips, screen_.TwipsPerPixelX()), frame.top, frame.width,
                  frame.height);
    }
}

void MainWindow::SetWindowTop(float twips) {
    frameTwips_.top = twips;
    if (hwnd_ != nullptr) {
        const PixelRect frame = Frame();
        MoveFrame(frame.left, PositionPixels(twips, screen_.TwipsPerPixelY()), frame.width,
                  frame.height);
    }
}

void MainWindow::SetWindowWidth(float twips) {
    frameTwips_.width = twips;
    if (hwnd_ != nullptr) {
        const PixelRect frame = Frame();
        MoveFrame(frame.left, frame.top, SizePixels(twips, dpi_.TwipsPerPixelX()), frame.height);
    }
}

void MainWindow::SetWindowHeight(float twips) {
    frameTwips_.height = twips;
    if (hwnd_ != nullptr) {
        const PixelRect frame = Frame();
        MoveFrame(frame.left, frame.top, frame.width, SizePixels(twips, dpi_.TwipsPerPixelY()));
    }
}

void MainWindow::SetWindowBackColor(std::uint32_t rgb) {
    background_ = GdiObject<HBRUSH>(MakeBrush(static_cast<COLORREF>(rgb)));
    // The buttons paint their corners with the parent's brush, so they are redrawn too; the
    // window paints everything when it is made and shown.
    if (hwnd_ != nullptr) {
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void MainWindow::SetWindowFontSize(float points) {
    const float clamped = ClampFontPoints(points, fontPoints_);
    font_ = fonts_.Get(design::kFontFace, EmPixels(clamped, dpi_.dpiY));
    fontPoints_ = clamped;
}

float MainWindow::WindowFontSize() {
    return PointsFromEmPixels(RealisedEmPixels(font_, EmPixels(fontPoints_, dpi_.dpiY)), dpi_.dpiY);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT:
        OnEraseBackground(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(background_.Get());
    case DM_GETDEFID:
        return OnGetDefaultId();
    case WM_GETMINMAXINFO:
        if (MINMAXINFO* limits = MessagePointer<MINMAXINFO>(lParam)) {
            OnGetMinMaxInfo(*limits);
        }
        return 0;
    case WM_ACTIVATE:
        OnActivate(wParam, reinterpret_cast<HWND>(lParam));
        break;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_MOVE:
        // The keyboard's tip stands below its button: it would be left behind.
        tips_.HideFocusTip();
        break;
    case WM_EXITSIZEMOVE:
        OnMoved();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CONTEXTMENU:
        // A button passes the request on to its parent, naming itself; the window's own
        // (its caption's system menu) is Windows'.
        if (buttons_.IndexOf(reinterpret_cast<HWND>(wParam)) >= 1) {
            OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
            return 0;
        }
        break;
    case kDpiChangedMessage:
        if (const std::optional<DpiChange> change = DpiChangeOf(wParam, lParam)) {
            OnDpiChanged(*change);
        }
        return 0;
    case WindowMessage::kNavigationKey:
        OnNavigationKey();
        return 0;
    case WindowMessage::kWorkerResults:
        worker_.Drain();
        return 0;
    case WindowMessage::kSummonKey:
        if (hotKey_.TakePress()) {
            OnSummonKey();
        }
        return 0;
    case WM_TIMER:
        if (!icons_.OnTimer(wParam)) {
            OnTimer(wParam);
        }
        return 0;
    case WM_NOTIFY:
        return OnNotify(lParam);
    default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

void MainWindow::OnClose() {
    // Nothing is left to save, and taking a thousand buttons down one by one would keep the
    // user waiting: the process ends with its windows.
    ExitProcess(0);
}

void MainWindow::OnMoved() {
    // Only the user moves the window in a loop of its own, by the mouse or by the keyboard.
    if (events_ == nullptr || IsIconic(hwnd_)) {
        return;
    }
    const PixelRect frame = Frame();
    events_->WindowMoved(frame.left * screen_.TwipsPerPixelX(),
                         frame.top * screen_.TwipsPerPixelY());
}

void MainWindow::OnCommand(WORD id, WORD code, HWND control) {
    if (events_ == nullptr) {
        return;
    }
    const HandlingEvent handling(*this);
    // The page a press shows is painted when the press is over, and before the error report
    // that a failure leaving it brings up.
    const RedrawBatch::Scope batch(batch_);
    if (control == nullptr) {
        // Menus send code 0. IsDialogMessage sends IDOK the same way when Enter finds no
        // default button; that id is no menu item.
        if (code == 0) {
            if (const std::optional<MenuItem> item = MenuItemOf(id)) {
                events_->MenuClick(*item);
            }
        }
        return;
    }
    // BM_CLICK, the dialog keyboard and access keys press hidden and disabled buttons as well;
    // only what the user can see and use counts, and never the template.
    const int index = buttons_.IndexOf(control);
    if (code != BN_CLICKED || index < 1 || !buttons_.IsUsable(index)) {
        return;
    }
    switch (PressInput(control)) {
    case Input::Kind::ShiftEnter:
        events_->CmdBoxCommand(static_cast<std::int16_t>(index), ButtonCommand::RunAsAdministrator);
        break;
    case Input::Kind::MouseRelease:
        // The second click of a double click focuses the button but does not press it.
        if (!mouseClickPresses_) {
            break;
        }
        [[fallthrough]];
    case Input::Kind::Other:
        events_->CmdBoxClick(static_cast<std::int16_t>(index));
        break;
    }
    // A click focuses the button it presses, unless the press moved the focus on.
    buttons_.MarkDefault(GetFocus());
}

void MainWindow::OnContextMenu(HWND window, LPARAM where) {
    const int index = buttons_.IndexOf(window);
    // While a box of another event is open the window takes no clicks; a message from
    // elsewhere then finds nothing to act on either.
    if (events_ == nullptr || HandlingAnEvent() || index < 1 || !buttons_.IsUsable(index)) {
        return;
    }
    // Shift+F10 and the menu key give no point.
    menuPoint_.reset();
    if (where != -1) {
        menuPoint_ = POINT{static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
    }
    const HandlingEvent handling(*this);
    const RedrawBatch::Scope batch(batch_);
    events_->CmdBoxMenu(static_cast<std::int16_t>(index));
}

std::optional<ButtonCommand>
MainWindow::ChooseButtonCommand(int index, const std::vector<ButtonCommand>& offered) {
    const HWND button = buttons_.UsableWindow(index);
    if (button == nullptr || offered.empty()) {
        return std::nullopt;
    }
    const HMENU menu = CreatePopupMenu();
    if (menu == nullptr) {
        throw Failure("Cannot make the button's menu: " + LastErrorText());
    }
    for (const ButtonCommand command : offered) {
        AppendMenuA(menu, MF_STRING, ButtonMenuId(command), ButtonMenuCaption(command));
    }
    SetMenuDefaultItem(menu, ButtonMenuId(ButtonCommand::Press), FALSE);
    POINT at{};
    if (menuPoint_) {
        at = *menuPoint_;
    } else {
        RECT rect{};
        GetWindowRect(button, &rect);
        at = {rect.left + (rect.bottom - rect.top) / 2, rect.top + (rect.bottom - rect.top) / 2};
    }
    menuPoint_.reset();
    // The menu is a window of its own: what the page shows is painted first.
    batch_.End();
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, hwnd_, nullptr));
    DestroyMenu(menu);
    for (const ButtonCommand command : offered) {
        if (chosen == ButtonMenuId(command)) {
            return command;
        }
    }
    return std::nullopt;
}

LRESULT MainWindow::OnNotify(LPARAM lParam) {
    // Only the window's own tooltip and buttons notify it, and only from this thread: a notice
    // sent from another thread or program, or one whose pointer names nothing, is not its.
    if (InSendMessage()) {
        return 0;
    }
    NMHDR* header = MessagePointer<NMHDR>(lParam);
    if (header == nullptr || tips_.OnNotify(*header)) {
        return 0;
    }
    // The array's own buttons ask how their captions are drawn.
    if (header->code == NM_CUSTOMDRAW && buttons_.IndexOf(header->hwndFrom) >= 0) {
        if (const NMCUSTOMDRAW* draw = MessagePointer<const NMCUSTOMDRAW>(lParam)) {
            return DrawButtonCaption(*draw);
        }
    }
    return 0;
}

void MainWindow::OnDpiChanged(const DpiChange& change) {
    dpi_ = change.dpi;
    const RECT& suggested = change.suggested;
    font_ = fonts_.Get(design::kFontFace, EmPixels(fontPoints_, dpi_.dpiY));
    {
        // Every shown button moves and changes its font: painted once, when all have.
        const RedrawBatch::Scope batch(batch_);
        buttons_.SetDpi(dpi_);
    }
    icons_.Resize();
    // Windows' suggestion keeps the window on the monitor it moved to, at the size it has there.
    MoveFrame(suggested.left, suggested.top, suggested.right - suggested.left,
              suggested.bottom - suggested.top);
}

LRESULT MainWindow::OnEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, background_.Get());
    return 1;
}

LRESULT MainWindow::OnGetDefaultId() {
    // IsDialogMessage asks which button Enter presses: the focused one, as in a dialog.
    const HWND focus = GetFocus();
    const int index = buttons_.IndexOf(focus);
    if (index < 0 || !IsWindowEnabled(focus)) {
        return 0;
    }
    return MAKELRESULT(kFirstButtonId + index, DC_HASDEFID);
}

void MainWindow::OnGetMinMaxInfo(MINMAXINFO& limits) {
    // The database decides the size, down to the system's smallest window and never below the
    // frame with its caption and a one-line menu bar: without them, and without a task bar
    // button, nobody could find or close the window. Windows' default largest size would
    // overrule large windows.
    RECT frame{};
    AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
    limits.ptMinTrackSize = {
        GetSystemMetrics(SM_CXMINTRACK),
        std::max<LONG>(GetSystemMetrics(SM_CYMINTRACK), frame.bottom - frame.top)};
    limits.ptMaxTrackSize = {kMaxSizePixels, kMaxSizePixels};
}

void MainWindow::OnActivate(WPARAM state, HWND other) {
    if (LOWORD(state) != WA_INACTIVE) {
        // The window that had the foreground gets it back when the summon key puts this one
        // away.
        NoteForegroundBefore(other);
        return;
    }
    tips_.HideFocusTip();
    const HWND focus = GetFocus();
    if (IsChild(hwnd_, focus)) {
        lastFocus_ = focus;
    }
}

void MainWindow::OnSetFocus() {
    // The window itself takes no keys: focus goes on to the button that had it last, or to
    // the first button that can take it.
    HWND target = lastFocus_;
    if (!buttons_.IsUsable(buttons_.IndexOf(target))) {
        target = buttons_.FirstUsable();
    }
    if (target != nullptr) {
        SetFocus(target);
        buttons_.MarkDefault(target);
    }
}

} // namespace vontaro::win32
