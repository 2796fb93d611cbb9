#include "app/FrmVontaro.h"
#include "platform/Platform.h"

#include <cmath>

namespace vontaro {

void FrmVontaro::Load() {
    ReadFiles();
    PlaceWindow();
    panel_.SetUp();
    ApplyDesktopSettings();
}

void FrmVontaro::ReadFiles() {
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
    WinDir = platform_.WindowsDirectory();
}

void FrmVontaro::GetWindowsVersion() {
    WindowsPlatform = static_cast<double>(platform_.WindowsPlatformId());
}

void FrmVontaro::CommandLine() {
    const std::string arguments = platform_.CommandArguments();
    DatabaseName = arguments.empty() ? std::string("Vontaro.cfg") : arguments;
}

void FrmVontaro::GetScreenSize() {
    const double w = std::nearbyint(platform_.ScreenWidthTwips());
    const double h = std::nearbyint(platform_.ScreenHeightTwips());
    ScreenWidthPixels = ToInt16(w / platform_.TwipsPerPixelX(), "the screen width in pixels");
    ScreenHeightPixels = ToInt16(h / platform_.TwipsPerPixelY(), "the screen height in pixels");
}

void FrmVontaro::LoadDatabase() {
    ChangeDirPath();
    const DatabaseSource source{CurrentPath, DatabaseName, NewLine, ScreenWidthPixels,
                                ScreenHeightPixels};
    // A load that nobody watches is told nothing, and pays nothing for it.
    if (loadObserver_ != nullptr) {
        LoadDatabaseFile(platform_, source, settings, buttonTable, *loadObserver_);
    } else {
        LoadDatabaseFile(platform_, source, settings, buttonTable);
    }
    panel_.ApplyFonts();
}

} // namespace vontaro
