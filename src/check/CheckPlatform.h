#pragma once

#include "check/HostDrives.h"
#include "platform/fake/FakePlatform.h"

#include <optional>
#include <string>

namespace vontaro::check {

// The recording platform with the drives of the command lines behind it: the checker's own
// files (locator, database) stay in memory; a drive or directory that the memory lacks is
// looked up on the host drives. On a drive the checker cannot see, every directory is taken
// as there, so that only what is known to be missing is reported.
class CheckPlatform final : public FakePlatform {
public:
    explicit CheckPlatform(const HostDrives* drives) : drives_(drives) {}

    void ChangeDrive(const std::string& drive) override;
    void ChangeDirectory(const std::string& path) override;
    // A program on a drive the checker cannot see is taken as missing, so that the press starts
    // the program that the launch rule names.
    bool ProgramFileExists(const std::string& path) override {
        return ProgramExists(path).value_or(false);
    }

    // Whether the program file exists: nullopt on a drive the checker cannot see.
    std::optional<bool> ProgramExists(const std::string& path) const;

private:
    std::optional<bool> Known(char letter) const;

    const HostDrives* drives_;
};

} // namespace vontaro::check
