#pragma once

#include <string>

namespace vontaro {

class System;

// A foreseen failure: an exclamation box titled "Warning!" that waits for the user. A second
// part stands below the first with an empty line between them (newLine twice).
void ShowWarning(System& system, const std::string& text);
void ShowWarning(System& system, const std::string& first, const std::string& newLine,
                 const std::string& second);

} // namespace vontaro
