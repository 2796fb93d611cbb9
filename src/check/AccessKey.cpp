#include "check/AccessKey.h"

#include "platform/UpperCase.h"
#include "platform/Utf8.h"

namespace vontaro::check {

CaptionParts SplitCaption(const std::string& caption) {
    CaptionParts parts;
    std::string* into = &parts.before;
    for (std::size_t i = 0; i < caption.size();) {
        if (caption[i] != '&' || i + 1 == caption.size()) {
            *into += caption[i++];
            continue;
        }
        const std::string_view next = CharacterAt(caption, i + 1);
        if (next == "&") {
            *into += '&';
        } else if (parts.key.empty() && into == &parts.before) {
            parts.key = next;
            into = &parts.after;
        } else {
            *into += next;
        }
        i += 1 + next.size();
    }
    return parts;
}

// The character after the first "&" that is not doubled, as SplitCaption finds it; every
// button of every page is asked, so no parts are made.
std::optional<std::string> AccessKeyOf(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        if (caption[i + 1] != '&') {
            return caption[i + 1] == ' ' ? std::nullopt
                                         : std::optional<std::string>(
                                               UpperCase(std::string(CharacterAt(caption, i + 1))));
        }
        ++i;
    }
    return std::nullopt;
}

} // namespace vontaro::check
