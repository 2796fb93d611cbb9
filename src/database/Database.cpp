#include "database/Database.h"

#include "database/Hotkey.h"
#include "database/ItemReader.h"
#include "database/ItemStore.h"
#include "database/Warning.h"
#include "platform/Failure.h"
#include "platform/Quoted.h"
#include "platform/System.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vontaro {
namespace {

// The loader tests single characters of the items as they stand in the file. An item that
// reads as a number holds only a sign, digits and a point, and so does its text form, so
// these tests give the same answer on either; only a command is taken as its value's text.
using Item = ItemReader::Item;

// Character k of the item, counted from 1; '\0' beyond its end.
char CharacterOf(const Item& item, std::size_t k) {
    return k >= 1 && k <= item.text.size() ? item.text[k - 1] : '\0';
}

// The first entry's tag ends the head of the file: "[x]" or any item with "]" fourth, as in
// "[QR]" or "[P2]". No keyword passes this test.
bool EndsSettingsBlock(const Item& item) {
    return (CharacterOf(item, 1) == '[' && CharacterOf(item, 3) == ']') ||
           CharacterOf(item, 4) == ']';
}

bool IsTagItem(const Item& item) {
    return CharacterOf(item, 1) == '[';
}

// What a keyword did with the item after it.
enum class KeywordAction {
    None,      // the item was no keyword
    Taken,     // its value was taken
    OffScreen, // a window position the screen cannot hold, warned about and taken as 0
};

bool SwitchOf(const Settings& settings, std::string_view keyword, const Value& v) {
    const double number = SettingNumber(settings, keyword, v);
    if (number != 0 && number != 1) {
        throw SettingFailure(settings, keyword, SettingRule(keyword),
                             FormatNumber(number) + " is neither", "not-a-switch");
    }
    return number == 1;
}

// Takes v as the value of the row's keyword, where the row puts it.
KeywordAction TakeValue(System& system, const DatabaseSource& source, const SettingKeyword& row,
                        const Value& v, Settings& settings) {
    const std::string_view keyword = row.keyword;
    switch (row.taking) {
    case Taking::AsRead:
        settings.*std::get<Value Settings::*>(row.place) = v;
        break;
    case Taking::ScreenX:
    case Taking::ScreenY: {
        Value& position = settings.*std::get<Value Settings::*>(row.place);
        position = v;
        const std::int16_t screenPixels =
            row.taking == Taking::ScreenX ? source.screenWidthPixels : source.screenHeightPixels;
        if (SettingNumber(settings, keyword, position) > screenPixels) {
            ShowWarning(system, "Your Windows is beyond the current screen Size!", source.newLine,
                        "Setting a Default Coordinate of 0.");
            position = 0;
            return KeywordAction::OffScreen;
        }
        break;
    }
    case Taking::ColourIndex: {
        const double number = SettingNumber(settings, keyword, v);
        try {
            settings.*std::get<std::int16_t Settings::*>(row.place) =
                ToInt16(number, "the " + std::string(keyword) + " value");
        } catch (const Failure&) {
            throw SettingFailure(settings, keyword, SettingRule(keyword),
                                 FormatNumber(number) + " is not", "overflow");
        }
        break;
    }
    case Taking::FontFace:
        (settings.*std::get<std::vector<FontSetting> Settings::*>(row.place))
            .emplace_back(FontFace{v.TextForm()});
        break;
    case Taking::FontPoints:
        SettingNumber(settings, keyword, v);
        (settings.*std::get<std::vector<FontSetting> Settings::*>(row.place))
            .emplace_back(FontSize{static_cast<float>(v.IntegerPart())});
        break;
    case Taking::Switch:
        settings.*std::get<bool Settings::*>(row.place) = SwitchOf(settings, keyword, v);
        break;
    case Taking::Combination: {
        std::optional<KeyCombination>& combination =
            settings.*std::get<std::optional<KeyCombination> Settings::*>(row.place);
        const std::string text = v.TextForm();
        if (text.empty()) {
            combination.reset();
            break;
        }
        const HotkeyParse parse = ParseHotkey(text);
        if (!parse.hotkey) {
            throw SettingFailure(settings, keyword, SettingRule(keyword),
                                 "\"" + text + "\" is not one: " + parse.problem, "bad-hotkey");
        }
        combination = parse.hotkey;
        break;
    }
    }
    return KeywordAction::Taken;
}

// A keyword takes the item after it as its value.
KeywordAction ActOnKeyword(System& system, const DatabaseSource& source, const Item& keywordItem,
                           const Item& valueItem, Settings& settings) {
    // A quoted keyword is a keyword too: its value's text is the same.
    const SettingKeyword* row = FindSettingKeyword(keywordItem.text);
    if (row == nullptr) {
        return KeywordAction::None;
    }
    const Value v = valueItem.ToValue();
    settings.Sources.insert_or_assign(
        std::string(row->keyword), SettingSource{keywordItem.At(), valueItem.At(), v.TextForm()});
    return TakeValue(system, source, *row, v, settings);
}

// "[B]Word Processor" gives the tag "[B]" and the caption "Word Processor". Without a "]"
// before the last character the whole item is the tag.
ButtonEntry SplitTagItem(const Item& item) {
    const std::string_view text = item.text;
    std::size_t p = 1;
    while (p < text.size() && text[p - 1] != ']') {
        ++p;
    }
    return {std::string(text.substr(0, p)), std::string(text.substr(p)), {}, item.At(), {}};
}

// Fills slots 1 to n with the n items of the file, telling the observer each, and returns n.
// The items are views of the reader's bytes: the reader must stay open while the store is used.
int ReadItemStore(ItemReader& reader, const std::string& name, ItemStore<Item>& store,
                  LoadObserver& observer) {
    const std::size_t mostItems = reader.Remaining() / 2 + 1;
    store.Reserve(static_cast<int>(std::min<std::size_t>(mostItems, kDatabaseSlots + 1)));
    int k = 1;
    for (; !reader.AtEnd(); ++k) {
        if (k > kDatabaseSlots) {
            const Item extra = reader.ReadItem();
            throw Failure(name, extra.At(),
                          "the file holds more than " + std::to_string(kDatabaseSlots) +
                              " items, more than Vontaro can read; item " + std::to_string(k) +
                              " starts here.",
                          "too-many-items");
        }
        const Item item = reader.ReadItem();
        observer.ItemRead(k, item.text, item.quoted != 0, item.At());
        store.Set(k, item);
    }
    return k - 1;
}

// The two scans of the items in the store, slots 1 to n, telling the observer what they make
// of each item.
struct ItemScan {
    System& system;
    const DatabaseSource& source;
    const ItemStore<Item>& item;
    int n;
    LoadObserver& observer;

