#include "database/Warning.h"

#include "platform/Platform.h"

namespace vontaro {

void ShowWarning(Platform& platform, const std::string& text) {
    platform.MessageBox(text, kMessageBoxExclamation, "Warning!");
}

void ShowWarning(Platform& platform, const std::string& first, const Value& newLine,
                 const std::string& second) {
    ShowWarning(platform, Join(Join(Join(first, newLine), newLine), second).TextForm());
}

} // namespace vontaro
