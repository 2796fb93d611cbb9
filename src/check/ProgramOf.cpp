#include "check/ProgramOf.h"

#include "platform/ProgramCandidates.h"
#include "platform/UpperCase.h"

#include <vector>

namespace vontaro::check {

Program ProgramOf(const CheckPlatform& platform, const std::string& command) {
    const std::size_t drive = command.starts_with("\"") ? 1 : 0;
    if (command.size() <= drive || !platform.Known(command[drive]).has_value()) {
        return {command, std::nullopt}; // nothing can be told on a drive the checker cannot see
    }
    const std::vector<std::string> candidates = ProgramCandidates(command);
    for (const std::string& candidate : candidates) {
        const std::optional<bool> exists = platform.ProgramExists(candidate);
        if (!exists.has_value() || *exists) {
            return {candidate, exists};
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
    return {candidates.front(), false};
}

} // namespace vontaro::check
