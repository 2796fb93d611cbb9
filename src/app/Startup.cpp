#include "app/FrmVontaro.h"
#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "platform/System.h"

#include <cmath>

namespace vontaro {

void FrmVontaro::Load() {
    ReadFiles();
    PlaceWindow();
    panel_.SetUp();
    ApplyDesktopSettings();
}

void FrmVontaro::ReadFiles() {
    // ReadIni needs WinDir; LoadDatabase needs ProgramPath from ReadIni, DatabaseName from
    // CommandLine and the screen size.
    MakeNewLine();
    GetWinDir();
    GetWindowsVersion();
    CommandLine();
    ReadIni();
    GetScreenSize();
    LoadDatabase();
}

void FrmVontaro::MakeNewLine() {
    NewLine = "\r\n";
}

void FrmVontaro::GetWinDir() {
    WinDir = system_.WindowsDirectory();
}

void FrmVontaro::GetWindowsVersion() {
    WindowsPlatform = static_cast<double>(system_.WindowsPlatformId());
}

void FrmVontaro::CommandLine() {
    const std::string arguments = system_.CommandArguments();
    DatabaseName = arguments.empty() ? std::string("Vontaro.cfg") : arguments;
}

void FrmVontaro::GetScreenSize() {
    const double w = std::nearbyint(screen_.ScreenWidthTwips());
    const double h = std::nearbyint(screen_.ScreenHeightTwips());
    ScreenWidthPixels = ToInt16(w / screen_.TwipsPerPixelX(), "the screen width in pixels");
    ScreenHeightPixels = ToInt16(h / screen_.TwipsPerPixelY(), "the screen height in pixels");
}

void FrmVontaro::LoadDatabase() {
    ChangeDirPath();
    // One panel per database: a second start on it brings the first forward and ends.
    if (!trial_ && !desktop_.ClaimDatabase(DatabasePath())) {
        EndProgram();
    }
    const DatabaseSource source{CurrentPath, DatabaseName, NewLine, ScreenWidthPixels,
                                ScreenHeightPixels};
    if (!LoadDatabaseFile(system_, source, settings, buttonTable, *loadObserver_)) {
        EndProgram();
    }
    panel_.ApplyFonts();
}

std::string FrmVontaro::DatabasePath() const {
    const bool atRoot = !CurrentPath.empty() && CurrentPath.back() == '\\';
    return CurrentPath + (atRoot ? "" : "\\") + DatabaseName;
}

void FrmVontaro::EndProgram() {
    if (trial_) {
        throw TrialEnded{};
    }
    system_.EndProgram();
}

} // namespace vontaro
