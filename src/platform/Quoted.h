#pragma once

#include <string>
#include <string_view>

namespace vontaro {

// The text in double quotes: a name or a value set apart in a message, or a program path kept
// whole on a command line, which Windows splits at its first blank unquoted (so
// C:\Program Files\App.exe would start C:\Program.exe).
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

} // namespace vontaro
