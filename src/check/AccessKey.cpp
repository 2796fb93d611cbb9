#include "check/AccessKey.h"

#include "platform/UpperCase.h"

namespace vontaro::check {

CaptionParts SplitCaption(const std::string& caption) {
    CaptionParts parts;
    std::string* into = &parts.before;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&' || i + 1 == caption.size()) {
            *into += caption[i];
        } else if (caption[i + 1] == '&') {
            *into += '&';
            ++i;
        } else if (parts.key.empty() && into == &parts.before) {
            parts.key = caption.substr(i + 1, 1);
            into = &parts.after;
            ++i;
        } else {
            ++i;
            *into += caption[i];
        }
    }
    return parts;
}

// The character after the first "&" that is not doubled, as SplitCaption finds it; every
// button of every page is asked, so no parts are made.
std::optional<char> AccessKeyOf(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        if (caption[i + 1] != '&') {
            return caption[i + 1] == ' ' ? std::nullopt
                                         : std::optional<char>(UpperCase(caption[i + 1]));
        }
        ++i;
    }
    return std::nullopt;
}

} // namespace vontaro::check
