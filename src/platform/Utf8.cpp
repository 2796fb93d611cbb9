#include "platform/Utf8.h"

namespace vontaro {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::string_view CharacterAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return {};
    }
    const auto character = DecodeUtf8(text, at);
    return text.substr(at, character ? character->length : 1);
}

std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return std::nullopt;
    }
    // Plain char may be signed, and a negative value would break the comparisons below.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return Utf8Character{lead, 1};
    }
    // The lead byte gives the length, its own bits of the code point, and the smallest code
    // point of that length: anything below it is an overlong form.
    struct Form {
        unsigned char mask, pattern;
        std::size_t length;
        char32_t smallest;
    };
    static constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x80},
        {0xF0, 0xE0, 3, 0x800},
        {0xF8, 0xF0, 4, 0x10000},
    };
    const Form* form = nullptr;
    for (const Form& candidate : kForms) {
        if ((lead & candidate.mask) == candidate.pattern) {
            form = &candidate;
        }
    }
    // Stray continuation bytes (0x80 to 0xBF) and leads from 0xF8 up match no form.
    if (form == nullptr) {
        return std::nullopt;
    }
    const std::size_t length = form->length;
    char32_t codePoint = lead & static_cast<unsigned char>(~form->mask);
    // Subtracting cannot wrap, since at lies inside the text; a character cut off by the end is
    // refused before its bytes are read.
    if (text.size() - at < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        codePoint = codePoint << 6 | (byte & 0x3Fu);
    }
    // These pass the bit patterns but are still invalid: C0 80 is an overlong 0, ED A0 80 a
    // surrogate, F4 90 80 80 is 0x110000.
    if (codePoint < form->smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8Character{codePoint, length};
}

// The limits are what 7, 11 and 16 payload bits can hold; 0xE9 takes two bytes, C3 A9.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace vontaro
