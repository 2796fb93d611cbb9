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

std::optional<char> AccessKeyOf(const std::string& caption) {
    const CaptionParts parts = SplitCaption(caption);
    if (parts.key.empty() || parts.key[0] == ' ') {
        return std::nullopt;
    }
    return UpperCase(parts.key[0]);
}

} // namespace vontaro::check
