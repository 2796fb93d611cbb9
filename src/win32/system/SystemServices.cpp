#include "win32/system/SystemServices.h"

#include "platform/Substitute.h"
#include "win32/system/CodePage.h"
#include "win32/system/CommandLine.h"
#include "win32/system/Directories.h"
#include "win32/system/ErrorReport.h"
#include "win32/system/Files.h"
#include "win32/system/Processes.h"
#include "win32/system/UserSettings.h"
#include "win32/system/Win32.h"

namespace vontaro::win32 {

std::string SystemServices::WindowsDirectory() {
    return WindowsDirectoryPath();
}

std::string SystemServices::UserApplicationDataDirectory() {
    return UserApplicationDataPath();
}

std::uint32_t SystemServices::WindowsPlatformId() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    // The logic asks for the platform id, which only this old call reports; newer SDKs mark it
    // deprecated.
#if defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4996)
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    const BOOL ok = ::GetVersionExA(&info);
#if defined(_MSC_VER)
#pragma warning(pop)
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    return ok ? info.dwPlatformId : 0;
}

bool SystemServices::WinExec(const std::string& program, const std::string& commandLine,
                             int showMode) {
    // The started program's window comes in front; this one shows its last changes first.
    window_.BeforeOutsideWindow();
    return StartProcess(program, commandLine, showMode);
}

ShellAnswer SystemServices::OpenThroughShell(const std::string& verb, const std::string& file,
                                             const std::string& parameters) {
    window_.BeforeOutsideWindow();
    return OpenWithShell(window_.OwnerHandle(), verb, file, parameters, CurrentDirectoryPath());
}

std::string SystemServices::CommandArguments() {
    return ArgumentsAfterProgramName(GetCommandLineA());
}

std::string SystemServices::FindFile(const std::string& path) {
    return FindFileName(path);
}

void SystemServices::ChangeDrive(const std::string& drive) {
    ChangeCurrentDrive(drive);
}

void SystemServices::ChangeDirectory(const std::string& path) {
    ChangeDirectoryOfDrive(path);
}

std::string SystemServices::CurrentDirectory() {
    return CurrentDirectoryPath();
}

PathKind SystemServices::KindOfPath(const std::string& path) {
    return PathKindOf(path);
}

std::string SystemServices::ReadTextFile(const std::string& path) {
    FileVersion version;
    std::string bytes = ReadWholeFile(path, &version);
    reads_.Note(path, version);
    return bytes;
}

std::string SystemServices::TextFromUtf8(const std::string& utf8) {
    return ConvertCodePage(utf8, CP_UTF8, ProcessCodePage());
}

std::string SystemServices::TextFromLegacyCodePage(const std::string& bytes) {
    return ConvertCodePage(bytes, LegacyCodePage(), ProcessCodePage());
}

void SystemServices::EndProgram() {
    ExitProcess(0);
}

std::optional<std::string> SystemServices::UserSetting(const std::string& key,
                                                       const std::string& name) {
    return ReadUserSetting(key, name);
}

bool SystemServices::StoreUserSetting(const std::string& key, const std::string& name,
                                      const std::string& text) {
    return WriteUserSetting(key, name, text);
}

void SystemServices::MessageBox(const std::string& text, int style,
                                const std::optional<std::string>& title) {
    // The window behind the box must paint, and its redraw must be on for it to count as
    // visible below.
    window_.BeforeOutsideWindow();
    HWND owner = window_.OwnerHandle();
    UINT flags = static_cast<UINT>(style);
    if (owner == nullptr || !IsWindowVisible(owner)) {
        // Before the main window shows (warnings at start-up) the box has no owner; it must
        // still come to the front and block the whole program.
        owner = nullptr;
        flags |= MB_TASKMODAL | MB_SETFOREGROUND;
    }
    MessageBoxA(owner, ShownText(text).c_str(), title.value_or("Vontaro").c_str(), flags);
}

void SystemServices::ReportFailure(const std::string& text) {
    window_.BeforeOutsideWindow();
    ShowFailure(window_.OwnerHandle(), text.c_str());
}

} // namespace vontaro::win32
