#pragma once

#include "check/Finding.h"

#include <string>
#include <vector>

namespace vontaro::check {

// "FILE:LINE:COLUMN: error: TEXT" per finding ("FILE: error: TEXT" without a position), then
// "N errors, M warnings".
std::string TextReport(const std::string& file, const std::vector<Finding>& findings);
// One JSON object: {"file", "findings": [{file, line, column, severity, code, message}],
// "summary": {errors, warnings, notes}}; a finding without a position has null line and column.
std::string JsonReport(const std::string& file, const std::vector<Finding>& findings);

// The texts are ANSI bytes; JSON and SVG want UTF-8. Bytes from 0x80 on are taken as Latin-1,
// controls other than tab dropped.
std::string Utf8FromAnsi(const std::string& text);

} // namespace vontaro::check
