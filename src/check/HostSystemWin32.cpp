// The checker's view of the Windows machine it runs on: its drives and its screen.
#include "check/HostSystem.h"
#include "win32/system/CodePage.h"
#include "win32/system/Win32.h"
#include "win32/windows/DesktopScreen.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vontaro::check {
namespace {

class Win32Drives final : public HostDrives {
public:
    std::optional<bool> DriveExists(char letter) const override {
        // Folds only ASCII lower case: 'c' is 99, and 99 - 32 gives 67, 'C'.
        const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
        if (upper < 'A' || upper > 'Z') {
            return false;
        }
        // Bit 0 of the mask stands for A, so C is tested by shifting right by 2.
        return (GetLogicalDrives() >> (upper - 'A') & 1u) != 0;
    }
    bool DirectoryExists(const std::string& path) const override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without the
        // first test a path that cannot be queried would pass as a directory.
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    bool FileExists(const std::string& path) const override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
};

} // namespace

std::unique_ptr<HostDrives> RealDrives() {
    return std::make_unique<Win32Drives>();
}

std::optional<HostScreen> RealScreen() {
    // The program's own Screen role, so that the checker places the window as it does.
    win32::DesktopScreen screen(win32::ReadScreenMetrics());
    const auto pixels = [](double twips, double twipsPerPixel) {
        // Rounds to the nearest pixel rather than cutting off: at 15 twips per pixel, 15360 twips
        // give 1024.
        return static_cast<int>(std::lround(twips / twipsPerPixel));
    };
    return HostScreen{{pixels(screen.ScreenWidthTwips(), screen.TwipsPerPixelX()),
                       pixels(screen.ScreenHeightTwips(), screen.TwipsPerPixelY())},
                      screen.WorkAreas(),
                      screen.TitleBarHeightTwips()};
}

std::function<std::string(const std::string&)> RealLegacyText() {
    return [](const std::string& bytes) {
        return win32::ConvertCodePage(bytes, win32::LegacyCodePage(), CP_UTF8);
    };
}

void Print(std::string_view utf8, bool error) {
    std::FILE* stream = error ? stderr : stdout;
    // WriteConsoleW bypasses the C stream's buffer, so text already waiting there must go out
    // first to keep the output in order.
    std::fflush(stream);
    const HANDLE out = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, which sends redirected output to the byte path
    // below. Empty text goes there too and writes nothing.
    if (out != INVALID_HANDLE_VALUE && out != nullptr && GetConsoleMode(out, &mode) &&
        !utf8.empty()) {
        // The console's own code page may hold few of the file's characters: it gets UTF-16.
        const std::wstring wide = win32::WideText(utf8, CP_UTF8);
        // One call may take only part of the text, so the loop goes on from what was written. It
        // gives up on a failure or when no progress is made, as it could otherwise run forever.
        for (std::size_t written = 0; written < wide.size();) {
            DWORD now = 0;
            if (!WriteConsoleW(out, wide.data() + written,
                               static_cast<DWORD>(wide.size() - written), &now, nullptr) ||
                now == 0) {
                break;
            }
            written += now;
        }
        return;
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
}

} // namespace vontaro::check
