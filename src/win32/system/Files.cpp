/*
 * Looks up files, tells their versions apart and reads them through Win32 calls, to which paths go
 * with doubled separators already collapsed. The lookups answer a failure with an empty name, a
 * missing kind or a default version, while ReadWholeFile throws. VersionOf and ReadWholeFile fill
 * a version from the same size and write time, so the version that was read can be compared with a
 * later one.
 */
#include "win32/system/Files.h"

#include "platform/Failure.h"
#include "platform/Quoted.h"
#include "platform/UpperCase.h"
#include "win32/system/ReadVersions.h"
#include "win32/system/Win32.h"
#include "win32/system/WindowsError.h"

namespace vontaro::win32 {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Characters that Windows file names never hold; FindFirstFileA would read some as wild cards.
bool HoldsPatternCharacter(const std::string& path) {
    return path.find_first_of("*?\"<>|") != std::string::npos;
}

// Closes the handle however the scope is left. It takes INVALID_HANDLE_VALUE too, so the result of
// an open can be wrapped first and checked after; copying is barred because two owners would close
// the same handle twice.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// Takes the error code first: building the message may change it.
[[noreturn]] void ThrowFileError(const char* action, const std::string& path) {
    const DWORD code = GetLastError();
    throw Failure(std::string(action) + " the file " + Quoted(path) + ": " + ErrorText(code));
}

// Shares reading, writing and deleting, so that holding the file open here does not keep other
// programs from saving, renaming or deleting it. The caller must check for INVALID_HANDLE_VALUE.
HANDLE OpenForReading(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// The cast comes before the shift, as a 32-bit value cannot be shifted by 32. High 1 and low 2
// give 4294967298.
std::uint64_t Joined(DWORD high, DWORD low) {
    return static_cast<std::uint64_t>(high) << 32 | low;
}

[[noreturn]] void ThrowTooLarge(const std::string& path) {
    throw Failure("The file " + Quoted(path) + " is larger than " +
                  std::to_string(kMaxTextFileBytes / (1024 * 1024)) + " MiB and is not read.");
}

} // namespace

std::string CollapseDoubledSeparators(const std::string& path) {
    std::string result;
    result.reserve(path.size());
    std::size_t i = 0;
    // Both separators of a UNC start are copied unseen by the loop, which would drop the second.
    // The loop then compares with the last character kept: "\\server\\share" becomes
    // "\\server\share", and a third leading separator is dropped.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        result.append(path, 0, 2);
        i = 2;
    }
    for (; i < path.size(); ++i) {
        if (IsSeparator(path[i]) && !result.empty() && IsSeparator(result.back())) {
            continue;
        }
        result += path[i];
    }
    return result;
}

std::string FindFileName(const std::string& path) {
    const std::string clean = CollapseDoubledSeparators(path);
    if (clean.empty() || HoldsPatternCharacter(clean)) {
        return {};
    }
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(clean.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return {};
    }
    // A search handle needs FindClose, not CloseHandle, so FileHandle cannot own it.
    FindClose(search);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {};
    }
    // Only the last part of the path, in its stored spelling: "c:\data\a.txt" gives "A.txt" if the
    // directory holds it so.
    return found.cFileName;
}

PathKind PathKindOf(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos || HoldsPatternCharacter(path)) {
        return PathKind::Missing;
    }
    const DWORD attributes = GetFileAttributesA(CollapseDoubledSeparators(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return PathKind::Missing;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}

FileVersion VersionOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(CollapseDoubledSeparators(path).c_str(), GetFileExInfoStandard,
                              &data)) {
        // Whatever the reason for the failure, the version is the default one, so two failed
        // lookups compare equal.
        return {};
    }
    return {true, Joined(data.nFileSizeHigh, data.nFileSizeLow),
            Joined(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)};
}

// Tries the same open as ReadWholeFile, so the answer fits what a read would meet. Other failures,
// such as a missing file, give false.
bool IsHeldByWriter(const std::string& path) {
    const FileHandle file(OpenForReading(CollapseDoubledSeparators(path)));
    if (file.Get() != INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD code = GetLastError();
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
}

std::string ReadWholeFile(const std::string& path, FileVersion* version) {
    const std::string clean = CollapseDoubledSeparators(path);
    const FileHandle file(OpenForReading(clean));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        ThrowFileError("Cannot open", clean);
    }
    // A device such as CON or a pipe could block the program for ever.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        throw Failure(Quoted(clean) + " is not a file on a disk and is not read.");
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) {
        ThrowFileError("Cannot read", clean);
    }
    // Checked before the reserve, so that a huge file costs no memory. A file of exactly 16777216
    // bytes is still read.
    if (static_cast<unsigned long long>(size.QuadPart) > kMaxTextFileBytes) {
        ThrowTooLarge(clean);
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    // Read to the end rather than trusting the size: the file may grow meanwhile.
    char chunk[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr)) {
            ThrowFileError("Cannot read", clean);
        }
        if (read == 0) {
            break;
        }
        // The size taken above may be outdated by now, so the limit is checked again before each
        // append.
        if (bytes.size() + read > kMaxTextFileBytes) {
            ThrowTooLarge(clean);
        }
        bytes.append(chunk, read);
    }
    // Taken from the handle that was read: a save since shows as another version.
    BY_HANDLE_FILE_INFORMATION information{};
    // If this query fails, the bytes are still returned and *version keeps what the caller had in
    // it.
    if (version != nullptr && GetFileInformationByHandle(file.Get(), &information)) {
        *version = {true, Joined(information.nFileSizeHigh, information.nFileSizeLow),
                    Joined(information.ftLastWriteTime.dwHighDateTime,
                           information.ftLastWriteTime.dwLowDateTime)};
    }
    return bytes;
}

// Brings spellings of one path to one key: "c:/data//a.txt" is "c:\data\a.txt" before UpperCase
// evens out the case. A relative path is not made full, so its key differs from that of its full
// form.
std::string ReadVersions::Key(const std::string& path) {
    std::string key = CollapseDoubledSeparators(path);
    for (char& c : key) {
        c = c == '/' ? '\\' : c;
    }
    return UpperCase(key);
}

} // namespace vontaro::win32
