/*
 * Turns the raw bytes of a file into the program's text, guessing the encoding from the bytes
 * alone. One scan settles it: a byte-order mark decides first, and otherwise the bytes count as
 * UTF-8 only if they are well formed throughout. FileText acts on that result and hands the bytes
 * to the system's conversion, while StrayByteInUtf8 uses the same scan to explain why a file that
 * looks like UTF-8 was taken as Ansi. No state is kept between calls.
 */
#include "database/FileEncoding.h"

#include "platform/Substitute.h"
#include "platform/System.h"
#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>

namespace vontaro {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct Detected {
    FileEncoding encoding = FileEncoding::Ansi;
    // Tells an Ansi result that needs converting from plain ASCII, which FileText returns
    // untouched.
    bool beyondAscii = false;
};

Detected Detect(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return {FileEncoding::Utf16LittleEndian, true};
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return {FileEncoding::Utf16BigEndian, true};
    }
    const bool marked = bytes.starts_with(kUtf8ByteOrderMark);
    bool beyondAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        // Item files are mostly ASCII: step over it eight bytes at a time.
        std::uint64_t word = 0;
        if (bytes.size() - at >= sizeof word) {
            std::memcpy(&word, bytes.data() + at, sizeof word);
            // The mask tests the top bit of all eight bytes at once, so byte order does not
            // matter. A word with such a bit falls through to the single-byte steps, as do the
            // last bytes when fewer than eight remain.
            if ((word & 0x8080808080808080u) == 0) {
                at += sizeof word;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        beyondAscii = true;
        const auto character = DecodeUtf8(bytes, at);
        if (!character) {
            // One malformed sequence makes an unmarked file Ansi, but a marked one stays UTF-8 and
            // WellFormedUtf8 later replaces its bad bytes.
            return {marked ? FileEncoding::Utf8 : FileEncoding::Ansi, true};
        }
        at += character->length;
    }
    return {marked || beyondAscii ? FileEncoding::Utf8 : FileEncoding::Ansi, beyondAscii};
}

// UTF-8 text with every byte that begins no well-formed character made a substitute.
std::string WellFormedUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto character = DecodeUtf8(text, at);
        if (character) {
            result.append(text.substr(at, character->length));
            at += character->length;
        } else {
            result += kSubstitute;
            ++at;
        }
    }
    return result;
}

// UTF-16 (after its byte-order mark) as UTF-8; a lone surrogate and an odd last byte become
// substitutes.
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
        // The bound on at + 3 makes sure the second unit is complete before it is read.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < units.size() && unitAt(at + 2) >= 0xDC00 &&
            unitAt(at + 2) <= 0xDFFF) {
            // For example, D83D DE00 gives 10000 + F400 + 200 = 1F600, all in hexadecimal.
            AppendUtf8(result, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00));
            at += 2;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            result += kSubstitute;
        } else {
            AppendUtf8(result, unit);
        }
    }
    if (at < units.size()) {
        result += kSubstitute;
    }
    return result;
}

} // namespace

FileEncoding DetectFileEncoding(std::string_view bytes) {
    return Detect(bytes).encoding;
}

// Gives the offset of the first malformed byte, but only if a well-formed multi-byte character
// occurs somewhere too. The bytes C3 A9 20 E9 give 3; a lone E9 gives nothing, being ordinary Ansi
// text.
std::optional<std::size_t> StrayByteInUtf8(std::string_view bytes) {
    const Detected detected = Detect(bytes);
    if (detected.encoding != FileEncoding::Ansi || !detected.beyondAscii) {
        return std::nullopt;
    }
    std::optional<std::size_t> stray;
    bool wellFormed = false;
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const auto character = DecodeUtf8(bytes, at);
        if (!character) {
            stray = stray ? stray : at;
            ++at;
            continue;
        }
        wellFormed = true;
        at += character->length;
    }
    return wellFormed ? stray : std::nullopt;
}

std::string FileText(System& system, std::string bytes) {
    const Detected detected = Detect(bytes);
    switch (detected.encoding) {
    case FileEncoding::Ansi:
        if (!detected.beyondAscii) {
            return bytes;
        }
        return system.TextFromLegacyCodePage(bytes);
    case FileEncoding::Utf16LittleEndian:
    case FileEncoding::Utf16BigEndian:
        // Skips the two bytes of the mark, which would otherwise become a character of the text.
        return system.TextFromUtf8(Utf8FromUtf16(
            std::string_view(bytes).substr(2), detected.encoding == FileEncoding::Utf16BigEndian));
    case FileEncoding::Utf8:
        break;
    }
    std::string_view text = bytes;
    if (text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    return system.TextFromUtf8(WellFormedUtf8(text));
}

} // namespace vontaro
