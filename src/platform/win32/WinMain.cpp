#include "app/FrmVontaro.h"
#include "platform/win32/ErrorReport.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/Screen.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Platform.h"

namespace {

// Runs until the main window is closed. IsDialogMessageA gives the buttons the keyboard of a
// dialog: Tab and Shift+Tab, Space and Enter, and the "&" access keys.
int RunMessageLoop(HWND window) {
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            return static_cast<int>(message.wParam);
        }
        if (got == -1) {
            return 1;
        }
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace vontaro;
    try {
        const win32::ScreenMetrics screen = win32::ReadScreenMetrics();
        win32::MainWindow window(instance, screen);
        win32::Win32Platform platform(window, screen);
        FrmVontaro form(platform);
        form.Load();
        window.Show(SW_SHOWNORMAL);
        return RunMessageLoop(window.Handle());
    } catch (...) {
        win32::ReportCurrentException(nullptr);
    }
}
