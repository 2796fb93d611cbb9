#pragma once

#include <string>

namespace vontaro {

// Well-formed UTF-8 text as Latin-1 bytes: U+0000 to U+00FF become the byte of that value,
// every other character '?'.
std::string Latin1FromUtf8(const std::string& utf8);

} // namespace vontaro
