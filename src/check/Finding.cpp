/*
 * Puts a check's findings in order, counts them by severity and turns the counts into an exit
 * status. ExitStatus works on the totals from Summarize, which come out the same whether or not
 * the list was sorted first.
 */
#include "check/Finding.h"

#include <algorithm>

namespace vontaro::check {

const char* SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        break;
    }
    return "note";
}

void SortByPosition(std::vector<Finding>& findings) {
    // At one item, an error comes before a warning, and a warning before a note.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        if (a.at.line != b.at.line) {
            return a.at.line < b.at.line;
        }
        // Comparing severities with < relies on the enum's declaration order, Error, Warning,
        // Note; reordering it would change the sort.
        return a.at.column != b.at.column ? a.at.column < b.at.column : a.severity < b.severity;
    });
}

Summary Summarize(const std::vector<Finding>& findings) {
    Summary summary;
    for (const Finding& finding : findings) {
        switch (finding.severity) {
        case Severity::Error:
            ++summary.errors;
            break;
        case Severity::Warning:
            ++summary.warnings;
            break;
        case Severity::Note:
            ++summary.notes;
            break;
        }
    }
    return summary;
}

int ExitStatus(const Summary& summary, bool strict) {
    // With no errors and 2 warnings this gives 1 when strict, otherwise 0.
    return summary.errors > 0 || (strict && summary.warnings > 0) ? 1 : 0;
}

} // namespace vontaro::check
