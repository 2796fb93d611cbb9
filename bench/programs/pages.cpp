// pages: the least a Win32 program does that shows pages of push buttons as Vontaro does, as
// the benchmarks' floor for the cost of the buttons themselves.
//
//   pages WIDTH HEIGHT ROWS COLUMNS BUTTONWIDTH BUTTONHEIGHT GAP PAGES
//
// One captioned window of that outer size in pixels, with Vontaro's manifest, so that its
// buttons are the same common controls. Page 1 is made and shown before the window shows;
// another page is made when it first shows. Columns fill from top to bottom. The last button
// of page 1 turns to page 2 and the last one of page 2 back, with the window's redraw off
// during the change. Control ids are 1000 + the button's number, as Vontaro's. Closing the
// window ends the process at once.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <windows.h>

namespace {

constexpr int kFirstId = 1000;

struct Pages {
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HFONT font = nullptr;
    int rows = 0;
    int columns = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    int gap = 0;
    int page = 1;
    std::vector<HWND> buttons; // by number, from 1

    int PerPage() const { return rows * columns; }

    void Make(int number) {
        const int place = (number - 1) % PerPage();
        const int column = place / rows;
        const int row = place % rows;
        char caption[32];
        std::snprintf(caption, sizeof caption, "Program %d", number);
        HWND button = CreateWindowExA(
            0, "BUTTON", caption, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON,
            gap + column * (buttonWidth + gap), gap + row * buttonHeight, buttonWidth, buttonHeight,
            window, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kFirstId + number)),
            instance, nullptr);
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        buttons[static_cast<std::size_t>(number)] = button;
    }

    void ShowPage(int shown, bool show) {
        for (int number = (shown - 1) * PerPage() + 1; number <= shown * PerPage(); ++number) {
            if (buttons[static_cast<std::size_t>(number)] == nullptr) {
                Make(number);
            }
            ShowWindow(buttons[static_cast<std::size_t>(number)], show ? SW_SHOWNA : SW_HIDE);
        }
    }

    void Press(int number) {
        const int target = number == PerPage() ? 2 : number == 2 * PerPage() ? 1 : 0;
        if (target == 0 || buttons.size() <= static_cast<std::size_t>(2 * PerPage())) {
            return;
        }
        SendMessageA(window, WM_SETREDRAW, FALSE, 0);
        ShowPage(page, false);
        page = target;
        ShowPage(page, true);
        SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
};

Pages pages;

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ExitProcess(0);
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        pages.Press(LOWORD(wParam) - kFirstId);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    char* rest = commandLine;
    const auto next = [&rest] { return static_cast<int>(std::strtol(rest, &rest, 10)); };
    const int width = next();
    const int height = next();
    pages.rows = next();
    pages.columns = next();
    pages.buttonWidth = next();
    pages.buttonHeight = next();
    pages.gap = next();
    const int count = pages.PerPage() * next();
    if (pages.PerPage() <= 0 || count <= 0) {
        return 2;
    }
    pages.instance = instance;
    pages.buttons.assign(static_cast<std::size_t>(count) + 1, nullptr);

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "PagesWindow";
    RegisterClassA(&windowClass);
    pages.window = CreateWindowExA(0, "PagesWindow", "Pages",
                                   WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 40,
                                   40, width, height, nullptr, nullptr, instance, nullptr);
    pages.font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    pages.ShowPage(1, true);
    ShowWindow(pages.window, SW_SHOWNORMAL);
    UpdateWindow(pages.window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(pages.window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return 0;
}
