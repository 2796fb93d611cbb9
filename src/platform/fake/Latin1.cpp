#include "platform/fake/Latin1.h"

#include "platform/Failure.h"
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
        latin1 += character->codePoint <= 0xFF ? static_cast<char>(character->codePoint) : '?';
        at += character->length;
    }
    return latin1;
}

} // namespace vontaro
