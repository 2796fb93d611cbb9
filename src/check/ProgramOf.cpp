#include "check/ProgramOf.h"

#include "platform/UpperCase.h"

#include <vector>

namespace vontaro::check {

Program ProgramOf(const CheckPlatform& platform, const std::string& command) {
    const auto withExtension = [](std::string path) {
        const std::size_t slash = path.rfind('\\');
        const std::size_t dot = path.rfind('.');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
            path += ".exe";
        }
        return path;
    };
    std::vector<std::string> candidates;
    if (command.starts_with("\"")) {
        const std::size_t close = command.find('"', 1);
        candidates.push_back(withExtension(
            command.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
    } else {
        for (std::size_t blank = command.find(' '); blank != std::string::npos;
             blank = command.find(' ', blank + 1)) {
            candidates.push_back(withExtension(command.substr(0, blank)));
        }
        candidates.push_back(withExtension(command));
    }
    Program program{candidates.front(), false};
    for (const std::string& candidate : candidates) {
        const std::optional<bool> exists = platform.ProgramExists(candidate);
        if (!exists.has_value()) {
            return {candidate, std::nullopt};
        }
        if (*exists) {
            return {candidate, true};
        }
    }
    // None exists: name the one whose name has a program's extension, as the author meant it.
    for (const std::string& candidate : candidates) {
        const std::string upper = UpperCase(candidate);
        for (const char* extension : {".EXE", ".COM", ".BAT", ".CMD", ".PIF"}) {
            if (upper.ends_with(extension)) {
                return {candidate, false};
            }
        }
    }
    return program;
}

} // namespace vontaro::check
