#include "win32/system/DllSearch.h"

#include "win32/system/SystemFunction.h"
#include "win32/system/Win32.h"

#include <cstddef>
#include <cstring>

namespace vontaro::win32 {

namespace {

// From the Windows SDK; the functions that take it are missing before Windows 8 and Windows 7
// without update KB2533623, so everything here is looked up at run time.
constexpr DWORD kSearchSystem32 = 0x00000800; // LOAD_LIBRARY_SEARCH_SYSTEM32

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
using SetDllDirectoryFunction = BOOL(WINAPI*)(LPCSTR);

// Loaded by name after start-up, on behalf of the common controls of the manifest: uxtheme and
// msimg32, which are not among the DLLs that Windows always takes from the system directory, and
// ole32 with combase and rpcrt4, which are on Windows but not under Wine.
constexpr const char* kLaterSystemDlls[] = {"uxtheme.dll", "msimg32.dll", "ole32.dll"};

// name in the system directory, as a full path in path; false when it does not fit.
bool SystemDllPath(const char* name, char (&path)[MAX_PATH]) {
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    const std::size_t nameLength = std::strlen(name);
    if (length == 0 || length + 1 + nameLength >= MAX_PATH) {
        return false;
    }
    path[length] = '\\';
    std::memcpy(path + length + 1, name, nameLength + 1);
    return true;
}

} // namespace

void RestrictDllSearch() noexcept {
    // The current directory leaves the search order.
    if (const auto setDllDirectory =
            SystemFunction<SetDllDirectoryFunction>("kernel32.dll", "SetDllDirectoryA")) {
        setDllDirectory("");
    }
    const auto setDefault = SystemFunction<SetDefaultDllDirectoriesFunction>(
        "kernel32.dll", "SetDefaultDllDirectories");
    const bool systemOnly = setDefault != nullptr && setDefault(kSearchSystem32) != FALSE;
    for (const char* name : kLaterSystemDlls) {
        // Kept loaded to the end: a later load by name finds this copy. A DLL the system lacks
        // is not loaded by it later either. Where the search cannot be restricted, the full
        // path keeps the program directory out.
        char path[MAX_PATH];
        if (systemOnly) {
            LoadLibraryExA(name, nullptr, kSearchSystem32);
        } else if (SystemDllPath(name, path)) {
            LoadLibraryA(path);
        }
    }
}

} // namespace vontaro::win32
