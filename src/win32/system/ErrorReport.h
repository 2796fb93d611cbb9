#pragma once

#include "win32/system/Win32.h"

namespace vontaro::win32 {

// The platform's error report: a message box titled "Vontaro" with an error icon whose text
// names the failure; then the process ends with exit code 1. owner may be null.
[[noreturn]] void ReportFailure(HWND owner, const char* text) noexcept;
// The same box for a failure that the program survives: returns when it is closed.
void ShowFailure(HWND owner, const char* text) noexcept;

// Reports the exception being handled; call only inside a catch block. Window-procedure
// thunks and the entry point use it, so that no exception crosses a Win32 callback.
[[noreturn]] void ReportCurrentException(HWND owner) noexcept;

} // namespace vontaro::win32
