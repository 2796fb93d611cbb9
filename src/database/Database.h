#pragma once

#include "database/Hotkey.h"
#include "database/LoadObserver.h"
#include "database/Value.h"
#include "platform/Failure.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vontaro {

class System;

// A [FONT] item's face and a [FONTSIZE] item's size in points (the integer part of its value).
struct FontFace {
    std::string name;
};
struct FontSize {
    float points = 0;
};
using FontSetting = std::variant<FontFace, FontSize>;

// The item store holds slots 1 to 10000; slot 0 and the slot after the last one stay empty,
// so a keyword in the last slot still finds an (empty) value behind it.
inline constexpr int kDatabaseSlots = 10000;

// The twelve keywords of the settings block, exactly as the loader compares them.
inline constexpr std::array<std::string_view, 12> kSettingKeywords = {
    "[WINDOWPOSX]",   "[WINDOWPOSY]",  "[BUTTONVERTICAL]", "[BUTTONHORIZONTAL]",
    "[NUMBEROFPAGE]", "[BUTTONWIDTH]", "[BUTTONHEIGHT]",   "[BUTTONPOSX]",
    "[BUTTONPOSY]",   "[WINDOWCOLOR]", "[FONT]",           "[FONTSIZE]",
};
// The keywords of what a newer panel offers; each is off when the file does not give it.
inline constexpr std::array<std::string_view, 4> kOptionKeywords = {
    "[BUTTONICONS]",
    "[RELOAD]",
    "[HOTKEY]",
    "[ONTOP]",
};

// Whether the item's text is one of the keywords, the options' included, compared exactly:
// "[windowposx]" is none.
bool IsSettingKeyword(std::string_view text);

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
    // [BUTTONICONS], [RELOAD] and [ONTOP] are 0 or 1; [HOTKEY] a combination or nothing.
    bool ButtonIcons = false;
    bool Reload = false;
    bool OnTop = false;
    std::optional<KeyCombination> SummonKey;
    std::string FileName;
    std::map<std::string, SettingSource, std::less<>> Sources;
};

// A failure that a setting causes, at its value item: "Vontaro.cfg, line 12: the value of
// [WINDOWCOLOR] must be a whole number from 0 to 15; "grey" is not a number." A keyword the
// file does not give is reported without a line.
Failure SettingFailure(const Settings& settings, std::string_view keyword, const std::string& rule,
                       const std::string& problem, std::string code);
// The same for a value that is not a number, with what the keyword's value must be.
Failure NotANumber(const Settings& settings, std::string_view keyword, const Value& value);
// The value of a keyword as a number, or the failure NotANumber gives.
double SettingNumber(const Settings& settings, std::string_view keyword, const Value& value);
// What the value of a keyword must be, in words: "a whole number from 0 to 15".
std::string SettingRule(std::string_view keyword);

struct ButtonEntry {
    std::string Tag;
    std::string Caption;
    std::string Command;
    // Where the tag item and the command item start; the command's is 0 when it has none.
    SourcePosition TagAt;
    SourcePosition CommandAt;
};

// Button entries 1 to 1000; entry i belongs to button i of the panel.
class ButtonTable {
public:
    static constexpr int kEntries = 1000;

    // Throws Failure for an entry outside 1 to 1000.
    ButtonEntry& operator()(int entry);
    const ButtonEntry& operator()(int entry) const;

private:
    std::array<ButtonEntry, kEntries> entries_;
};

// What the loader reads of the start-up's state.
struct DatabaseSource {
    std::string currentPath;
    std::string databaseName;
    std::string newLine;
    std::int16_t screenWidthPixels = 0;
    std::int16_t screenHeightPixels = 0;
};

// Reads the database file of the program directory into the settings and the button table,
// telling the observer what it makes of each item. The caller has made the program directory
// current. A missing file shows its warning and gives false: the start-up ends there. A window
// position off the screen shows its warning and becomes 0.
[[nodiscard]] bool LoadDatabaseFile(System& system, const DatabaseSource& source,
                                    Settings& settings, ButtonTable& buttonTable,
                                    LoadObserver& observer = UnobservedLoad());

} // namespace vontaro
