#pragma once

#include <string>

namespace vontaro {

// Well-formed UTF-8 text as Latin-1 bytes: U+0000 to U+00FF become the byte of that value,
// every other character kSubstitute.
std::string Latin1FromUtf8(const std::string& utf8);

// Latin-1 bytes as UTF-8.
std::string Utf8FromLatin1(const std::string& latin1);

} // namespace vontaro
