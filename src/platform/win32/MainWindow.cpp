#include "platform/win32/MainWindow.h"

#include "platform/Failure.h"
#include "platform/win32/Lengths.h"
#include "platform/win32/WindowsError.h"
#include "platform/win32/resource.h"

#include <algorithm>
#include <optional>

namespace vontaro::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr float kDesignLeftTwips = 8385;
constexpr float kDesignTopTwips = 1860;
constexpr float kDesignWidthTwips = 1770;
constexpr float kDesignHeightTwips = 585;
constexpr COLORREF kDesignBackColor = RGB(224, 224, 224);

HICON LoadAppIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_VONTARO), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_SHARED));
}

void RegisterMainWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadAppIcon(instance, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = LoadAppIcon(instance, SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    windowClass.lpszClassName = kMainWindowClass;
    if (RegisterClassExA(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw Failure("Cannot register the main window class: " + LastErrorText());
    }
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

HBRUSH MakeBrush(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color & 0x00FFFFFF);
    if (brush == nullptr) {
        throw Failure("Cannot make a brush for the window background: " + LastErrorText());
    }
    return brush;
}

// Ends the buttons' batch of changes when the dispatch of an event is over, however it ends.
class EndButtonChanges {
public:
    explicit EndButtonChanges(ButtonArray& buttons) : buttons_(buttons) {}
    ~EndButtonChanges() { buttons_.EndChanges(); }
    EndButtonChanges(const EndButtonChanges&) = delete;
    EndButtonChanges& operator=(const EndButtonChanges&) = delete;

private:
    ButtonArray& buttons_;
};

} // namespace

MainWindow::MainWindow(HINSTANCE instance, const ScreenMetrics& screen)
    : instance_(instance), screen_(screen), buttons_(instance, screen_, fonts_) {
    try {
        background_ = MakeBrush(kDesignBackColor);
        font_ = fonts_.Get(kDesignFontFace, EmPixels(fontPoints_, screen_.dpiY));
        RegisterMainWindowClass(instance_, &WindowProc);
        CreateWindows();
    } catch (...) {
        // The window must not outlive this object: its procedure would reach freed memory.
        Release();
        throw;
    }
}

void MainWindow::CreateWindows() {
    // A top-level window without an owner gets a task bar button; an owned one does not, and
    // unlike a tool window it keeps its normal caption. The owner is never shown.
    owner_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance_,
                             nullptr);
    if (owner_ == nullptr) {
        throw Failure("Cannot create the main window's owner: " + LastErrorText());
    }
    const int left = PositionPixels(kDesignLeftTwips, screen_.TwipsPerPixelX());
    const int top = PositionPixels(kDesignTopTwips, screen_.TwipsPerPixelY());
    const int width = SizePixels(kDesignWidthTwips, screen_.TwipsPerPixelX());
    const int height = SizePixels(kDesignHeightTwips, screen_.TwipsPerPixelY());
    if (CreateWindowExA(0, kMainWindowClass, "Vontaro", kStyle, left, top, width, height, owner_,
                        nullptr, instance_, this) == nullptr) {
        throw Failure("Cannot create the main window: " + LastErrorText());
    }
    // The size limits only apply once the window knows this object; the frame is set again
    // when the window shows.
    MoveFrame(left, top, width, height);
    buttons_.CreateTemplate(hwnd_);
}

MainWindow::~MainWindow() {
    Release();
}

void MainWindow::Release() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
    if (owner_ != nullptr) {
        DestroyWindow(owner_);
        owner_ = nullptr;
    }
    if (background_ != nullptr) {
        DeleteObject(background_);
        background_ = nullptr;
    }
}

void MainWindow::Show(int showMode) {
    shown_ = true;
    MoveFrame(hiddenFrame_.left, hiddenFrame_.top, hiddenFrame_.right - hiddenFrame_.left,
              hiddenFrame_.bottom - hiddenFrame_.top);
    ShowWindow(hwnd_, showMode);
    UpdateWindow(hwnd_);
}

RECT MainWindow::Frame() const {
    if (!shown_) {
        return hiddenFrame_;
    }
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    return frame;
}

void MainWindow::MoveFrame(int left, int top, int width, int height) {
    if (!shown_) {
        hiddenFrame_ = {left, top, left + width, top + height};
        return;
    }
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::SetLeft(float twips) {
    const RECT frame = Frame();
    MoveFrame(PositionPixels(twips, screen_.TwipsPerPixelX()), frame.top, frame.right - frame.left,
              frame.bottom - frame.top);
}

void MainWindow::SetTop(float twips) {
    const RECT frame = Frame();
    MoveFrame(frame.left, PositionPixels(twips, screen_.TwipsPerPixelY()), frame.right - frame.left,
              frame.bottom - frame.top);
}

void MainWindow::SetWidth(float twips) {
    const RECT frame = Frame();
    MoveFrame(frame.left, frame.top, SizePixels(twips, screen_.TwipsPerPixelX()),
              frame.bottom - frame.top);
}

void MainWindow::SetHeight(float twips) {
    const RECT frame = Frame();
    MoveFrame(frame.left, frame.top, frame.right - frame.left,
              SizePixels(twips, screen_.TwipsPerPixelY()));
}

void MainWindow::SetBackColor(std::uint32_t rgb) {
    HBRUSH brush = MakeBrush(static_cast<COLORREF>(rgb));
    DeleteObject(background_);
    background_ = brush;
    // The buttons paint their corners with the parent's brush, so they are redrawn too.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::SetFontSize(float points) {
    const float clamped = ClampFontPoints(points, fontPoints_);
    font_ = fonts_.Get(kDesignFontFace, EmPixels(clamped, screen_.dpiY));
    fontPoints_ = clamped;
}

float MainWindow::FontSize() const {
    return PointsFromEmPixels(RealisedEmPixels(font_, EmPixels(fontPoints_, screen_.dpiY)),
                              screen_.dpiY);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT:
        OnEraseBackground(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(background_);
    case DM_GETDEFID:
        return OnGetDefaultId();
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_ACTIVATE:
        OnActivate(wParam);
        break;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case kEndButtonChangesMessage:
        buttons_.EndChanges();
        return 0;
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

void MainWindow::OnCommand(WORD id, WORD code, HWND control) {
    if (events_ == nullptr) {
        return;
    }
    // The page a press shows is painted when the press is over, and before the error report
    // that a failure leaving it brings up.
    const EndButtonChanges end(buttons_);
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
    if (code == BN_CLICKED && index >= 1 && buttons_.IsUsable(index)) {
        events_->CmdBoxClick(static_cast<std::int16_t>(index));
    }
}

LRESULT MainWindow::OnEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, background_);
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

void MainWindow::OnActivate(WPARAM state) {
    if (LOWORD(state) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (IsChild(hwnd_, focus)) {
            lastFocus_ = focus;
        }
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
    }
}

} // namespace vontaro::win32
