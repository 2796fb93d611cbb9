#pragma once

#include "platform/KeyCombination.h"

#include <optional>
#include <string>
#include <string_view>

namespace vontaro {

// Reads "Ctrl+Alt+V", "Shift+Win+F5", "alt + 7": modifiers in any order and letter case, each
// once, then the key: one letter, digit or function key. A letter or digit needs Ctrl, Alt or
// Win, since with Shift or alone it would take a key that is typed. Gives the reason in words
// when the text is no combination.
struct HotkeyParse {
    std::optional<KeyCombination> hotkey;
    std::string problem;
};
HotkeyParse ParseHotkey(std::string_view text);

} // namespace vontaro
