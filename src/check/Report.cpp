/*
 * Turns a list of findings into one string, either lines for a person or one JSON object. Both
 * reports follow the order of the list and take their closing counts from Summarize. Text that may
 * come from the user's file goes through PrintableText first, so that it can break neither a line
 * of the text report nor a JSON string.
 */
#include "check/Report.h"

#include "platform/Utf8.h"

namespace vontaro::check {
namespace {

std::string Plural(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// PrintableText has already dropped line breaks and the other controls below 0x20 except tab, so
// only the quote, the backslash and the tab are left to escape here.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : PrintableText(text)) {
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

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (byte >= 0x20 || byte == '\t') {
                out += text[at];
            }
            ++at;
            continue;
        }
        const auto character = DecodeUtf8(text, at);
        // Only one byte is skipped, since the next may begin a good character: of the bytes C3 41,
        // C3 is dropped and the A stays.
        if (!character) {
            ++at;
            continue;
        }
        out.append(text.substr(at, character->length));
        at += character->length;
    }
    return out;
}

std::string TextReport(const std::string& file, const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& finding : findings) {
        out += PrintableText(file);
        if (finding.at.line > 0) {
            out += ':';
            out += std::to_string(finding.at.line);
            out += ':';
            out += std::to_string(finding.at.column);
        }
        out += std::string(": ") + SeverityName(finding.severity) + ": " +
               PrintableText(finding.message);
        if (finding.stopsStartup) {
            out += " [Vontaro stops its start-up here, with this error]";
        }
        out += "\n";
    }
    const Summary summary = Summarize(findings);
    out += Plural(summary.errors, "error") + ", " + Plural(summary.warnings, "warning");
    if (summary.notes > 0) {
        out += ", " + Plural(summary.notes, "note");
    }
    return out + "\n";
}

std::string JsonReport(const std::string& file, const std::vector<Finding>& findings) {
    std::string out = "{\"file\": " + JsonString(file) + ", \"findings\": [";
    // Empty before the first finding and a comma afterwards, so no comma trails the last one.
    const char* separator = "";
    for (const Finding& finding : findings) {
        const bool placed = finding.at.line > 0;
        out += separator;
        out += "\n  {\"file\": " + JsonString(file) +
               ", \"line\": " + (placed ? std::to_string(finding.at.line) : "null") +
               ", \"column\": " + (placed ? std::to_string(finding.at.column) : "null") +
               ", \"severity\": \"" + SeverityName(finding.severity) +
               "\", \"code\": " + JsonString(finding.code) +
               ", \"message\": " + JsonString(finding.message) +
               ", \"stops_startup\": " + (finding.stopsStartup ? "true" : "false") + "}";
        separator = ",";
    }
    const Summary summary = Summarize(findings);
    // Without findings the brackets close at once, as "[]"; otherwise the closing one gets its own
    // line.
    out += std::string(findings.empty() ? "" : "\n") +
           "], \"summary\": {\"errors\": " + std::to_string(summary.errors) +
           ", \"warnings\": " + std::to_string(summary.warnings) +
           ", \"notes\": " + std::to_string(summary.notes) + "}}\n";
    return out;
}

} // namespace vontaro::check
