// The checker's view of the Windows machine it runs on: its drives and its screen.
#include "check/HostSystem.h"
#include "win32/system/Win32.h"

#include <string>

namespace vontaro::check {
namespace {

class Win32Drives final : public HostDrives {
public:
    std::optional<bool> DriveExists(char letter) const override {
        const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
        if (upper < 'A' || upper > 'Z') {
            return false;
        }
        return (GetLogicalDrives() >> (upper - 'A') & 1u) != 0;
    }
    bool DirectoryExists(const std::string& path) const override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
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

std::optional<ScreenSize> RealScreen() {
    return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace vontaro::check
