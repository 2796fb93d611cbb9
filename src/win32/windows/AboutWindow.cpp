#include "win32/windows/AboutWindow.h"

#include "platform/Failure.h"
#include "platform/FormDesign.h"
#include "platform/Substitute.h"
#include "win32/system/Handles.h"
#include "win32/system/Lengths.h"
#include "win32/system/WindowsError.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace vontaro::win32 {

namespace {

// A popup, so that Windows hands the activation back to the owner when it closes; no sizing
// border and no minimise or maximise box.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// A small caption, and no task bar button of its own.
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

constexpr TwipsRect kFrame{design::kAboutLeft, design::kAboutTop, design::kAboutWidth,
                           design::kAboutHeight};
constexpr TwipsRect kCloseButton{design::kCloseLeft, design::kCloseTop, design::kCloseWidth,
                                 design::kCloseHeight};

} // namespace

AboutWindow::AboutWindow(HINSTANCE instance, const ScreenMetrics& screen, FontCache& fonts,
                         OwnerWindow& owner)
    : instance_(instance), owner_(owner), screen_(screen), dpi_(screen), fonts_(fonts) {}

AboutWindow::~AboutWindow() {
    // The window must not outlive this object: its procedure would reach freed memory.
    UnloadAbout();
}

void AboutWindow::LoadAbout() {
    const HWND owner = owner_.OwnerHandle();
    if (hwnd_ != nullptr) {
        throw AboutLoadedAlready();
    }
    WindowClassLook look;
    look.cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    look.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterOwnClass(instance_, kAboutWindowClass, look, "the About window class");
    lines_.clear();
    dpi_ = WindowMetrics(owner, screen_);
    // Inside the work area of the panel's monitor, whatever the DPI makes of its size.
    const RECT work = WorkAreaOf(owner);
    const PixelRect area{work.left, work.top, work.right - work.left, work.bottom - work.top};
    PixelRect frame = KeptInside(FramePixels(kFrame, dpi_.dpiX, dpi_.dpiY), area);
    if (CreateWindowExA(kExStyle, kAboutWindowClass, design::kAboutCaption, kStyle, frame.left,
                        frame.top, frame.width, frame.height, owner, nullptr, instance_,
                        this) == nullptr) {
        throw Failure("Cannot create the About window: " + LastErrorText());
    }
    try {
        // Made at the owner's DPI; the monitor it is on may have another.
        if (const ScreenMetrics own = WindowMetrics(hwnd_, screen_); own != dpi_) {
            dpi_ = own;
            frame = KeptInside(FramePixels(kFrame, dpi_.dpiX, dpi_.dpiY), area);
            SetWindowPos(hwnd_, nullptr, frame.left, frame.top, frame.width, frame.height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        textFont_ = TextFont();
        CreateCloseButton();
    } catch (...) {
        UnloadAbout();
        throw;
    }
}

void AboutWindow::CreateCloseButton() {
    // The default button, so that Enter presses it wherever the focus is.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    const PixelRect button = CloseButtonPixels();
    close_ = CreateWindowExA(0, "BUTTON", design::kCloseCaption, style, button.left, button.top,
                             button.width, button.height, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(IDCANCEL)),
                             instance_, nullptr);
    if (close_ == nullptr) {
        throw Failure("Cannot create the About window's Close button: " + LastErrorText());
    }
    SendMessageA(close_, WM_SETFONT, reinterpret_cast<WPARAM>(CloseFont()), FALSE);
}

PixelRect AboutWindow::CloseButtonPixels() const {
    const PixelRect button = ControlPixels(kCloseButton, dpi_.dpiX, dpi_.dpiY);
    // A window smaller than designed, to fit its monitor, still shows its Close button whole.
    RECT client{};
    if (hwnd_ == nullptr || GetClientRect(hwnd_, &client) == FALSE) {
        return button;
    }
    const PixelRect inner{0, 0, static_cast<int>(client.right), static_cast<int>(client.bottom)};
    return KeptInside(button, inner);
}

HFONT AboutWindow::TextFont() {
    return fonts_.Get(design::kAboutFontFace, EmPixels(design::kAboutFontPoints, dpi_.dpiY),
                      FW_BOLD);
}

HFONT AboutWindow::CloseFont() {
    return fonts_.Get(design::kFontFace, EmPixels(design::kFontPoints, dpi_.dpiY));
}

void AboutWindow::OnDpiChanged(const DpiChange& change) {
    dpi_ = change.dpi;
    const RECT& suggested = change.suggested;
    textFont_ = TextFont();
    // The frame first: the Close button is kept inside the inner area it has then.
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (close_ != nullptr) {
        const PixelRect button = CloseButtonPixels();
        SetWindowPos(close_, nullptr, button.left, button.top, button.width, button.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageA(close_, WM_SETFONT, reinterpret_cast<WPARAM>(CloseFont()), TRUE);
    }
    // The printed lines take the new font.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void AboutWindow::RequireWindow() const {
    if (hwnd_ == nullptr) {
        throw AboutNotLoaded();
    }
}

void AboutWindow::ShowAbout() {
    owner_.BeforeOutsideWindow();
    RequireWindow();
    // SW_SHOWNORMAL does nothing to a window that is shown already; it still comes to the front.
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    BringWindowToTop(hwnd_);
}

void AboutWindow::PrintOnAbout(const std::string& line) {
    RequireWindow();
    lines_.push_back(ShownText(line));
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void AboutWindow::UnloadAbout() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

LRESULT AboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_COMMAND:
        // The Close button, its access key, Enter, and Esc (IsDialogMessage sends IDCANCEL).
        if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
            OnCloseRequest();
        }
        return 0;
    case WM_CLOSE:
        OnCloseRequest();
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(IDCANCEL, DC_HASDEFID);
    case WM_SETFOCUS:
        // The window takes no keys itself: they go to its only control.
        if (close_ != nullptr) {
            SetFocus(close_);
        }
        return 0;
    case kDpiChangedMessage:
        if (const std::optional<DpiChange> change = DpiChangeOf(wParam, lParam)) {
            OnDpiChanged(*change);
        }
        return 0;
    case WM_DESTROY:
        // Destroyed by Destroy or with its owner: the text goes with the window.
        close_ = nullptr;
        lines_.clear();
        break;
    default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

void AboutWindow::OnCloseRequest() {
    // The handler may destroy this window; nothing here may touch it afterwards.
    if (events_ != nullptr) {
        events_->CmdCloseClick();
    }
}

void AboutWindow::OnPaint() {
    const PaintDC paint(hwnd_);
    const HDC dc = paint.Get();
    if (dc == nullptr) {
        return;
    }
    const Selection font(dc, textFont_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int lineHeight =
        std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
    RECT client{};
    GetClientRect(hwnd_, &client);
    // Each line starts at the left edge, one line height below the one before; lines below the
    // window are not drawn, so the position cannot overflow.
    int top = 0;
    for (const std::string& line : lines_) {
        if (top >= client.bottom) {
            break;
        }
        const int length = static_cast<int>(std::min<std::size_t>(line.size(), INT_MAX));
        TextOutA(dc, 0, top, line.data(), length);
        top += lineHeight;
    }
}

} // namespace vontaro::win32
