/*
 * Picks the one program file a command line starts. Two backward scans find its directory, which
 * fixes the shortest acceptable name; longer runs of words are then tried against the caller's
 * file test, longest first. Quoted lines skip both steps.
 */
#include "platform/ProgramFile.h"

#include <algorithm>

namespace vontaro {
namespace {

std::string WithExtension(std::string path) {
    const std::size_t name = path.find_last_of("\\/");
    if (path.find('.', name == std::string::npos ? 0 : name) == std::string::npos) {
        path += ".exe";
    }
    return path;
}

} // namespace

DirectoryScan ScanProgramDirectory(const std::string& command) {
    const std::size_t length = command.size();
    // k counts characters from 1, as the rule does; character k is command[k - 1].
    std::size_t k = length;
    // The second test stops on the character before a colon: in C:\App\x.exe D:\f that is the D,
    // character 14, and the directory found is 7 long.
    while (k >= 1 && command[k - 1] != ' ' && !(k < length && command[k] == ':')) {
        --k;
    }
    if (k < 1) {
        return {DirectoryScan::Outcome::NoStop, 0};
    }
    // A stop at character 1 is the program's own drive letter, so there are no arguments and the
    // whole line is searched.
    k = k == 1 ? length : k - 1;
    while (k >= 1 && command[k - 1] != '\\') {
        --k;
    }
    if (k < 1) {
        return {DirectoryScan::Outcome::NoBackslash, 0};
    }
    return {DirectoryScan::Outcome::Found, k};
}

std::string ProgramFile(const std::string& command,
                        const std::function<bool(const std::string&)>& fileExists) {
    if (command.starts_with('"')) {
        const std::size_t close = command.find('"', 1);
        return WithExtension(
            command.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    }
    const DirectoryScan scan = ScanProgramDirectory(command);
    // Without a directory the name ends at the first blank of the line.
    const std::size_t directory = scan.outcome == DirectoryScan::Outcome::Found ? scan.length : 0;
    const std::size_t nameEnd = std::min(command.find(' ', directory), command.size());
    // From the whole command line down to the program that the rule names, each end at a
    // blank that follows a word.
    for (std::size_t end = command.size(); end > nameEnd; --end) {
        const bool wordEnds =
            command[end - 1] != ' ' && (end == command.size() || command[end] == ' ');
        if (!wordEnds) {
            continue;
        }
        const std::string candidate = WithExtension(command.substr(0, end));
        if (fileExists(candidate)) {
            return candidate;
        }
    }
    // This shortest name is returned untested, so the file may not exist.
    return WithExtension(command.substr(0, nameEnd));
}

} // namespace vontaro
