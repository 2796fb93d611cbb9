#pragma once

#include "database/Database.h"
#include "database/Value.h"
#include "panel/Panel.h"
#include "platform/Events.h"
#include "platform/ProgramFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vontaro {

class AboutForm;
class Desktop;
class FormWindow;
class Screen;
class System;

// The platform's roles that the main window's logic uses.
struct FormPlatform {
    System& system;
    Screen& screen;
    FormWindow& window;
    AboutForm& about;
    Desktop& desktop;
};

// The About window's logic: what its Load event prints and its Close button.
class FrmAbout {
public:
    explicit FrmAbout(AboutForm& window) : window_(window) {}

    void Load();
    void CmdCloseClick();

private:
    AboutForm& window_;
};

// The state of one run that the start-up and the presses set, with the settings and the button
// table that LoadDatabase fills.
struct FormState {
    std::string NewLine;
    std::string WinDir;
    Value WindowsPlatform;
    std::string DatabaseName;
    std::int16_t ScreenWidthPixels = 0;
    std::int16_t ScreenHeightPixels = 0;
    std::string ProgramPath;
    std::string CurrentPath;
    std::int16_t JumpTarget = 0;
    Settings settings;
    ButtonTable buttonTable;
};

// The main window's logic: the state of one run, the start-up, the button presses and the
// menu commands. State and procedures carry the names the format and its behaviour are known
// by (PascalCase, as the rest of the house); helpers of the house's own follow the house style.
// The state is a private base, so that the procedures use it by those names while everyone
// else only reads it, through State().
// Where the members are defined:
//   Startup.cpp        Load, ReadFiles, MakeNewLine, GetWinDir, GetWindowsVersion,
//                      CommandLine, GetScreenSize, LoadDatabase
//   Locator.cpp        ReadIni, ChangeDirPath
//   ButtonActions.cpp  CmdBoxClick, LaunchProcess, and the press's helpers
//   ButtonMenu.cpp     CmdBoxMenu, CmdBoxCommand
//   MenuCommands.cpp   MenuClick, MnuHelpClick, MnuConfigureClick, MnuAboutClick,
//                      MnuExitClick, CmdCloseClick
//   About.cpp          FrmAbout
//   NavigationKeys.cpp NavigationKeyDown
//   Reload.cpp         DatabaseChanged, and the trial of a changed file
//   Desktop.cpp        ApplyDesktopSettings, SummonKeyPressed, WatchEnded
//   Placement.cpp      PlaceWindow, WindowMoved
// The panel's geometry and paging are in panel/, the settings and the button table in
// database/.
class FrmVontaro final : public FormEvents, private FormState {
public:
    explicit FrmVontaro(const FormPlatform& platform)
        : panel_(platform.window, platform.screen, settings, buttonTable),
          frmAbout_(platform.about), system_(platform.system), screen_(platform.screen),
          window_(platform.window), about_(platform.about), desktop_(platform.desktop) {}

    const FormState& State() const { return *this; }
    // The button panel: its page moves and keyboard, and its own state to read.
    Panel& ButtonPanel() { return panel_; }
    const Panel& ButtonPanel() const { return panel_; }

    // The Load event: the whole start-up sequence, up to page 1 shown. Returns only when the
    // window may be shown; ends the program after a start-up warning.
    void Load();
    // The Load event up to and including LoadDatabase: the environment, the locator file and
    // the database file. The panel stays as designed.
    void ReadFiles();

    // Its first step: NewLine, which every warning's text needs.
    void MakeNewLine();
    void GetWinDir();
    void GetWindowsVersion();
    void CommandLine();
    void GetScreenSize();
    void ReadIni();
    void ChangeDirPath();
    void LoadDatabase();
    // After LoadDatabase: the window position is the one the user moved the window to, where
    // the database asks for it to be kept and one is; then a position whose title bar lies on
    // no monitor's work area is warned about, and the coordinates are set to 0 as far as that
    // brings it onto one.
    void PlaceWindow();
    // LoadDatabase tells the observer from now on what it makes of each item of the file.
    void ObserveLoad(LoadObserver& observer) { loadObserver_ = &observer; }

