#include "win32/system/Directories.h"

#include "platform/Failure.h"
#include "win32/system/ApplicationData.h"
#include "win32/system/GrowingText.h"
#include "win32/system/SystemFunction.h"
#include "win32/system/Win32.h"
#include "win32/system/WindowsError.h"

#include <optional>

namespace vontaro::win32 {

namespace {

std::optional<char> DriveOf(char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    if (c >= 'A' && c <= 'Z') {
        return c;
    }
    return std::nullopt;
}

// The drive of a path that begins with "X:".
std::optional<char> DriveOfPath(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') {
        return std::nullopt;
    }
    return DriveOf(path[0]);
}

std::string DriveVariable(char drive) {
    return std::string{'=', drive, ':'};
}

std::string RootOf(char drive) {
    return std::string{drive, ':', '\\'};
}

std::optional<std::string> RememberedDirectory(char drive) {
    const std::string name = DriveVariable(drive);
    return GrowingText([&](char* buffer, DWORD size) {
        return GetEnvironmentVariableA(name.c_str(), buffer, size);
    });
}

void RememberDirectory(char drive, const std::string& directory) {
    SetEnvironmentVariableA(DriveVariable(drive).c_str(), directory.c_str());
}

std::string WithoutFinalSeparator(std::string directory) {
    // "X:\" keeps its backslash: without it the text would name the drive's current directory.
    if (directory.size() > 3 && (directory.back() == '\\' || directory.back() == '/')) {
        directory.pop_back();
    }
    return directory;
}

[[noreturn]] void ThrowNoDirectory(const std::string& path, DWORD code) {
    throw Failure("Cannot make \"" + path + "\" the current directory: " + ErrorText(code));
}

// SHGetFolderPathA of shell32, which Vontaro loads only when it needs it: shell32 brings many
// DLLs along under Wine.
using GetFolderPathFunction = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, char*);
constexpr int kApplicationDataFolder = 0x1A; // CSIDL_APPDATA
constexpr DWORD kFolderAsItIsNow = 0;        // SHGFP_TYPE_CURRENT

std::string ShellApplicationDataPath() {
    if (LoadLibraryA("shell32.dll") == nullptr) {
        return {};
    }
    const auto getFolderPath =
        SystemFunction<GetFolderPathFunction>("shell32.dll", "SHGetFolderPathA");
    // The call writes at most MAX_PATH characters with the terminating zero.
    std::string path(MAX_PATH, '\0');
    if (getFolderPath == nullptr || getFolderPath(nullptr, kApplicationDataFolder, nullptr,
                                                  kFolderAsItIsNow, path.data()) != S_OK) {
        return {};
    }
    path.resize(path.find('\0'));
    return path;
}

} // namespace

std::string WindowsDirectoryPath() {
    return GrowingText([](char* buffer, DWORD size) { return GetWindowsDirectoryA(buffer, size); })
        .value_or(std::string());
}

std::string UserApplicationDataPath() {
    if (std::string path = UsableApplicationDataPath(ShellApplicationDataPath()); !path.empty()) {
        return path;
    }
    const auto variable = GrowingText(
        [](char* buffer, DWORD size) { return GetEnvironmentVariableA("APPDATA", buffer, size); });
    return UsableApplicationDataPath(variable.value_or(std::string()));
}

std::string CurrentDirectoryPath() {
    const auto directory =
        GrowingText([](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
    if (!directory) {
        throw Failure("Cannot read the current directory: " + LastErrorText());
    }
    return *directory;
}

void ChangeCurrentDrive(const std::string& text) {
    const std::optional<char> drive = text.empty() ? std::nullopt : DriveOf(text[0]);
    if (!drive) {
        throw Failure("\"" + text + "\" does not begin with a drive letter.");
    }
    // The current directory's drive exists; asking Windows would cost Wine a round trip to its
    // mount manager.
    const std::string current = CurrentDirectoryPath();
    const std::optional<char> currentDrive = DriveOfPath(current);
    if (currentDrive == drive) {
        return;
    }
    const std::string root = RootOf(*drive);
    const UINT type = GetDriveTypeA(root.c_str());
    if (type == DRIVE_NO_ROOT_DIR || type == DRIVE_UNKNOWN) {
        throw Failure("There is no drive " + root.substr(0, 2) + ".");
    }
    if (currentDrive) {
        RememberDirectory(*currentDrive, current);
    }
    // A remembered directory that has gone since leaves the drive at its root.
    if (const auto remembered = RememberedDirectory(*drive);
        remembered && DriveOfPath(*remembered) == drive &&
        SetCurrentDirectoryA(remembered->c_str())) {
        return;
    }
    if (!SetCurrentDirectoryA(root.c_str())) {
        const DWORD code = GetLastError();
        throw Failure("Drive " + root.substr(0, 2) + " cannot be made current: " + ErrorText(code));
    }
}

void ChangeDirectoryOfDrive(const std::string& path) {
    if (path.empty()) {
        throw Failure("Cannot change the current directory: no directory is named.");
    }
    const std::optional<char> drive = DriveOfPath(path);
    const std::string current = CurrentDirectoryPath();
    if (!drive || drive == DriveOfPath(current)) {
        // The current directory already, which Windows keeps open so that it cannot go.
        if (WithoutFinalSeparator(path) == current) {
            return;
        }
        if (!SetCurrentDirectoryA(path.c_str())) {
            ThrowNoDirectory(path, GetLastError());
        }
        return;
    }
    // Another drive: its own current directory changes, which only the environment records.
    const auto full = GrowingText([&](char* buffer, DWORD size) {
        return GetFullPathNameA(path.c_str(), size, buffer, nullptr);
    });
    if (!full) {
        ThrowNoDirectory(path, GetLastError());
    }
    const DWORD attributes = GetFileAttributesA(full->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        ThrowNoDirectory(path, GetLastError());
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ThrowNoDirectory(path, ERROR_DIRECTORY);
    }
    RememberDirectory(*drive, WithoutFinalSeparator(*full));
}

} // namespace vontaro::win32
