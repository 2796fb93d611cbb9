#pragma once

#include "win32/system/Win32.h"

#include <string>

namespace vontaro::win32 {

// The system's own words for a Windows error code, without the line break it ends with;
// the code in figures when the system has no text for it.
std::string ErrorText(DWORD code);
std::string LastErrorText();

} // namespace vontaro::win32
