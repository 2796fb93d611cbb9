#pragma once

#include <cctype>
#include <string>

namespace vontaro {

// Letters in capitals, as Windows compares drive letters and file names without regard to case.
inline char UpperCase(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

inline std::string UpperCase(std::string text) {
    for (char& c : text) {
        c = UpperCase(c);
    }
    return text;
}

} // namespace vontaro
