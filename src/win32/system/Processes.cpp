#include "win32/system/Processes.h"

#include "win32/system/SystemFunction.h"

#include <vector>

namespace vontaro::win32 {

namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);

// From the Windows SDK's objbase.h, which the lean Windows header leaves out.
constexpr DWORD kApartmentThreaded = 0x2;
constexpr DWORD kDisableOle1Dde = 0x4;

} // namespace

bool StartProcess(const std::string& program, const std::string& commandLine, int showMode) {
    // CreateProcessA may write into the command line it is given.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showMode);
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
        return false;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

bool OpenWithShell(HWND owner, const std::string& path) {
    // The shell and its extensions cost many DLLs under Wine: they are loaded when a document
    // is first opened, not at every start. shell32 is a known DLL, always the system's copy.
    static const HMODULE shell = LoadLibraryA("shell32.dll");
    const auto shellExecute = SystemFunction<ShellExecuteFunction>("shell32.dll", "ShellExecuteA");
    if (shell == nullptr || shellExecute == nullptr) {
        return false;
    }
    // Shell extensions that the verb may run expect COM on the calling thread, and DDE to
    // browsers left out; a second call on the same thread only counts up.
    if (const auto coInitialize =
            SystemFunction<CoInitializeExFunction>("ole32.dll", "CoInitializeEx")) {
        coInitialize(nullptr, kApartmentThreaded | kDisableOle1Dde);
    }
    const HINSTANCE result =
        shellExecute(owner, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success; the type is historical.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace vontaro::win32
