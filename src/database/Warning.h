#pragma once

#include <string>

namespace vontaro {

class Platform;

// A foreseen failure: an exclamation box titled "Warning!" that waits for the user. A second
// part stands below the first with an empty line between them (newLine twice).
void ShowWarning(Platform& platform, const std::string& text);
void ShowWarning(Platform& platform, const std::string& first, const std::string& newLine,
                 const std::string& second);

} // namespace vontaro
