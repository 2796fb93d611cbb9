#pragma once

#include <string>
#include <vector>

namespace vontaro {

// The program files that Windows tries for a command line, in its order: the path in double
// quotes when the line starts with one; otherwise each run of words up to a blank, and the
// whole line. A name without an extension gets ".exe", as Windows adds it.
std::vector<std::string> ProgramCandidates(const std::string& commandLine);

} // namespace vontaro
