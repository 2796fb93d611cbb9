#include "check/CheckPlatform.h"

#include "platform/Failure.h"

#include <cctype>

namespace vontaro::check {
namespace {

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128;
}

bool IsFullPath(const std::string& path) {
    return path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

} // namespace

std::optional<bool> CheckPlatform::Known(char letter) const {
    return drives_ != nullptr ? drives_->DriveExists(letter) : std::nullopt;
}

void CheckPlatform::ChangeDrive(const std::string& drive) {
    if (drive.empty() || !IsLetter(drive[0]) || Known(drive[0]) == false) {
        RecordChange(DirectoryChange::Kind::Drive, drive);
        throw Failure("Device unavailable: there is no drive " + drive.substr(0, 1) + ":",
                      "no-such-drive");
    }
    AddDirectory(drive.substr(0, 1) + ":\\");
    FakePlatform::ChangeDrive(drive);
}

void CheckPlatform::ChangeDirectory(const std::string& path) {
    if (!IsFullPath(path)) {
        FakePlatform::ChangeDirectory(path);
        return;
    }
    const std::optional<bool> known = Known(path[0]);
    if (!known.has_value()) {
        AddDirectory(path);
    } else if (*known && drives_->DirectoryExists(path)) {
        AddDirectory(path);
    }
    try {
        FakePlatform::ChangeDirectory(path);
    } catch (const Failure& failure) {
        throw Failure(failure.what(), "no-such-directory");
    }
}

std::optional<bool> CheckPlatform::ProgramExists(const std::string& path) const {
    if (!IsFullPath(path)) {
        return std::nullopt;
    }
    const std::optional<bool> known = Known(path[0]);
    if (!known.has_value()) {
        return std::nullopt;
    }
    return *known && drives_->FileExists(path);
}

} // namespace vontaro::check
