#pragma once

#include "win32/system/Win32.h"

namespace vontaro::win32 {

// A function of a loaded system DLL (kernel32, user32) that older versions of Windows lack,
// looked up at run time; null where Windows has none.
template <typename Function>
Function SystemFunction(const char* module, const char* name) {
    const HMODULE handle = GetModuleHandleA(module);
    if (handle == nullptr) {
        return nullptr;
    }
    // Through void (*)(), the one function pointer type that any other converts to.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}

} // namespace vontaro::win32