    void Note(int k, const ItemNote& note) const {
        if (k >= 1 && k <= n) {
            observer.ItemNoted(k, note);
        }
    }

    // Every item from slot 0 up to the block's end is examined, a value item in the next pass
    // too. Returns the item that ends the block: a file in which none does stops at its last
    // item (and returns n + 1) and has no entries.
    int ScanSettings(Settings& settings) const {
        int j = 0;
        bool value = false; // item j is the value of the keyword before it
        for (;;) {
            const KeywordAction action =
                ActOnKeyword(system, source, item(j), item(j + 1), settings);
            if (action != KeywordAction::None) {
                Note(j, {ItemRole::Keyword});
                Note(j + 1,
                     {ItemRole::Value,
                      action == KeywordAction::OffScreen ? ItemReason::OffScreen : ItemReason::None,
                      0, j});
            } else if (!value) {
                Note(j, {ItemRole::Ignored,
                         IsTagItem(item(j)) ? ItemReason::TagInSettings : ItemReason::NotAKeyword});
            }
            value = action != KeywordAction::None;
            ++j;
            if (j > n || EndsSettingsBlock(item(j))) {
                return j;
            }
        }
    }

    // From item j on: a tag item, then its command unless a comment or the next tag follows.
    void ScanEntries(int j, ButtonTable& buttonTable) const {
        ItemReason skip = ItemReason::Stray;
        for (int e = 1;; ++e) {
            while (j <= n && !IsTagItem(item(j))) {
                Note(j, {ItemRole::Skipped, skip, e - 1});
                skip = ItemReason::Stray;
                ++j;
            }
            if (j > n) {
                return;
            }
            if (e > ButtonTable::kEntries) {
                throw Failure(source.databaseName, item(j).At(),
                              "the file holds more than " + std::to_string(ButtonTable::kEntries) +
                                  " button entries, more than Vontaro can show; entry " +
                                  std::to_string(e) + " starts here.",
                              "too-many-entries");
            }
            Note(j, {ItemRole::Tag, ItemReason::None, e});
            ButtonEntry entry = SplitTagItem(item(j));
            const Item& next = item(j + 1);
            const char first = CharacterOf(next, 1);
            skip = ItemReason::Stray;
            if (first == '[') {
                j += 1;
            } else if (first == ';' || first == ' ') {
                Note(j + 1, {ItemRole::Comment,
                             first == ';' ? ItemReason::Semicolon : ItemReason::Blank, e});
                skip = ItemReason::AfterComment;
                j += 2;
            } else {
                entry.Command = next.ToValue().TextForm();
                entry.CommandAt = next.At();
                Note(j + 1, {ItemRole::Command, ItemReason::None, e});
                j += 2;
            }
            buttonTable(e) = std::move(entry);
        }
    }
};

} // namespace

ButtonEntry& ButtonTable::operator()(int entry) {
    return const_cast<ButtonEntry&>(std::as_const(*this)(entry));
}

const ButtonEntry& ButtonTable::operator()(int entry) const {
    if (entry < 1 || entry > kEntries) {
        throw Failure("Subscript out of range: there is no button entry " + std::to_string(entry) +
                          "; the button table holds entries 1 to " + std::to_string(kEntries) + ".",
                      "no-such-entry");
    }
    return entries_[static_cast<std::size_t>(entry) - 1];
}

LoadObserver& UnobservedLoad() {
    static struct : LoadObserver {
    } none;
    return none;
}

bool LoadDatabaseFile(System& system, const DatabaseSource& source, Settings& settings,
                      ButtonTable& buttonTable, LoadObserver& observer) {
    const std::string& directory = source.currentPath;
    const std::string& databaseName = source.databaseName;
    if (system.FindFile(directory + "\\" + databaseName) != databaseName) {
        ShowWarning(system, "Missing Vontaro.cfg !", source.newLine, "Verify the Vontaro.ini !");
        return false;
    }
    ItemReader reader;
    reader.Open(system, directory + "/" + databaseName);
    ItemStore<Item> items(kDatabaseSlots + 1, databaseName);
    observer.FileOpened(reader.Text());
    const int n = ReadItemStore(reader, databaseName, items, observer);
    settings.FileName = databaseName;
    for (const ItemReader::Irregularity& irregularity : reader.Irregularities()) {
        observer.ItemIrregular(irregularity);
    }
    const ItemScan scan{system, source, items, n, observer};
    const int blockEnd = scan.ScanSettings(settings);
    observer.SettingsBlockEnded(blockEnd <= n ? blockEnd : 0);
    scan.ScanEntries(blockEnd, buttonTable);
    observer.Loaded();
    return true;
}

} // namespace vontaro
