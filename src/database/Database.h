#pragma once

#include "database/Value.h"

#include <array>
#include <cstdint>
#include <string>

namespace vontaro {

class Platform;

// The settings of the database's head. All but WindowColor hold their item as read.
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
    Value currentPath;
    Value databaseName;
    Value newLine;
    std::int16_t screenWidthPixels = 0;
    std::int16_t screenHeightPixels = 0;
};

// Reads the database file of the program directory into the settings and the button table,
// and gives the template button (element 0) and the main window the database's font. The
// caller has made the program directory current. A missing file shows its warning and ends
// the program.
void LoadDatabaseFile(Platform& platform, const DatabaseSource& source, Settings& settings,
                      ButtonTable& buttonTable);

} // namespace vontaro
