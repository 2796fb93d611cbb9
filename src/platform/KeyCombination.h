#pragma once

#include <string>

namespace vontaro {

// A key combination for the whole desktop: modifier flags and a key code, Windows' own for the
// keys a combination may end with: 'A' to 'Z' and '0' to '9' for letters and digits, 0x70 to
// 0x87 for F1 to F24.
struct KeyCombination {
    static constexpr unsigned kCtrl = 1;
    static constexpr unsigned kAlt = 2;
    static constexpr unsigned kShift = 4;
    static constexpr unsigned kWin = 8;
    static constexpr int kF1 = 0x70;
    static constexpr int kFunctionKeys = 24;

    unsigned modifiers = 0;
    int key = 0;

    // 1 to 24 for F1 to F24; 0 for a letter or a digit.
    int FunctionKey() const { return key >= kF1 && key < kF1 + kFunctionKeys ? key - kF1 + 1 : 0; }
    // Written the way users read it: "Ctrl+Alt+V", modifiers in this order.
    std::string Name() const;
    bool operator==(const KeyCombination&) const = default;
};

} // namespace vontaro
