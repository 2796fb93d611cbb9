#pragma once

#include "database/Database.h"
#include "database/Value.h"
#include "panel/Panel.h"

#include <cstdint>

namespace vontaro {

class Platform;

// The main window's logic: the state of one run and the procedures of the start-up.
class FrmVontaro {
public:
    explicit FrmVontaro(Platform& platform)
        : panel(platform, settings, buttonTable), platform_(platform) {}

    // The Load event: the whole start-up sequence, up to page 1 shown. Returns only when the
    // window may be shown; ends the program after a start-up warning.
    void Load();

    void GetWinDir();
    void GetWindowsVersion();
    void CommandLine();
    void GetScreenSize();
    void ReadIni();
    void ChangeDirPath();
    void LoadDatabase();

    Value NewLine;
    Value WinDir;
    Value WindowsPlatform;
    Value DatabaseName;
    std::int16_t ScreenWidthPixels = 0;
    std::int16_t ScreenHeightPixels = 0;
    Value ProgramPath;
    Value CurrentPath;

    Settings settings;
    ButtonTable buttonTable;
    Panel panel;

private:
    Platform& platform_;
};

} // namespace vontaro
