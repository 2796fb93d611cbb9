#pragma once

#include "check/Finding.h"

#include <string>
#include <string_view>
#include <vector>

namespace vontaro::check {

// "FILE:LINE:COLUMN: error: TEXT" per finding ("FILE: error: TEXT" without a position), the one
// that ends the start-up saying so after its text, then "N errors, M warnings" (and the notes,
// when there are any).
std::string TextReport(const std::string& file, const std::vector<Finding>& findings);
// One JSON object: {"file", "findings": [{file, line, column, severity, code, message,
// stops_startup}], "summary": {errors, warnings, notes}}; a finding without a position has null
// line and column.
std::string JsonReport(const std::string& file, const std::vector<Finding>& findings);

// The checker's texts are UTF-8 already, the file's own characters: what is printed keeps them
// as they are, and drops only controls other than tab (the substitute of a character that the
// file could not give among them) and any byte that begins no well-formed character.
std::string PrintableText(std::string_view text);

} // namespace vontaro::check
