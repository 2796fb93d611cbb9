#pragma once

#include <string>

namespace vontaro {

// Letters in capitals, as Windows compares drive letters and file names without regard to case:
// the ASCII letters, whatever locale the C runtime was set to.
inline char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string UpperCase(std::string text) {
    for (char& c : text) {
        c = UpperCase(c);
    }
    return text;
}

} // namespace vontaro
