#pragma once

#include "database/Database.h"
#include "database/Value.h"
#include "panel/Panel.h"
#include "platform/Events.h"

#include <cstdint>
#include <string>

namespace vontaro {

class Platform;

// The About window's logic: what its Load event prints and its Close button.
class FrmAbout {
public:
    explicit FrmAbout(Platform& platform) : platform_(platform) {}

    void Load();
    void CmdCloseClick();

private:
    Platform& platform_;
};

// The main window's logic: the state of one run, the start-up, the button presses and the
// menu commands.
class FrmVontaro final : public FormEvents {
public:
    explicit FrmVontaro(Platform& platform)
        : panel(platform, settings, buttonTable), about(platform), platform_(platform) {}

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

    // A press on button index, under the catch-all report.
    void CmdBoxClick(std::int16_t index) override;
    // Starts a command line without waiting for it; true when it started, which only the
    // restart looks at.
    bool LaunchProcess(const Value& X);

    void MenuClick(MenuItem item) override;
    void MnuHelpClick();
    void MnuConfigureClick();
    void MnuAboutClick();
    void MnuExitClick();
    void CmdCloseClick() override;

    Value NewLine;
    Value WinDir;
    Value WindowsPlatform;
    Value DatabaseName;
    std::int16_t ScreenWidthPixels = 0;
    std::int16_t ScreenHeightPixels = 0;
    Value ProgramPath;
    Value CurrentPath;
    std::int16_t JumpTarget = 0;

    Settings settings;
    ButtonTable buttonTable;
    Panel panel;
    FrmAbout about;

private:
    // A program path in double quotes: Windows splits an unquoted command line at its first
    // blank, so C:\Program Files\... would start C:\Program.exe instead.
    static std::string QuotedProgram(const std::string& path);
    void PressButton(std::int16_t index);
    void JumpToTag(const std::string& tag);
    void LaunchEntry(const std::string& command);

    Platform& platform_;
};

} // namespace vontaro
