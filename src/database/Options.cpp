/*
 * Puts the values of the newer keywords into the settings. ActOnOption picks the member by
 * keyword; SwitchOf reads the 0 or 1 of the switches, and ParseHotkey reads the combination. A
 * refused value throws before anything is assigned, so the setting keeps what it held.
 */
#include "database/Options.h"

#include "database/Hotkey.h"
#include "database/Value.h"

#include <string>

namespace vontaro {
namespace {

bool SwitchOf(const Settings& settings, std::string_view keyword, const Value& v) {
    const double number = SettingNumber(settings, keyword, v);
    // Compared exactly, without rounding: 0.5 and 2 are both refused.
    if (number != 0 && number != 1) {
        throw SettingFailure(settings, keyword, SettingRule(keyword),
                             FormatNumber(number) + " is neither", "not-a-switch");
    }
    return number == 1;
}

} // namespace

void ActOnOption(Settings& settings, std::string_view keyword, const Value& v) {
    if (keyword == "[BUTTONICONS]") {
        settings.ButtonIcons = SwitchOf(settings, keyword, v);
    } else if (keyword == "[RELOAD]") {
        settings.Reload = SwitchOf(settings, keyword, v);
    } else if (keyword == "[ONTOP]") {
        settings.OnTop = SwitchOf(settings, keyword, v);
    } else if (keyword == "[REMEMBERPOSITION]") {
        settings.RememberPosition = SwitchOf(settings, keyword, v);
    } else if (keyword == "[HOTKEY]") {
        const std::string text = v.TextForm();
        // An empty value also removes a combination set earlier. A text of spaces alone is not
        // empty: it goes to the parser and is refused.
        if (text.empty()) {
            settings.SummonKey.reset();
            return;
        }
        const HotkeyParse parse = ParseHotkey(text);
        if (!parse.hotkey) {
            throw SettingFailure(settings, keyword, SettingRule(keyword),
                                 "\"" + text + "\" is not one: " + parse.problem, "bad-hotkey");
        }
        settings.SummonKey = parse.hotkey;
    }
}

} // namespace vontaro
