#include "win32/system/Processes.h"

#include "win32/system/SystemFunction.h"
#include "win32/system/WindowsError.h"

#include <shellapi.h>
#include <vector>

namespace vontaro::win32 {

namespace {

using ShellExecuteExFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOA*);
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

ShellAnswer OpenWithShell(HWND owner, const std::string& verb, const std::string& file,
                          const std::string& parameters, const std::string& directory) {
    // The shell and its extensions cost many DLLs under Wine: they are loaded when a file is
    // first handed to it, not at every start. shell32 is a known DLL, always the system's copy.
    static const HMODULE shell = LoadLibraryA("shell32.dll");
    const auto shellExecute =
        SystemFunction<ShellExecuteExFunction>("shell32.dll", "ShellExecuteExA");
    if (shell == nullptr || shellExecute == nullptr) {
        return {ShellAnswer::Outcome::Failed, LastErrorText()};
    }
    // Shell extensions that the verb may run expect COM on the calling thread, and DDE to
    // browsers left out; a second call on the same thread only counts up.
    if (const auto coInitialize =
            SystemFunction<CoInitializeExFunction>("ole32.dll", "CoInitializeEx")) {
        coInitialize(nullptr, kApartmentThreaded | kDisableOle1Dde);
    }
    SHELLEXECUTEINFOA request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_FLAG_NO_UI;
    request.hwnd = owner;
    request.lpVerb = verb.c_str();
    request.lpFile = file.c_str();
    request.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    request.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    request.nShow = SW_SHOWNORMAL;
    if (shellExecute(&request)) {
        return {};
    }
    const DWORD code = GetLastError();
    // Older shells tell a missing program only in hInstApp; values up to 32 are error codes.
    if (code == ERROR_NO_ASSOCIATION ||
        reinterpret_cast<INT_PTR>(request.hInstApp) == SE_ERR_NOASSOC) {
        return {ShellAnswer::Outcome::NoProgram, ErrorText(code)};
    }
    if (code == ERROR_CANCELLED) {
        return {ShellAnswer::Outcome::Cancelled, {}};
    }
    return {ShellAnswer::Outcome::Failed, ErrorText(code)};
}

} // namespace vontaro::win32
