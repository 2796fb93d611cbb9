#pragma once

#include "check/HostDrives.h"
#include "fake/FakePlatform.h"

#include <bitset>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace vontaro::check {

// The recording platform with the drives of the command lines behind it: the checker's own
// files (locator, database) stay in memory; a drive or directory that the memory lacks is
// looked up on the host drives, once each. On a drive the checker cannot see, every directory is
// taken as there, so that only what is known to be missing is reported.
class CheckPlatform final : public FakePlatform {
public:
    // legacyText reads ANSI files, in the machine's code page; without it the stand-in's own.
    CheckPlatform(const HostDrives* drives,
                  std::function<std::string(const std::string&)> legacyText)
        : drives_(drives), legacyText_(std::move(legacyText)) {}

    std::string TextFromLegacyCodePage(const std::string& bytes) override {
        return legacyText_ ? legacyText_(bytes) : FakePlatform::TextFromLegacyCodePage(bytes);
    }

    void ChangeDrive(const std::string& drive) override;
    void ChangeDirectory(const std::string& path) override;
    // A file or folder on a drive the checker cannot see is taken as missing, so that the press
    // starts the program that the launch rule names.
    PathKind KindOfPath(const std::string& path) override;

    // Whether the program file exists: nullopt on a drive the checker cannot see.
    std::optional<bool> ProgramExists(const std::string& path) const;
    // Whether the drive exists: nullopt when the checker cannot see it.
    std::optional<bool> Known(char letter) const;

protected:
    bool HoldsDirectory(std::string_view path) const override;

private:
    const HostDrives* drives_;
    std::function<std::string(const std::string&)> legacyText_;
    // What was looked up already: every press of a database asks for the same few drives and
    // directories, and the host drives answer with a file-system call each.
    mutable std::map<char, std::optional<bool>> drivesKnown_;
    std::bitset<256> drivesAdded_;
    mutable std::unordered_map<std::string, bool> directories_;
    mutable std::unordered_map<std::string, bool> programs_;
};

} // namespace vontaro::check
