#pragma once

#include "check/CheckPlatform.h"

#include <optional>
#include <string>

namespace vontaro::check {

// The program file that Windows would start for a command line: a quoted path, or the shortest
// run of words up to a blank that names an existing file, ".exe" added where the name has no
// extension. Returns the program named and whether it exists; nullopt when it cannot be told.
struct Program {
    std::string path;
    std::optional<bool> exists;
};

Program ProgramOf(const CheckPlatform& platform, const std::string& command);

} // namespace vontaro::check
