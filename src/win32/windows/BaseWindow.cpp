#include "win32/windows/BaseWindow.h"

#include "platform/Failure.h"
#include "win32/system/WindowsError.h"

#include <string>

namespace vontaro::win32 {

void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                         const WindowClassLook& look, const char* what) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = look.icon;
    windowClass.hIconSm = look.smallIcon;
    windowClass.hCursor = look.cursor;
    windowClass.hbrBackground = look.background;
    windowClass.lpszMenuName = look.menu;
    windowClass.lpszClassName = name;
    if (RegisterClassExA(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw Failure(std::string("Cannot register ") + what + ": " + LastErrorText());
    }
}

} // namespace vontaro::win32
