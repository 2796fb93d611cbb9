// planthost: the control of the planted-DLL test. It does what Vontaro does to bring in the
// common controls of its manifest (a window with a push button, shown and painted) with no
// restriction on where DLLs come from, then ends.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HWND window = CreateWindowExA(0, "STATIC", "Plant host", WS_OVERLAPPEDWINDOW, 60, 60, 200, 100,
                                  nullptr, nullptr, instance, nullptr);
    CreateWindowExA(0, "BUTTON", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 8, 8, 100, 25,
                    window, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    DestroyWindow(window);
    return 0;
}
