#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vontaro {

// The launch rule's two backward scans over a command line, which find the directory of its
// program: the first stops at the last blank, or at an argument's drive letter, where the
// arguments begin; the second finds the last backslash before that.
struct DirectoryScan {
    enum class Outcome {
        Found,
        NoStop,      // no blank, and no ":" after the first character
        NoBackslash, // no backslash before the arguments
    };
    Outcome outcome = Outcome::Found;
    std::size_t length = 0; // of the directory, its final backslash included
};
DirectoryScan ScanProgramDirectory(const std::string& command);

// What the file system holds at a path.
enum class PathKind { Missing, File, Folder };

// The longest path, in bytes of the process code page, that Windows' ANSI functions accept
// without long-path support: MAX_PATH less its NUL, 259 UTF-16 units, at most three bytes each
// (UTF-8; the legacy code pages take at most two). No longer text can name a file to start.
inline constexpr std::size_t kMaxPathBytes = 3 * 259;

// What a command line starts, and how: a program is started as that file; a document (any other
// file, shortcuts and Internet shortcuts included) or a folder is opened by the shell.
enum class CommandFileKind {
    Program, // .exe, .com, .bat, .cmd or .pif
    Document,
    Folder,
    None, // nothing there: path is the program that the launch rule names
};

struct CommandFile {
    std::string path; // the file Windows is given
    CommandFileKind kind = CommandFileKind::None;
    std::string parameters; // the rest of the command line, without the blanks before it
    bool operator==(const CommandFile&) const = default;
};

// The file that a command line starts: the press starts or opens it, the button shows its icon,
// the checker reports on it. It is the file the command line names, never one that only matches
// a shorter part of a path with blanks. A command line that begins with a double quote names the
// file between the quotes. Else the file is in the directory that the launch rule finds, its name
// running to the next blank; a longer run of words up to a blank (or the whole command line) is
// taken instead when that names an existing file or folder, the longest such, as for a program
// path with blanks and no arguments, which the rule splits at a blank. A name without an
// extension is a program with ".exe" added, as Windows gives it, where that file exists. Only
// runs of at most kMaxPathBytes are asked of pathKind, so that a command line of any length costs
// a bounded number of questions.
CommandFile FileOfCommand(const std::string& command,
                          const std::function<PathKind(const std::string&)>& pathKind);

} // namespace vontaro
