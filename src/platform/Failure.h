#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace vontaro {

// Where an item starts in its file: line and column counted from 1, in bytes; 0 for none.
struct SourcePosition {
    int line = 0;
    int column = 0;
};

// An unforeseen failure: the program cannot go on with what it was given. The message names
// the failure in words a user can act on; the error report shows it and the program ends.
// A failure that a file causes names the file and the line of the item at fault in its
// message and keeps them apart too, with a short stable code, for tools that explain it.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message, std::string code = {})
        : std::runtime_error(message), code_(std::move(code)), detail_(message) {}
    Failure(const std::string& file, SourcePosition at, const std::string& detail, std::string code)
        : std::runtime_error(file + (at.line > 0 ? ", line " + std::to_string(at.line) : "") +
                             ": " + detail),
          code_(std::move(code)), file_(file), at_(at), detail_(detail) {}

    const std::string& Code() const { return code_; }
    // Empty, and a position of 0, for a failure that no file caused.
    const std::string& File() const { return file_; }
    SourcePosition At() const { return at_; }
    // The message without the file and line.
    const std::string& Detail() const { return detail_; }

private:
    std::string code_;
    std::string file_;
    SourcePosition at_;
    std::string detail_;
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
inline Failure TemplateUnloaded() {
    return Failure("Control array element 0 is the template and cannot be unloaded.");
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
