/*
 * Writes a list of findings out for a person or for a program, as lines of text or as one JSON
 * object. Both forms take a line above 0 to mean that the finding has a position, and both close
 * with the counts from Summarize. Messages pass through one conversion from ANSI to UTF-8, which
 * the JSON form does inside its string quoting.
 */
#include "check/Report.h"

namespace vontaro::check {
namespace {

std::string Plural(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Converts before it escapes: the conversion drops control characters other than tab, so quote,
// backslash and tab are all that is left to escape here. The text must still be ANSI, since UTF-8
// passed in would be encoded twice.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : Utf8FromAnsi(text)) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string Utf8FromAnsi(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Latin-1 codes equal the Unicode ones, so two bytes are enough: 0xE9 gives 0xC0 | 3 =
        // 0xC3, then 0x80 | 0x29 = 0xA9.
        if (byte >= 0x80) {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        } else if (byte >= 0x20 || c == '\t') {
            out += c;
        }
    }
    return out;
}

std::string TextReport(const std::string& file, const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& finding : findings) {
        out += file;
        if (finding.at.line > 0) {
            out += ':';
            out += std::to_string(finding.at.line);
            out += ':';
            out += std::to_string(finding.at.column);
        }
        out += std::string(": ") + SeverityName(finding.severity) + ": " +
               Utf8FromAnsi(finding.message) + "\n";
    }
    const Summary summary = Summarize(findings);
    return out + Plural(summary.errors, "error") + ", " + Plural(summary.warnings, "warning") +
           "\n";
}

std::string JsonReport(const std::string& file, const std::vector<Finding>& findings) {
    std::string out = "{\"file\": " + JsonString(file) + ", \"findings\": [";
    // Empty before the first finding and a comma from then on, so none trails the last.
    const char* separator = "";
    for (const Finding& finding : findings) {
        const bool placed = finding.at.line > 0;
        out += separator;
        out += "\n  {\"file\": " + JsonString(file) +
               ", \"line\": " + (placed ? std::to_string(finding.at.line) : "null") +
               ", \"column\": " + (placed ? std::to_string(finding.at.column) : "null") +
               ", \"severity\": \"" + SeverityName(finding.severity) +
               "\", \"code\": " + JsonString(finding.code) +
               ", \"message\": " + JsonString(finding.message) + "}";
        separator = ",";
    }
    const Summary summary = Summarize(findings);
    out += std::string(findings.empty() ? "" : "\n") +
           "], \"summary\": {\"errors\": " + std::to_string(summary.errors) +
           ", \"warnings\": " + std::to_string(summary.warnings) +
           ", \"notes\": " + std::to_string(summary.notes) + "}}\n";
    return out;
}

} // namespace vontaro::check
