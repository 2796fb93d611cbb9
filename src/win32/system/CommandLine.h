#pragma once

#include <string>

namespace vontaro::win32 {

// What follows the program's own name on a command line: the name is a quoted text "..." or
// runs up to the first blank (space or tab); the blanks after it go too, and the rest is
// kept exactly as it stands. Empty when nothing follows.
std::string ArgumentsAfterProgramName(const std::string& commandLine);

} // namespace vontaro::win32
