#pragma once

#include <optional>
#include <string>

namespace vontaro::check {

// A button caption as Windows shows it: "&" marks the next character as the access key and is
// not shown; "&&" shows one "&".
struct CaptionParts {
    std::string before;
    std::string key; // the underlined character, whole, or empty
    std::string after;
};
CaptionParts SplitCaption(const std::string& caption);

// The access key of a caption, a letter in capitals; nothing when it has none, and nothing for
// a blank, which Windows underlines but no key press of Alt and a blank reaches.
std::optional<std::string> AccessKeyOf(const std::string& caption);

} // namespace vontaro::check
