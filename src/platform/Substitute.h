#pragma once

#include <string>
#include <string_view>

namespace vontaro {

// The ASCII substitute character stands, in the process code page's text, for a character of a
// file that the code page cannot hold, and for bytes of a file that form no character. A '?' in
// its place would be a wildcard to the program started, and a look-alike would name another
// file: a command line or a path that holds it is handed to no one. Windows never shows it.
inline constexpr char kSubstitute = '\x1A';

inline bool HoldsSubstitute(std::string_view text) {
    return text.find(kSubstitute) != std::string_view::npos;
}

// The text as a window shows it: the characters that the code page has.
inline std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (c != kSubstitute) {
            shown += c;
        }
    }
    return shown;
}

} // namespace vontaro
