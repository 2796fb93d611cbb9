#pragma once

#include "database/ItemReader.h"
#include "platform/Failure.h"

#include <string_view>

namespace vontaro {

// What the loader made of an item, for tools that explain a database.
enum class ItemRole {
    Ignored, // an item of the settings block that is no keyword and no value
    Keyword, // a keyword of the settings block
    Value,   // the value of the keyword before it
    Tag,     // the tag item of an entry
    Command, // an entry's command
    Comment, // the item after a tag that gives no command
    Skipped, // any other item of the entry section
};

// Which of the loader's rules gave an item its role, where more than one can.
enum class ItemReason {
    None,
    NotAKeyword,   // Ignored: no keyword of the list, compared exactly
    TagInSettings, // Ignored: begins with "[" as a tag does, yet does not end the block
    OffScreen,     // Value: a window position beyond the screen, replaced by 0
    Semicolon,     // Comment: begins with ";"
    Blank,         // Comment: begins with a blank, so a command line there is lost
    AfterComment,  // Skipped: the item after a comment, where no command is read any more
    Stray,         // Skipped: any other item between entries
};

struct ItemNote {
    ItemRole role = ItemRole::Ignored;
    ItemReason why = ItemReason::None;
    // The entry of a Tag, Command or Comment; for a Skipped item the entry before it, 0 when
    // none is.
    int entry = 0;
    // The keyword item that a Value belongs to.
    int keyword = 0;
};

// The coordinates that the start-up set to 0 because the window's title bar lay on no monitor's
// work area; neither, where 0, 0 lies on none either.
struct PositionMove {
    bool left = false;
    bool top = false;
};

// Told by the loader what it makes of each item as it reads a database. Items are counted
// from 1; a text is valid only during the call. A later note on an item replaces an earlier
// one: a keyword's value may itself be a keyword, and the item that ends the settings block
// may have been the value of the keyword before it.
class LoadObserver {
public:
    // The database file is open, and text is all of it as the reader reads it: every item's
    // text is a view of it. Its items follow, each as it is read, in order, before any is noted.
    virtual void FileOpened(std::string_view) {}
    virtual void ItemRead(int, std::string_view, bool, SourcePosition) {}
    // What the reader noted of an item that the syntax does not foresee, once every item is
    // read.
    virtual void ItemIrregular(const ItemReader::Irregularity&) {}
    virtual void ItemNoted(int, const ItemNote&) {}
    // The item that ended the settings block, or 0 when no item did.
    virtual void SettingsBlockEnded(int) {}
    // The whole file was read without a failure.
    virtual void Loaded() {}
    // After the file: the window's position was warned about and moved.
    virtual void PositionMoved(const PositionMove&) {}

protected:
    ~LoadObserver() = default;
};

// The observer of a load that nobody watches: it is told everything and keeps nothing.
LoadObserver& UnobservedLoad();

} // namespace vontaro
