#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vontaro {

struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0; // bytes
};

// The well-formed UTF-8 character at text[at]: no overlong form, no surrogate, nothing past
// U+10FFFF. Empty when the bytes there form none, or at the end of the text.
std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at);

// The character that starts at text[at], whole: a well-formed one, else its one byte; empty at
// the end of the text. Texts are cut and quoted by characters, so that none is split.
std::string_view CharacterAt(std::string_view text, std::size_t at);

// Appends the UTF-8 form of a code point up to U+10FFFF that is no surrogate.
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace vontaro
