/*
 * Turns the text of a key combination into modifier flags and a key, or into a phrase saying why
 * it is refused. ParseHotkey cuts the text at its plus signs from left to right: a part with a
 * plus after it must be a modifier, and the part with none after it must be the key. Parts are
 * compared in upper case, while the refusals repeat the text as it was typed. The first problem
 * found ends the parse.
 */
#include "database/Hotkey.h"

#include "platform/Quoted.h"
#include "platform/UpperCase.h"

#include <array>
#include <utility>

namespace vontaro {
namespace {

constexpr std::array<std::pair<const char*, unsigned>, 4> kModifiers = {{
    {"CTRL", KeyCombination::kCtrl},
    {"ALT", KeyCombination::kAlt},
    {"SHIFT", KeyCombination::kShift},
    {"WIN", KeyCombination::kWin},
}};

// Only spaces are taken off; a tab stays in the part, which then matches no name.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// "F1" to "F24" gives 1 to 24, anything else 0.
int FunctionKeyOf(const std::string& upper) {
    // The first digit must not be 0, so F0 and F05 stop here; F25 passes the digit checks and
    // fails on the range at the end.
    if (upper.size() < 2 || upper.size() > 3 || upper[0] != 'F' || upper[1] < '1' ||
        upper[1] > '9') {
        return 0;
    }
    int number = upper[1] - '0';
    if (upper.size() == 3) {
        if (upper[2] < '0' || upper[2] > '9') {
            return 0;
        }
        number = number * 10 + (upper[2] - '0');
    }
    return number <= KeyCombination::kFunctionKeys ? number : 0;
}

HotkeyParse Refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

} // namespace

HotkeyParse ParseHotkey(std::string_view text) {
    KeyCombination hotkey;
    std::string_view rest = text;
    for (;;) {
        const std::size_t plus = rest.find('+');
        const std::string part = UpperCase(std::string(Trimmed(rest.substr(0, plus))));
        // "Ctrl+" leaves nothing behind its last plus, as an empty text does; "Ctrl++V" has its
        // empty part in the middle.
        if (part.empty()) {
            return Refused(plus == std::string_view::npos ? "it ends without a key"
                                                          : "it has an empty part");
        }
        if (plus == std::string_view::npos) {
            // F alone gives 0 and goes on as a letter; F5 gives 5, and so kF1 + 4.
            if (const int function = FunctionKeyOf(part)) {
                hotkey.key = KeyCombination::kF1 + function - 1;
            } else {
                const char c = part[0];
                const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                if (part.size() != 1 || !letterOrDigit) {
                    return Refused(Quoted(Trimmed(rest)) + " is no letter, digit or F1 to F24");
                }
                constexpr unsigned kCommandModifiers =
                    KeyCombination::kCtrl | KeyCombination::kAlt | KeyCombination::kWin;
                // The key comes last, so every modifier is known by now: Shift+V is refused, while
                // a function key does not reach this check and may stand alone.
                if ((hotkey.modifiers & kCommandModifiers) == 0) {
                    return Refused("a letter or digit needs Ctrl, Alt or Win with it");
                }
                hotkey.key = c;
            }
            return {hotkey, {}};
        }
        unsigned modifier = 0;
        for (const auto& [name, flag] : kModifiers) {
            if (part == name) {
                modifier = flag;
            }
        }
        if (modifier == 0) {
            return Refused(Quoted(Trimmed(rest.substr(0, plus))) +
                           " is none of Ctrl, Alt, Shift and Win");
        }
        if ((hotkey.modifiers & modifier) != 0) {
            return Refused("it names " + std::string(Trimmed(rest.substr(0, plus))) + " twice");
        }
        hotkey.modifiers |= modifier;
        rest.remove_prefix(plus + 1);
    }
}

} // namespace vontaro
