/*
 * Shows warnings in the platform's message box; the two-part form builds a single text and passes
 * it to the other.
 */
#include "database/Warning.h"

#include "platform/Platform.h"

namespace vontaro {

void ShowWarning(Platform& platform, const std::string& text) {
    platform.MessageBox(text, kMessageBoxExclamation, "Warning!");
}

void ShowWarning(Platform& platform, const std::string& first, const std::string& newLine,
                 const std::string& second) {
    ShowWarning(platform, first + newLine + newLine + second);
}

} // namespace vontaro
