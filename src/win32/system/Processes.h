#pragma once

#include "platform/System.h"
#include "win32/system/Win32.h"

#include <string>

namespace vontaro::win32 {

// Starts the program file with commandLine as the command line it receives, in the current
// directory, its first window shown with showMode (an SW_ value). Windows is given the file, so
// it does not split an unquoted path with blanks to look for other files. Returns at once,
// without waiting for the program to start up or to end, and keeps no handle on it. False when
// Windows cannot start it.
bool StartProcess(const std::string& program, const std::string& commandLine, int showMode);

// Hands file to the shell's verb ("open", "runas") with parameters for what it starts, in
// directory, any window it shows owned by owner; returns without waiting for what it started.
// The shell shows no error box of its own: the answer says what went wrong.
ShellAnswer OpenWithShell(HWND owner, const std::string& verb, const std::string& file,
                          const std::string& parameters, const std::string& directory);

} // namespace vontaro::win32
