#include "database/FileEncoding.h"

#include "platform/Platform.h"
#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>

namespace vontaro {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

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

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// UTF-16 (after its byte-order mark) as UTF-8 of the characters up to U+FFFF, which is all an
// ANSI code page can hold; a surrogate pair, a lone surrogate and an odd last byte become '?'.
std::string Utf8FromUtf16(std::string_view units, bool bigEndian) {
    std::string result;
    result.reserve(units.size());
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(units[at]);
        const auto second = static_cast<unsigned char>(units[at + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::size_t at = 0;
    for (; at + 1 < units.size(); at += 2) {
        const char32_t unit = unitAt(at);
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < units.size() && unitAt(at + 2) >= 0xDC00 &&
            unitAt(at + 2) <= 0xDFFF) {
            at += 2; // one character beyond U+FFFF
            result += '?';
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            result += '?';
        } else {
            AppendUtf8(result, unit);
        }
    }
    if (at < units.size()) {
        result += '?';
    }
    return result;
}

} // namespace

FileEncoding DetectFileEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return FileEncoding::Utf16LittleEndian;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return FileEncoding::Utf16BigEndian;
    }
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
    const FileEncoding encoding = DetectFileEncoding(bytes);
    if (encoding == FileEncoding::Ansi) {
        return bytes;
    }
    if (encoding != FileEncoding::Utf8) {
        return platform.AnsiFromUtf8(Utf8FromUtf16(std::string_view(bytes).substr(2),
                                                   encoding == FileEncoding::Utf16BigEndian));
    }
    std::string_view text = bytes;
    if (text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    return platform.AnsiFromUtf8(ConvertibleUtf8(text));
}

} // namespace vontaro
