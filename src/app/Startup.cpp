#include "app/FrmVontaro.h"
#include "platform/Platform.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace vontaro {

void FrmVontaro::Load() {
    NewLine = "\r\n";
    GetWinDir();
    GetWindowsVersion();
    CommandLine();
    ReadIni();
    GetScreenSize();
    LoadDatabase();
    panel.SetUp();
}

void FrmVontaro::GetWinDir() {
    // The classic buffer holds 144 characters and a terminating zero. A longer Windows
    // directory makes the call report the size it needs; asking again with that size gives
    // the real directory instead of a truncated or empty one.
    std::vector<char> buffer(145, '\0');
    auto size = static_cast<std::uint32_t>(buffer.size());
    std::uint32_t n = platform_.GetWindowsDirectoryA(buffer.data(), size);
    if (n >= size) {
        buffer.assign(n, '\0');
        size = n;
        n = platform_.GetWindowsDirectoryA(buffer.data(), size);
        if (n >= size) {
            n = 0; // changed again between the two calls: treated as a failed call
        }
    }
    WinDir = std::string(buffer.data(), n);
}

void FrmVontaro::GetWindowsVersion() {
    OsVersionInfo info;
    info.dwOSVersionInfoSize = kOsVersionInfoSize;
    std::memset(info.szCSDVersion, ' ', sizeof info.szCSDVersion);
    platform_.GetVersionExA(info);
    WindowsPlatform = static_cast<double>(info.dwPlatformId);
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
    LoadDatabaseFile(platform_,
                     {CurrentPath, DatabaseName, NewLine, ScreenWidthPixels, ScreenHeightPixels},
                     settings, buttonTable);
}

} // namespace vontaro
