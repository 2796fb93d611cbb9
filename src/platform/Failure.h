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

// What every platform reports, in the same words, when the logic names a window or a button
// that is not there, or makes one twice.
inline Failure NoSuchElement(int index) {
    return Failure("Control array element " + std::to_string(index) + " does not exist.");
}
inline Failure ElementExists(int index) {
    return Failure("Control array element " + std::to_string(index) + " already exists.");
}
inline Failure ElementOutOfRange(int index, int last) {
    return Failure("Control array element " + std::to_string(index) +
                   " cannot be created: the index must lie between 0 and " + std::to_string(last) +
                   ".");
}
inline Failure AboutLoadedAlready() {
    return Failure("The About window is loaded already.");
}
inline Failure AboutNotLoaded() {
    return Failure("The About window is not loaded.");
}

// Thrown by platforms that cannot end the process (the fake one) when the program ends.
// Deliberately not derived from std::exception, so that no failure handler catches it.
struct ProgramEnded {
    int exitCode = 0;
};

} // namespace vontaro
