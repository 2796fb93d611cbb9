#pragma once

#include "platform/Failure.h"

#include <string>
#include <vector>

namespace vontaro::check {

enum class Severity { Error, Warning, Note };

// One finding at an item of the database: a line of 0 when no item is to blame.
struct Finding {
    SourcePosition at;
    Severity severity = Severity::Error;
    std::string code; // stable, such as not-a-number
    std::string message;
    // The one that Vontaro itself reports at its start-up, and then ends: the first such.
    bool stopsStartup = false;
};

const char* SeverityName(Severity severity);

// By position, those without one first; findings at one item by severity, errors first, and
// otherwise in their order.
void SortByPosition(std::vector<Finding>& findings);

struct Summary {
    int errors = 0;
    int warnings = 0;
    int notes = 0;
};
Summary Summarize(const std::vector<Finding>& findings);
// The console program's exit status: 1 with an error, or a warning when strict; 0 otherwise.
int ExitStatus(const Summary& summary, bool strict);

} // namespace vontaro::check
