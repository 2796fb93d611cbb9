#include "platform/KeyCombination.h"

#include <array>
#include <utility>

namespace vontaro {

std::string KeyCombination::Name() const {
    static constexpr std::array<std::pair<unsigned, const char*>, 4> kModifierNames = {{
        {kCtrl, "Ctrl"},
        {kAlt, "Alt"},
        {kShift, "Shift"},
        {kWin, "Win"},
    }};
    std::string name;
    for (const auto& [flag, modifier] : kModifierNames) {
        if ((modifiers & flag) != 0) {
            name += modifier;
            name += '+';
        }
    }
    if (const int function = FunctionKey()) {
        return name + "F" + std::to_string(function);
    }
    return name + static_cast<char>(key);
}

} // namespace vontaro
