/*
 * Accepts a reported directory only if its start has the form of a drive path or a share and no
 * forbidden character follows; otherwise the result is empty. The form found first also decides
 * where the character check begins and how far the trimming may go.
 */
#include "win32/system/ApplicationData.h"

#include <string_view>

namespace vontaro::win32 {

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HoldsForbiddenCharacter(std::string_view path) {
    for (const char c : path) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("*?\"<>|:").find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool IsDrivePath(std::string_view path) {
    return path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\';
}

// "\\server\share", with both names; the device forms "\\?\" and "\\.\" are no shares.
bool IsSharePath(std::string_view path) {
    if (path.size() < 5 || path.substr(0, 2) != "\\\\") {
        return false;
    }
    const std::string_view rest = path.substr(2);
    const auto separator = rest.find('\\');
    if (separator == 0 || separator == std::string_view::npos || separator + 1 >= rest.size() ||
        rest[separator + 1] == '\\') {
        return false;
    }
    const std::string_view server = rest.substr(0, separator);
    return server != "?" && server != ".";
}

} // namespace

std::string UsableApplicationDataPath(const std::string& reported) {
    const bool drive = IsDrivePath(reported);
    if (!drive && !IsSharePath(reported)) {
        return {};
    }
    // The colon of "X:" is itself forbidden, so for "C:\Data" only "\Data" is checked.
    if (HoldsForbiddenCharacter(std::string_view(reported).substr(drive ? 2 : 0))) {
        return {};
    }
    std::string path = reported;
    while (path.size() > (drive ? 2u : 0u) && path.back() == '\\') {
        path.pop_back();
    }
    return path;
}

} // namespace vontaro::win32
