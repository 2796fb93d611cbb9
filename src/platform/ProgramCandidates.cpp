/*
 * Lists the paths an unquoted command line may name, shortest first, without looking at the disk;
 * a quoted line gives exactly one.
 */
#include "platform/ProgramCandidates.h"

namespace vontaro {
namespace {

// A dot counts only after the last backslash, so C:\My.Dir\App still becomes C:\My.Dir\App.exe.
std::string WithExtension(std::string path) {
    const std::size_t slash = path.rfind('\\');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        path += ".exe";
    }
    return path;
}

} // namespace

std::vector<std::string> ProgramCandidates(const std::string& commandLine) {
    std::vector<std::string> candidates;
    if (commandLine.starts_with("\"")) {
        const std::size_t close = commandLine.find('"', 1);
        candidates.push_back(WithExtension(
            commandLine.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
        return candidates;
    }
    // C:\My App\a.exe /x gives C:\My.exe, then C:\My App\a.exe, then the whole line unchanged.
    for (std::size_t blank = commandLine.find(' '); blank != std::string::npos;
         blank = commandLine.find(' ', blank + 1)) {
        candidates.push_back(WithExtension(commandLine.substr(0, blank)));
    }
    candidates.push_back(WithExtension(commandLine));
    return candidates;
}

} // namespace vontaro
