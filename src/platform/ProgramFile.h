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

// The program file that a command line starts, the one Windows is given: the press starts it,
// the checker reports it missing, the button shows its icon. It is the file the command line
// names, never one that only matches a shorter part of a path with blanks. A command line that
// begins with a double quote names the program between the quotes. Else the program is the one
// in the directory that the launch rule finds, its name running to the next blank; a longer run
// of words up to a blank (or the whole command line) is taken instead when that names an
// existing file, the longest such, as for a program path with blanks and no arguments, which the
// rule splits at a blank. A name without an extension gets ".exe", as Windows gives it.
std::string ProgramFile(const std::string& command,
                        const std::function<bool(const std::string&)>& fileExists);

} // namespace vontaro
