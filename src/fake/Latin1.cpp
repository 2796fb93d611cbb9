#include "fake/Latin1.h"

#include "platform/Failure.h"
#include "platform/Substitute.h"
#include "platform/Utf8.h"

namespace vontaro {

std::string Latin1FromUtf8(const std::string& utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto character = DecodeUtf8(utf8, at);
        if (!character) {
            throw Failure("The fake platform was handed text that is not well-formed UTF-8.");
        }
        latin1 +=
            character->codePoint <= 0xFF ? static_cast<char>(character->codePoint) : kSubstitute;
        at += character->length;
    }
    return latin1;
}

std::string Utf8FromLatin1(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size() * 2);
    for (const char c : latin1) {
        AppendUtf8(utf8, static_cast<unsigned char>(c));
    }
    return utf8;
}

} // namespace vontaro
