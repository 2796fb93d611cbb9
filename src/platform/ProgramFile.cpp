#include "platform/ProgramFile.h"

#include "platform/UpperCase.h"

#include <algorithm>
#include <optional>

namespace vontaro {
namespace {

// Where the last component of the path begins.
std::size_t NameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? 0 : separator + 1;
}

bool HasExtension(const std::string& path) {
    return path.find('.', NameStart(path)) != std::string::npos;
}

// The path as Windows starts it: ".exe" added to a name without an extension.
std::string WithExtension(std::string path) {
    if (NameStart(path) < path.size() && !HasExtension(path)) {
        path += ".exe";
    }
    return path;
}

bool IsProgram(const std::string& path) {
    const std::string upper = UpperCase(path.substr(NameStart(path)));
    return std::ranges::any_of(
        std::initializer_list<const char*>{".EXE", ".COM", ".BAT", ".CMD", ".PIF"},
        [&](const char* extension) { return upper.ends_with(extension); });
}

std::string ParametersAfter(const std::string& command, std::size_t end) {
    const std::size_t start = command.find_first_not_of(' ', std::min(end, command.size()));
    return start == std::string::npos ? std::string() : command.substr(start);
}

// What the written path names, if anything: the program with ".exe" added first, as Windows
// would start it, then the file or folder as written.
std::optional<CommandFile> Named(const std::string& written,
                                 const std::function<PathKind(const std::string&)>& pathKind) {
    const std::string program = WithExtension(written);
    if (program != written && program.size() <= kMaxPathBytes &&
        pathKind(program) == PathKind::File) {
        return CommandFile{program, CommandFileKind::Program, {}};
    }
    if (written.empty() || written.size() > kMaxPathBytes) {
        return std::nullopt;
    }
    switch (pathKind(written)) {
    case PathKind::File:
        return CommandFile{
            written, IsProgram(written) ? CommandFileKind::Program : CommandFileKind::Document, {}};
    case PathKind::Folder:
        return CommandFile{written, CommandFileKind::Folder, {}};
    case PathKind::Missing:
        break;
    }
    return std::nullopt;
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

CommandFile FileOfCommand(const std::string& command,
                          const std::function<PathKind(const std::string&)>& pathKind) {
    if (command.starts_with('"')) {
        const std::size_t close = command.find('"', 1);
        const std::string written =
            command.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        const std::string parameters =
            close == std::string::npos ? std::string() : ParametersAfter(command, close + 1);
        if (std::optional<CommandFile> named = Named(written, pathKind)) {
            named->parameters = parameters;
            return *named;
        }
        return {WithExtension(written), CommandFileKind::None, parameters};
    }
    const DirectoryScan scan = ScanProgramDirectory(command);
    const std::size_t directory = scan.outcome == DirectoryScan::Outcome::Found ? scan.length : 0;
    const std::size_t nameEnd = std::min(command.find(' ', directory), command.size());
    // From the longest run that can be a path down to the name that the rule gives, each end
    // at a blank that follows a word, or at the end of the line.
    for (std::size_t end = std::min(command.size(), kMaxPathBytes); end >= nameEnd && end > 0;
         --end) {
        const bool wordEnds =
            command[end - 1] != ' ' && (end == command.size() || command[end] == ' ');
        if (!wordEnds) {
            continue;
        }
        if (std::optional<CommandFile> named = Named(command.substr(0, end), pathKind)) {
            named->parameters = ParametersAfter(command, end);
            return *named;
        }
    }
    return {WithExtension(command.substr(0, nameEnd)), CommandFileKind::None,
            ParametersAfter(command, nameEnd)};
}

} // namespace vontaro
