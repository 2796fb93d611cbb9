/*
 * Finds where the program's name ends and returns the text from the next non-blank on.
 */
#include "win32/system/CommandLine.h"

namespace vontaro::win32 {

std::string ArgumentsAfterProgramName(const std::string& commandLine) {
    constexpr char kBlanks[] = " \t";
    std::size_t end = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        const std::size_t closing = commandLine.find('"', 1);
        end = closing == std::string::npos ? commandLine.size() : closing + 1;
    } else {
        end = commandLine.find_first_of(kBlanks);
    }
    // For a bare unquoted name, end is npos, and a search from there finds nothing, so the result
    // is empty.
    const std::size_t start = commandLine.find_first_not_of(kBlanks, end);
    return start == std::string::npos ? std::string() : commandLine.substr(start);
}

} // namespace vontaro::win32
