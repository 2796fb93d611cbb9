/*
 * Answers a run's questions about drives, directories and program files from the host drives.
 * Known settles the drive first, and the directory and program lookups build on its three answers:
 * there, missing or not visible. Answers are kept in the mutable maps, so repeated presses ask the
 * host only once per spelling.
 */
#include "check/CheckPlatform.h"

#include "platform/Failure.h"

#include <cctype>

namespace vontaro::check {
namespace {

// The cast keeps a negative char out of isalpha, where it is undefined; the limit of 128 refuses
// letters that a locale adds.
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128;
}

bool IsFullPath(std::string_view path) {
    return path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

} // namespace

std::optional<bool> CheckPlatform::Known(char letter) const {
    if (drives_ == nullptr) {
        return std::nullopt;
    }
    const auto [found, added] = drivesKnown_.try_emplace(letter);
    if (added) {
        found->second = drives_->DriveExists(letter);
    }
    return found->second;
}

// An unseen drive passes, because an empty optional does not equal false. The refused change is
// recorded before the throw, so it still counts as an event.
void CheckPlatform::ChangeDrive(const std::string& drive) {
    if (drive.empty() || !IsLetter(drive[0]) || Known(drive[0]) == false) {
        RecordChange(DirectoryChange::Kind::Drive, drive);
        throw Failure("Device unavailable: there is no drive " + drive + ":",
                      "no-such-drive");
    }
    if (!drivesAdded_[static_cast<unsigned char>(drive[0])]) {
        AddDirectory(drive.substr(0, 1) + ":\\");
        drivesAdded_[static_cast<unsigned char>(drive[0])] = true;
    }
    FakePlatform::ChangeDrive(drive);
}

void CheckPlatform::ChangeDirectory(const std::string& path) {
    if (!IsFullPath(path)) {
        FakePlatform::ChangeDirectory(path);
        return;
    }
    try {
        FakePlatform::ChangeDirectory(path);
    } catch (const Failure& failure) {
        throw Failure(failure.what(), "no-such-directory");
    }
}

bool CheckPlatform::HoldsDirectory(std::string_view path) const {
    if (!IsFullPath(path)) {
        return false;
    }
    const std::optional<bool> known = Known(path[0]);
    if (!known.has_value()) {
        return true;
    }
    // A drive known to be missing leaves the entry false without asking the host for the
    // directory.
    const auto [found, added] = directories_.try_emplace(std::string(path), false);
    if (added) {
        found->second = *known && drives_->DirectoryExists(found->first);
    }
    return found->second;
}

PathKind CheckPlatform::KindOfPath(const std::string& path) {
    if (ProgramExists(path).value_or(false)) {
        return PathKind::File;
    }
    // Unseen drives must stop here, since HoldsDirectory would answer true for them.
    if (!IsFullPath(path) || Known(path[0]) != true) {
        return PathKind::Missing;
    }
    // "C:\TOOLS\" is looked up as "C:\TOOLS", while the root "C:\" keeps its backslash.
    std::string_view folder = path;
    if (folder.size() > 3 && folder.back() == '\\') {
        folder.remove_suffix(1);
    }
    return HoldsDirectory(folder) ? PathKind::Folder : PathKind::Missing;
}

std::optional<bool> CheckPlatform::ProgramExists(const std::string& path) const {
    if (!IsFullPath(path)) {
        return std::nullopt;
    }
    const std::optional<bool> known = Known(path[0]);
    if (!known.has_value()) {
        return std::nullopt;
    }
    const auto [found, added] = programs_.try_emplace(path, false);
    if (added) {
        found->second = *known && drives_->FileExists(path);
    }
    return found->second;
}

} // namespace vontaro::check
