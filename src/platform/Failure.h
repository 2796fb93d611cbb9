#pragma once

#include <stdexcept>
#include <string>

namespace vontaro {

// An unforeseen failure: the program cannot go on with what it was given. The message names
// the failure in words a user can act on; the error report shows it and the program ends.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

// Thrown by platforms that cannot end the process (the fake one) when the program ends.
// Deliberately not derived from std::exception, so that no failure handler catches it.
struct ProgramEnded {
    int exitCode = 0;
};

} // namespace vontaro
