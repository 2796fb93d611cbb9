#pragma once

#include "database/LoadObserver.h"
#include "database/SettingsBlock.h"
#include "platform/Failure.h"

#include <array>
#include <cstdint>
#include <string>

namespace vontaro {

class System;

// The item store holds slots 1 to 10000; slot 0 and the slot after the last one stay empty,
// so a keyword in the last slot still finds an (empty) value behind it.
inline constexpr int kDatabaseSlots = 10000;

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
