#pragma once

#include "win32/system/Win32.h"

#include <cstddef>
#include <type_traits>

namespace vontaro::win32 {

// Whether the size bytes at address lie in committed memory of this process that it may read,
// and write too where asked.
bool IsAccessible(const void* address, std::size_t size, bool writable);

// The object that a message's pointer names, or nullptr when there is none that this process
// may use: any program can send or post a window any message, with any number as its pointer,
// and none at all (0) where Windows would always give one.
template <typename T>
T* MessagePointer(LPARAM lParam) {
    T* object = reinterpret_cast<T*>(lParam);
    return IsAccessible(object, sizeof(T), !std::is_const_v<T>) ? object : nullptr;
}

} // namespace vontaro::win32
