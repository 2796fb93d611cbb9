#include "database/FileEncoding.h"

#include "platform/Platform.h"

#include <cstdint>
#include <cstring>

namespace vontaro {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// What the platform can convert: every byte that begins no well-formed character becomes '?',
// and so does every character beyond U+FFFF, which no ANSI code page holds (Windows would make
// two '?' of one).
std::string ConvertibleUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto character = DecodeUtf8(text, at);
        if (character && character->codePoint <= 0xFFFF) {
            result.append(text.substr(at, character->length));
        } else {
            result += '?';
        }
        at += character ? character->length : 1;
    }
    return result;
}

} // namespace

std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return std::nullopt;
    }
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
    if (form == nullptr) {
        return std::nullopt;
    }
    const std::size_t length = form->length;
    char32_t codePoint = lead & static_cast<unsigned char>(~form->mask);
    if (text.size() - at < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        codePoint = codePoint << 6 | (byte & 0x3Fu);
    }
    if (codePoint < form->smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8Character{codePoint, length};
}

FileEncoding DetectFileEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        return FileEncoding::Utf8;
    }
    bool beyondAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        // Item files are mostly ASCII: step over it eight bytes at a time.
        std::uint64_t word = 0;
        if (bytes.size() - at >= sizeof word) {
            std::memcpy(&word, bytes.data() + at, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                at += sizeof word;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const auto character = DecodeUtf8(bytes, at);
        if (!character) {
            return FileEncoding::Ansi;
        }
        beyondAscii = beyondAscii || character->length > 1;
        at += character->length;
    }
    return beyondAscii ? FileEncoding::Utf8 : FileEncoding::Ansi;
}

std::string AnsiFileText(Platform& platform, std::string bytes) {
    if (DetectFileEncoding(bytes) == FileEncoding::Ansi) {
        return bytes;
    }
    std::string_view text = bytes;
    if (text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    return platform.AnsiFromUtf8(ConvertibleUtf8(text));
}

} // namespace vontaro
