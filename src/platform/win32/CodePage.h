#pragma once

#include <string>

namespace vontaro::win32 {

// Well-formed UTF-8 text of characters up to U+FFFF in the system's ANSI code page (GetACP).
// A character that the code page lacks becomes '?', never a look-alike: "best fit" would turn
// a letter of a path into another letter, naming another file. Where the ANSI code page is
// UTF-8 itself, the text stays as it is. Throws Failure when Windows cannot convert it.
std::string AnsiCodePageFromUtf8(const std::string& utf8);

} // namespace vontaro::win32
