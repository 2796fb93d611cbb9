#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vontaro {

// A key combination that summons the panel: modifiers and one letter, digit or function key.
struct Hotkey {
    static constexpr unsigned kCtrl = 1;
    static constexpr unsigned kAlt = 2;
    static constexpr unsigned kShift = 4;
    static constexpr unsigned kWin = 8;

    unsigned modifiers = 0;
    char character = 0;  // 'A' to 'Z' or '0' to '9'; 0 for a function key
    int functionKey = 0; // 1 to 24 for F1 to F24; 0 for a character

    // Written the way users read it: "Ctrl+Alt+V", modifiers in this order.
    std::string Name() const;
    friend bool operator==(const Hotkey&, const Hotkey&) = default;
};

// Reads "Ctrl+Alt+V", "Shift+Win+F5", "alt + 7": modifiers in any order and letter case, each
// once, then the key. A letter or digit needs Ctrl, Alt or Win, since with Shift or alone it
// would take a key that is typed. Gives the reason in words when the text is no combination.
struct HotkeyParse {
    std::optional<Hotkey> hotkey;
    std::string problem;
};
HotkeyParse ParseHotkey(std::string_view text);

} // namespace vontaro
