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
    const std::size_t drive = command.starts_with("\"") ? 1 : 0;
    if (command.size() <= drive || !platform.Known(command[drive]).has_value()) {
        return {command, std::nullopt}; // nothing can be told on a drive the checker cannot see
    }
    // Candidates are tried as they come: most command lines lie on a drive that tells at once.
    std::vector<std::string> missing;
    const auto found = [&](std::string path) -> std::optional<Program> {
        path = withExtension(std::move(path));
        const std::optional<bool> exists = platform.ProgramExists(path);
        if (!exists.has_value() || *exists) {
            return Program{path, exists};
        }
        missing.push_back(std::move(path));
        return std::nullopt;
    };
    if (command.starts_with("\"")) {
        const std::size_t close = command.find('"', 1);
        if (auto program = found(
                command.substr(1, close == std::string::npos ? std::string::npos : close - 1))) {
            return *program;
        }
    } else {
        for (std::size_t blank = command.find(' '); blank != std::string::npos;
             blank = command.find(' ', blank + 1)) {
            if (auto program = found(command.substr(0, blank))) {
                return *program;
            }
        }
        if (auto program = found(command)) {
            return *program;
        }
    }
    // None exists: name the one whose name has a program's extension, as the author meant it.
    for (const std::string& candidate : missing) {
        const std::string upper = UpperCase(candidate);
        for (const char* extension : {".EXE", ".COM", ".BAT", ".CMD", ".PIF"}) {
            if (upper.ends_with(extension)) {
                return {candidate, false};
            }
        }
    }
    return {missing.front(), false};
}

} // namespace vontaro::check
