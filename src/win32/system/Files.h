#pragma once

#include "platform/ProgramFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vontaro::win32 {

// Files of more than 16 MiB are refused rather than read: no database is anywhere near it.
inline constexpr std::size_t kMaxTextFileBytes = 16u * 1024u * 1024u;

// The path with every run of separators ("\" or "/") cut to its first one, except for the
// two that begin a UNC path. Joining a drive's root directory with a file name gives
// "C:\\Vontaro.cfg" or "C:\/Vontaro.cfg"; this makes it "C:\Vontaro.cfg".
std::string CollapseDoubledSeparators(const std::string& path);

// The name, exactly as stored, of the file that path names; empty when there is none. Wild
// cards are not expanded: a path that holds a character that no file name may hold names no
// file. Directories are not files.
std::string FindFileName(const std::string& path);

// What path names: a file, a folder or nothing. A path that holds a NUL names nothing (Windows
// would read it only up to the NUL), nor does one with a character that no file name holds.
PathKind PathKindOf(const std::string& path);

// What tells one version of a file from the next: its size and the time of its last write. A
// file that is not there has a version too.
struct FileVersion {
    bool exists = false;
    std::uint64_t size = 0;
    std::uint64_t written = 0;

    bool operator==(const FileVersion&) const = default;
};

// The version of the file at path now.
FileVersion VersionOf(const std::string& path);

// Whether another program holds the file so that it cannot be read now: it is still being
// written, and a moment later it will be readable.
bool IsHeldByWriter(const std::string& path);

// The whole file as bytes, and the version of what was read where version is given. Throws
// Failure naming the file and the system's reason when it cannot be opened or read, is not a
// disk file, or is too large.
std::string ReadWholeFile(const std::string& path, FileVersion* version = nullptr);

} // namespace vontaro::win32
