#pragma once

#include "database/Value.h"
#include "platform/Failure.h"
#include "platform/KeyCombination.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vontaro {

// A [FONT] item's face and a [FONTSIZE] item's size in points (the integer part of its value).
struct FontFace {
    std::string name;
};
struct FontSize {
    float points = 0;
};
using FontSetting = std::variant<FontFace, FontSize>;

// Where a keyword of the settings block took its value: the last occurrence counts.
struct SettingSource {
    SourcePosition keywordAt;
    SourcePosition valueAt;
    std::string valueText;
};

// The settings of the database's head, as read: all but WindowColor hold their item, in the
// file's units. The font items are kept in the file's order, for the panel to apply. The file's
// name and the keywords' places let a setting the program cannot use be reported where it is.
struct Settings {
    Value WindowPosX;
    Value WindowPosY;
    Value ButtonVertical;
    Value ButtonHorizontal;
    Value NumberOfPage;
    Value ButtonWidth;
    Value ButtonHeight;
    Value ButtonPosX;
    Value ButtonPosY;
    std::int16_t WindowColor = 0;
    std::vector<FontSetting> Fonts;
    // What a newer panel offers, each off when the file does not give it.
    bool ButtonIcons = false;
    bool Reload = false;
    bool OnTop = false;
    bool RememberPosition = false;
    std::optional<KeyCombination> SummonKey;
    std::string FileName;
    std::map<std::string, SettingSource, std::less<>> Sources;
};

// How a keyword takes the item after it as its value.
enum class Taking {
    AsRead,      // as it stands: the panel takes it as a number when it lays the panel out
    ScreenX,     // a number of pixels; one beyond the screen's width warns and becomes 0
    ScreenY,     // the same, against the screen's height
    ColourIndex, // a number, held as a 16-bit integer
    FontFace,    // its text, the name of a font, for the template button
    FontPoints,  // a number, whose integer part is a size in points, for the template button
    Switch,      // 0 or 1, an empty value counting as 0
    Combination, // a key combination; an empty value gives none
};

// Where a keyword's value goes in the settings: a member of the type its taking gives.
using SettingPlace =
    std::variant<Value Settings::*, std::int16_t Settings::*, std::vector<FontSetting> Settings::*,
                 bool Settings::*, std::optional<KeyCombination> Settings::*>;

// One keyword of the settings block: its text, exactly as the loader compares it; what its
// value must be, in words; how the value is taken; where it goes.
struct SettingKeyword {
    std::string_view keyword;
    std::string_view rule;
    Taking taking;
    SettingPlace place;
};

// The settings block, one row per keyword: the twelve of the first panels, then those of what a
// newer panel offers.
inline constexpr std::array<SettingKeyword, 17> kSettingsBlock = {{
    {"[WINDOWPOSX]", "a number of pixels from the screen's left edge", Taking::ScreenX,
     &Settings::WindowPosX},
    {"[WINDOWPOSY]", "a number of pixels from the screen's top edge", Taking::ScreenY,
     &Settings::WindowPosY},
    {"[BUTTONVERTICAL]", "a number of buttons per column", Taking::AsRead,
     &Settings::ButtonVertical},
    {"[BUTTONHORIZONTAL]", "a number of columns per page", Taking::AsRead,
     &Settings::ButtonHorizontal},
    {"[NUMBEROFPAGE]", "a number of pages", Taking::AsRead, &Settings::NumberOfPage},
    {"[BUTTONWIDTH]", "a width in pixels", Taking::AsRead, &Settings::ButtonWidth},
    {"[BUTTONHEIGHT]", "a height in pixels", Taking::AsRead, &Settings::ButtonHeight},
    {"[BUTTONPOSX]", "a gap in pixels", Taking::AsRead, &Settings::ButtonPosX},
    {"[BUTTONPOSY]", "a margin in pixels", Taking::AsRead, &Settings::ButtonPosY},
    {"[WINDOWCOLOR]", "a whole number from 0 to 15", Taking::ColourIndex, &Settings::WindowColor},
    {"[FONT]", "the name of a font", Taking::FontFace, &Settings::Fonts},
    {"[FONTSIZE]", "a size in points", Taking::FontPoints, &Settings::Fonts},
    {"[BUTTONICONS]", "0 (no icons) or 1 (icons)", Taking::Switch, &Settings::ButtonIcons},
    {"[RELOAD]", "0 (no reload) or 1 (reload when the file changes)", Taking::Switch,
     &Settings::Reload},
    {"[HOTKEY]",
     "a key combination such as Ctrl+Alt+V: any of Ctrl, Alt, Shift and Win, then a letter, a "
     "digit or F1 to F24",
     Taking::Combination, &Settings::SummonKey},
    {"[ONTOP]", "0 (an ordinary window) or 1 (above ordinary windows)", Taking::Switch,
     &Settings::OnTop},
    {"[REMEMBERPOSITION]", "0 (where the file puts the window) or 1 (where the user last moved it)",
     Taking::Switch, &Settings::RememberPosition},
}};

// The row of the keyword, compared exactly ("[windowposx]" is none), or nothing.
const SettingKeyword* FindSettingKeyword(std::string_view text);
// Whether the item's text is one of the keywords.
inline bool IsSettingKeyword(std::string_view text) {
    return FindSettingKeyword(text) != nullptr;
}
// What the value of a keyword must be, in words: "a whole number from 0 to 15".
std::string SettingRule(std::string_view keyword);

// A failure that a setting causes, at its value item: "Vontaro.cfg, line 12: the value of
// [WINDOWCOLOR] must be a whole number from 0 to 15; "grey" is not a number." A keyword the
// file does not give is reported without a line.
Failure SettingFailure(const Settings& settings, std::string_view keyword, const std::string& rule,
                       const std::string& problem, std::string code);
// The same for a value that is not a number, with what the keyword's value must be.
Failure NotANumber(const Settings& settings, std::string_view keyword, const Value& value);
// The value of a keyword as a number, or the failure NotANumber gives.
double SettingNumber(const Settings& settings, std::string_view keyword, const Value& value);

} // namespace vontaro
