/*
 * Reports drives, screen and code page as unknown through null or empty results, which callers
 * must test before use, and prints bytes unchanged.
 */
#include "check/HostSystem.h"

#include <cstdio>

namespace vontaro::check {

std::unique_ptr<HostDrives> RealDrives() {
    return nullptr;
}

std::optional<HostScreen> RealScreen() {
    return std::nullopt;
}

std::function<std::string(const std::string&)> RealLegacyText() {
    return nullptr;
}

void Print(std::string_view utf8, bool error) {
    std::FILE* out = error ? stderr : stdout;
    std::fwrite(utf8.data(), 1, utf8.size(), out);
    std::fflush(out);
}

} // namespace vontaro::check
