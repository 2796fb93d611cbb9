/*
 * Translates between Windows paths and the directories that stand for their drives on this
 * machine. One direction names a local file as Windows would; the other walks a Windows path down
 * the mapped directory, matching names without regard to case. Drives that are not mapped are
 * passed to the fallback, if there is one. Letters are stored in upper case, so each lookup
 * converts its letter first.
 */
#include "check/HostDrives.h"

#include "platform/UpperCase.h"

#include <system_error>

namespace vontaro::check {
namespace {

namespace fs = std::filesystem;

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperCase(a[i]) != UpperCase(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void MappedDrives::Map(char letter, fs::path directory) {
    drives_[UpperCase(letter)] = std::move(directory);
}

// With C mapped to /srv/c, the file /srv/c/tools/a.cfg becomes C:\tools\a.cfg. Drives are tried in
// letter order, and the first that contains the file wins.
std::optional<std::string> MappedDrives::WindowsPath(const fs::path& file) const {
    std::error_code error;
    const fs::path target = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error) {
        return std::nullopt;
    }
    for (const auto& [letter, root] : drives_) {
        const fs::path base = fs::weakly_canonical(fs::absolute(root, error), error);
        if (error) {
            continue;
        }
        const fs::path relative = target.lexically_relative(base);
        // A relative path that starts with ".." leads out of the drive's directory, and an empty
        // one means that no relative path exists.
        if (relative.empty() || *relative.begin() == "..") {
            continue;
        }
        std::string path = std::string(1, letter) + ":";
        for (const fs::path& part : relative) {
            if (part != ".") {
                path += '\\';
                path += part.string();
            }
        }
        return path;
    }
    return std::nullopt;
}

// A mapped letter counts as existing without a look at its directory. With neither a mapping nor a
// fallback the answer is unknown, not false.
std::optional<bool> MappedDrives::DriveExists(char letter) const {
    if (drives_.contains(UpperCase(letter))) {
        return true;
    }
    return fallback_ != nullptr ? fallback_->DriveExists(letter) : std::nullopt;
}

std::optional<fs::path> MappedDrives::Find(const std::string& path) const {
    const auto drive =
        path.size() >= 2 && path[1] == ':' ? drives_.find(UpperCase(path[0])) : drives_.end();
    if (drive == drives_.end()) {
        return std::nullopt;
    }
    fs::path here = drive->second;
    std::string part;
    std::error_code error;
    // The added backslash closes the last part, so C:\TOOLS\EDIT.EXE is handled as TOOLS and
    // EDIT.EXE by the same code.
    for (const char c : path.substr(2) + "\\") {
        if (c != '\\' && c != '/') {
            part += c;
            continue;
        }
        // Doubled separators and "." do not change the place.
        if (part.empty() || part == ".") {
            part.clear();
            continue;
        }
        if (part == "..") {
            here = here.parent_path();
            part.clear();
            continue;
        }
        std::optional<fs::path> next;
        // The directory is listed rather than joined with the name, because this machine's file
        // system may distinguish case. A directory that cannot be listed gives no match.
        for (fs::directory_iterator it(here, error), end; !error && it != end;
             it.increment(error)) {
            if (SameName(it->path().filename().string(), part)) {
                next = it->path();
                break;
            }
        }
        if (!next) {
            return std::nullopt;
        }
        here = *next;
        part.clear();
    }
    return here;
}

bool MappedDrives::DirectoryExists(const std::string& path) const {
    // A letter that is mapped never reaches the fallback, even if the path is missing below its
    // directory.
    if (path.size() >= 2 && !drives_.contains(UpperCase(path[0])) && fallback_ != nullptr) {
        return fallback_->DirectoryExists(path);
    }
    std::error_code error;
    const auto found = Find(path);
    return found && fs::is_directory(*found, error);
}

bool MappedDrives::FileExists(const std::string& path) const {
    if (path.size() >= 2 && !drives_.contains(UpperCase(path[0])) && fallback_ != nullptr) {
        return fallback_->FileExists(path);
    }
    std::error_code error;
    const auto found = Find(path);
    return found && fs::is_regular_file(*found, error);
}

} // namespace vontaro::check
