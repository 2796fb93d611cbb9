/*
 * Shows a warning as an exclamation box through System; the two-part form joins its parts and
 * calls the one-part form.
 */
#include "database/Warning.h"

#include "platform/System.h"

namespace vontaro {

void ShowWarning(System& system, const std::string& text) {
    system.MessageBox(text, kMessageBoxExclamation, "Warning!");
}

void ShowWarning(System& system, const std::string& first, const std::string& newLine,
                 const std::string& second) {
    ShowWarning(system, first + newLine + newLine + second);
}

} // namespace vontaro
