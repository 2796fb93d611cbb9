#include "app/FrmVontaro.h"
#include "win32/system/DllSearch.h"
#include "win32/system/ErrorReport.h"
#include "win32/system/SystemServices.h"
#include "win32/system/Win32.h"
#include "win32/windows/AboutWindow.h"
#include "win32/windows/MainWindow.h"
#include "win32/windows/DesktopScreen.h"

namespace {

// IsDialogMessageA gives the buttons of both windows the keyboard of a dialog: Tab and
// Shift+Tab, Space and Enter, Esc, and the "&" access keys. Menus and message boxes are other
// top-level windows and run their own loops.
bool IsDialogKey(MSG& message, const vontaro::win32::MainWindow& window,
                 const vontaro::win32::AboutWindow& about) {
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root == nullptr || (root != window.Handle() && root != about.Handle())) {
        return false;
    }
    return IsDialogMessageA(root, &message) != FALSE;
}

// Runs until a quit message comes or GetMessage fails; closing the main window ends the
// process without it. The main window's navigation keys go before the dialog keyboard, which
// would move the focus by the arrows its own way, and so do the repeats of held keys.
int RunMessageLoop(vontaro::win32::MainWindow& window, const vontaro::win32::AboutWindow& about) {
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            return static_cast<int>(message.wParam);
        }
        if (got == -1) {
            return 1;
        }
        window.WatchPointer(message);
        if (window.TakeKey(message)) {
            continue;
        }
        window.BeginInput(message);
        if (IsDialogKey(message, window, about)) {
            window.AfterDialogKey(message);
        } else {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        window.EndInput();
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace vontaro;
    win32::RestrictDllSearch();
    try {
        const win32::ScreenMetrics screen = win32::ReadScreenMetrics();
        // The fonts outlive every window that uses them.
        win32::FontCache fonts;
        // What the database's reads read, which its watch compares against.
        win32::ReadVersions reads;
        win32::MainWindow window(instance, screen, fonts, reads);
        // Destroyed before the main window, which would otherwise destroy the About window
        // that it owns after this object had gone.
        win32::AboutWindow about(instance, screen, fonts, window);
        win32::SystemServices system(window, reads);
        win32::DesktopScreen desktopScreen(screen);
        FrmVontaro form({system, desktopScreen, window, about, window});
        form.Load();
        // Events reach the logic only once the Load event has finished.
        window.SetEvents(form);
        about.SetEvents(form);
        window.Show(SW_SHOWNORMAL);
        // No window is taken down one by one on the way out: the process ends with them.
        ExitProcess(static_cast<UINT>(RunMessageLoop(window, about)));
    } catch (...) {
        win32::ReportCurrentException(nullptr);
    }
}
