// floor: the least a Win32 program does that shows the window Vontaro.exe shows, as the
// benchmarks' floor for Vontaro's start-up.
//
//   floor WIDTH HEIGHT ROWS COLUMNS BUTTONWIDTH BUTTONHEIGHT GAP PAGES [open]
//
// Vontaro's resources (icon, menu, manifest) and window class; a window of that outer size in
// pixels at (20, 20) with Vontaro's caption, style and light grey background; one page of
// ROWS x COLUMNS push buttons "Program N" in MS Sans Serif 8.25 pt, columns filled from top
// to bottom, made shown before the window shows, the last one "Next" if there are more
// PAGES, and the first one focused. It reads nothing. Like Vontaro it first keeps
// planted DLLs out of the process (DllSearch.cpp), unless the last argument is "open", which
// measures what that costs. Closing the window ends the process at once.
#include "win32/system/DllSearch.h"
#include "win32/system/Win32.h"
#include "win32/resources/resource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFirstId = 1000;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Colour 7 of the palette, the benchmark databases' window colour.
constexpr COLORREF kBackground = RGB(192, 192, 192);

HBRUSH background = nullptr;
HWND firstButton = nullptr;

HICON LoadAppIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_VONTARO), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_SHARED));
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORBTN:
        // The buttons paint their corners with the parent's brush, as Vontaro's do.
        return reinterpret_cast<LRESULT>(background);
    case WM_SETFOCUS:
        SetFocus(firstButton);
        return 0;
    case WM_CLOSE:
        ExitProcess(0);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    if (std::strstr(commandLine, "open") == nullptr) {
        vontaro::win32::RestrictDllSearch();
    }
    char* rest = commandLine;
    const auto next = [&rest] { return static_cast<int>(std::strtol(rest, &rest, 10)); };
    const int width = next();
    const int height = next();
    const int rows = next();
    const int columns = next();
    const int buttonWidth = next();
    const int buttonHeight = next();
    const int gap = next();
    const int pages = next();
    if (rows <= 0 || columns <= 0) {
        return 2;
    }

    background = CreateSolidBrush(kBackground);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadAppIcon(instance, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = LoadAppIcon(instance, SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.hbrBackground = background;
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    windowClass.lpszClassName = "FloorWindow";
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(0, "FloorWindow", "Vontaro", kStyle, 20, 20, width, height,
                                  nullptr, nullptr, instance, nullptr);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    for (int number = 1; number <= rows * columns; ++number) {
        const int column = (number - 1) / rows;
        const int row = (number - 1) % rows;
        char caption[32];
        if (pages > 1 && number == rows * columns) {
            std::snprintf(caption, sizeof caption, "Next");
        } else {
            std::snprintf(caption, sizeof caption, "Program %d", number);
        }
        HWND button = CreateWindowExA(
            0, "BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
            gap + column * (buttonWidth + gap), gap + row * buttonHeight, buttonWidth, buttonHeight,
            window, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kFirstId + number)),
            instance, nullptr);
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (number == 1) {
            firstButton = button;
        }
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return 0;
}