    // How a press starts a program: as the user who runs Vontaro, or as administrator once the
    // user has agreed to Windows' question.
    enum class Elevation { AsUser, AsAdministrator };

    // A press on button index, under the catch-all report.
    void CmdBoxClick(std::int16_t index) override;
    // The same press without the catch-all: its failure escapes, for tools that tell why a
    // press would fail.
    void PressButton(std::int16_t index, Elevation elevation = Elevation::AsUser);
    // The button's own menu, for a [B] entry with a command line: its press, the start as
    // administrator (for a program), the folder of what it starts (where that exists), and the
    // command line to copy. Other buttons have none.
    void CmdBoxMenu(std::int16_t index) override;
    void CmdBoxCommand(std::int16_t index, ButtonCommand command) override;
    // Starts a command line without waiting for it, or opens the document, shortcut or folder
    // that it names; true when it started, which only the restart looks at.
    bool LaunchProcess(const std::string& X);

    void MenuClick(MenuItem item) override;
    void MnuHelpClick();
    void MnuConfigureClick();
    void MnuAboutClick();
    void MnuExitClick();
    void CmdCloseClick() override;

    // Moves the focus over the page as the panel's keyboard rule says; Page Up and Page Down
    // press the page's own page button, as a click would.
    void NavigationKeyDown(NavigationKey key, std::int16_t focused) override;

    // The database file was saved: it is read again as at start-up. A file that the start-up
    // would take replaces the panel in place: the window stays where it is unless the file
    // moves it, and the page shown stays if the file still has it. A file that would end the
    // start-up leaves the panel as it is, after the warning or the error report that the
    // start-up would have ended with. A file that has gone is warned about, and the panel
    // stays as it is until it returns.
    void DatabaseChanged() override;
    // The watch on the database file has ended: a warning says, once, that the panel no longer
    // follows the file.
    void WatchEnded() override;
    // Brings the window forward, the focus on the page's first usable button; while the window
    // is in front already, minimises it and gives the foreground back.
    void SummonKeyPressed() override;
    // Keeps the place, for the next start, where the database asks for that.
    void WindowMoved(double leftTwips, double topTwips) override;
    // Asks the platform for what the settings turn on, or off again after a reload: the window
    // on top, the summon key (a warning names a combination that another program holds), the
    // watch on the database file. A database that turns nothing on asks for nothing.
    void ApplyDesktopSettings();

private:
    // What EndProgram of a trial throws: the start-up would have ended there. Not derived from
    // std::exception, so that no failure handler on the way catches it.
    struct TrialEnded {};
    // A trial of the start-up's reading steps for DatabaseChanged: the real system, the
    // screen and the other windows, and the given form window, which exists only on paper.
    struct Trial {};
    FrmVontaro(const FormPlatform& platform, Trial) : FrmVontaro(platform) { trial_ = true; }

    // The end of the program, System::EndProgram: in a trial, the end of the trial. It never
    // returns.
    void EndProgram();
    void Press(std::int16_t index, Elevation elevation);
    void LaunchEntry(const std::string& command, Elevation elevation);
    void StartAsAdministrator(const std::string& command);
    bool OpenFile(const CommandFile& file);
    // The file that a command line starts or opens, as the press, the icon and the checker
    // find it.
    CommandFile FileOf(const std::string& command);
    // The database file's full path, as LoadDatabase reads it.
    std::string DatabasePath() const;
    // The registry value that keeps this database's window position: its full path in capitals.
    std::string KeptPositionName() const;

    Panel panel_;
    FrmAbout frmAbout_;

    System& system_;
    Screen& screen_;
    FormWindow& window_;
    AboutForm& about_;
    Desktop& desktop_;
    bool trial_ = false;
    // What ApplyDesktopSettings last asked the platform for.
    bool onTop_ = false;
    std::optional<KeyCombination> summonKey_;
    std::string watchedFile_;
    bool watchEnded_ = false;
    LoadObserver* loadObserver_ = &UnobservedLoad();
};

} // namespace vontaro
