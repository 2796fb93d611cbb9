#pragma once

#include "win32/system/Win32.h"

#include <string>

namespace vontaro::win32 {

// Starts the program file with commandLine as the command line it receives, in the current
// directory, its first window shown with showMode (an SW_ value). Windows is given the file, so
// it does not split an unquoted path with blanks to look for other files. Returns at once,
// without waiting for the program to start up or to end, and keeps no handle on it. False when
// Windows cannot start it.
bool StartProcess(const std::string& program, const std::string& commandLine, int showMode);

// Opens the document at path with the program that Windows associates with its kind (the
// shell's "open" verb), its window owned by owner, and returns without waiting. False when
// Windows has no program for it or cannot start it.
bool OpenWithShell(HWND owner, const std::string& path);

} // namespace vontaro::win32
