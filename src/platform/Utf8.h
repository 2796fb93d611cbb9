#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vontaro {

struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0; // bytes
};

// The well-formed UTF-8 character at text[at]: no overlong form, no surrogate, nothing past
// U+10FFFF. Empty when the bytes there form none, or at the end of the text.
std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at);

} // namespace vontaro
