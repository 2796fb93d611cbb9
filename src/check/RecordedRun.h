#pragma once

#include "app/FrmVontaro.h"
#include "fake/FakePlatform.h"
#include "platform/Failure.h"
#include "platform/Quoted.h"

#include <string>
#include <utility>

namespace vontaro {

// One run of the program on a recording platform, installed as a user has it: a locator file
// in the Windows directory naming the program directory, and the database file there. The unit
// tests, the fuzz targets, the benchmarks and the checker start their runs so.
template <typename RecordingPlatform = FakePlatform>
struct RecordedRun {
    RecordingPlatform platform;
    FrmVontaro form{Roles()};

    // The arguments make the platform; its Windows directory exists.
    template <typename... PlatformArguments>
    explicit RecordedRun(PlatformArguments&&... arguments)
        : platform(std::forward<PlatformArguments>(arguments)...) {
        platform.AddDirectory(platform.windowsDirectory);
    }
    RecordedRun(const RecordedRun&) = delete;
    RecordedRun& operator=(const RecordedRun&) = delete;

    // The recording platform in every role, for another form of the same run.
    FormPlatform Roles() { return {platform, platform, platform, platform, platform}; }

    // The locator file of the Windows directory, as given.
    void InstallLocator(const std::string& content, const std::string& name = "Vontaro.ini") {
        platform.AddFile(platform.windowsDirectory + "\\" + name, content);
    }
    // The database file under its name in programPath, which ends with a backslash, and a
    // locator file naming programPath (quoted, so that a comma in it stays).
    void InstallDatabase(const std::string& programPath, const std::string& name,
                         const std::string& content) {
        InstallLocator("[Path]\r\n" + Quoted(programPath) + "\r\n");
        platform.AddFile(programPath + name, content);
    }

    // The Load event; true when the program ended during it. A failure escapes.
    bool Load() {
        try {
            form.Load();
            return false;
        } catch (const ProgramEnded&) {
            return true;
        }
    }
};

} // namespace vontaro
