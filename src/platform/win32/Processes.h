#pragma once

#include <string>

namespace vontaro::win32 {

// Starts the program file with commandLine as the command line it receives, in the current
// directory, its first window shown with showMode (an SW_ value). Windows is given the file, so
// it does not split an unquoted path with blanks to look for other files. Returns at once,
// without waiting for the program to start up or to end, and keeps no handle on it. False when
// Windows cannot start it.
bool StartProcess(const std::string& program, const std::string& commandLine, int showMode);

} // namespace vontaro::win32
