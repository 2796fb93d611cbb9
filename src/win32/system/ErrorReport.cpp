#include "win32/system/ErrorReport.h"

#include <exception>
#include <new>

namespace vontaro::win32 {

void ShowFailure(HWND owner, const char* text) noexcept {
    UINT style = MB_OK | MB_ICONERROR | MB_SETFOREGROUND;
    if (owner == nullptr || !IsWindowVisible(owner)) {
        // Without a visible owner the box must still be reachable and block the whole task.
        owner = nullptr;
        style |= MB_TASKMODAL;
    }
    MessageBoxA(owner, text, "Vontaro", style);
}

void ReportFailure(HWND owner, const char* text) noexcept {
    // A quit message already queued would end the box before the user could read it.
    MSG quit{};
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ShowFailure(owner, text);
    ExitProcess(1);
}

void ReportCurrentException(HWND owner) noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        ReportFailure(owner, "Out of memory.");
    } catch (const std::exception& failure) {
        ReportFailure(owner, failure.what());
    } catch (...) {
        ReportFailure(owner, "An unexpected failure ended the program.");
    }
}

} // namespace vontaro::win32
