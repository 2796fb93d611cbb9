#pragma once

#include <string>

namespace vontaro::win32 {

// Starts commandLine as Windows' own command interpreter would split it, in the current
// directory, its first window shown with showMode (an SW_ value). Returns at once, without
// waiting for the program to start up or to end, and keeps no handle on it. False when Windows
// cannot start it.
bool StartProcess(const std::string& commandLine, int showMode);

} // namespace vontaro::win32
