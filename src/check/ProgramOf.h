#pragma once

#include "check/CheckPlatform.h"

#include <optional>
#include <string>

namespace vontaro::check {

// The program file that Windows would start for a command line: the first of its candidates
// (ProgramCandidates.h) that names an existing file. Returns the program named and whether it
// exists; nullopt when it cannot be told.
struct Program {
    std::string path;
    std::optional<bool> exists;
};

Program ProgramOf(const CheckPlatform& platform, const std::string& command);

} // namespace vontaro::check
