#pragma once

#include "database/Value.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vontaro {

class Platform;

// A [FONT] item's face and a [FONTSIZE] item's size in points (the integer part of its value).
struct FontFace {
    std::string name;
};
struct FontSize {
    float points = 0;
};
using FontSetting = std::variant<FontFace, FontSize>;

// The settings of the database's head, as read: all but WindowColor hold their item, in the
// file's units. The font items are kept in the file's order, for the panel to apply.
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
};

struct ButtonEntry {
    std::string Tag;
    std::string Caption;
    std::string Command;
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

// Reads the database file of the program directory into the settings and the button table.
// The caller has made the program directory current. A missing file shows its warning and
// ends the program; a window position off the screen shows its warning and becomes 0.
void LoadDatabaseFile(Platform& platform, const DatabaseSource& source, Settings& settings,
                      ButtonTable& buttonTable);

} // namespace vontaro
