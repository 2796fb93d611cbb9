#include "database/Database.h"

#include "database/ItemReader.h"
#include "database/ItemStore.h"
#include "database/Warning.h"
#include "platform/Failure.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vontaro {
namespace {

// The item store holds slots 1 to 10000; slot 0 and the slot after the last one stay empty,
// so a keyword in the last slot still finds an (empty) value behind it.
constexpr int kDatabaseSlots = 10000;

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

// A keyword takes the item after it as its value.
void ActOnKeyword(Platform& platform, const DatabaseSource& source, const Value& keyword,
                  const Value& v, Settings& settings) {
    static const std::pair<const char*, Value Settings::*> kPlainSettings[] = {
        {"[BUTTONVERTICAL]", &Settings::ButtonVertical},
        {"[BUTTONHORIZONTAL]", &Settings::ButtonHorizontal},
        {"[NUMBEROFPAGE]", &Settings::NumberOfPage},
        {"[BUTTONWIDTH]", &Settings::ButtonWidth},
        {"[BUTTONHEIGHT]", &Settings::ButtonHeight},
        {"[BUTTONPOSX]", &Settings::ButtonPosX},
        {"[BUTTONPOSY]", &Settings::ButtonPosY},
    };
    for (const auto& [name, setting] : kPlainSettings) {
        if (keyword.EqualsText(name)) {
            settings.*setting = v;
            return;
        }
    }

    const auto checkPosition = [&](Value& position, std::int16_t screenPixels) {
        position = v;
        if (position.ToNumber() > screenPixels) {
            ShowWarning(platform, "Your Windows is beyond the current screen Size!", source.newLine,
                        "Setting a Default Coordinate of 0.");
            position = 0;
        }
    };
    if (keyword.EqualsText("[WINDOWPOSX]")) {
        checkPosition(settings.WindowPosX, source.screenWidthPixels);
    } else if (keyword.EqualsText("[WINDOWPOSY]")) {
        checkPosition(settings.WindowPosY, source.screenHeightPixels);
    } else if (keyword.EqualsText("[WINDOWCOLOR]")) {
        settings.WindowColor = ToInt16(v.ToNumber(), "the [WINDOWCOLOR] value");
    } else if (keyword.EqualsText("[FONT]")) {
        settings.Fonts.emplace_back(FontFace{v.TextForm()});
    } else if (keyword.EqualsText("[FONTSIZE]")) {
        settings.Fonts.emplace_back(FontSize{static_cast<float>(v.IntegerPart())});
    }
}

// "[B]Word Processor" gives the tag "[B]" and the caption "Word Processor". Without a "]"
// before the last character the whole item is the tag.
ButtonEntry SplitTagItem(const Item& item) {
    const std::string_view text = item.text;
    std::size_t p = 1;
    while (p < text.size() && text[p - 1] != ']') {
        ++p;
    }
    return {std::string(text.substr(0, p)), std::string(text.substr(p)), {}};
}

// Fills slots 1 to n with the n items of the file and returns n. The items are views of the
// reader's bytes: the reader must stay open while the store is used.
int ReadItemStore(ItemReader& reader, const std::string& name, ItemStore<Item>& store) {
    const std::size_t mostItems = reader.Remaining() / 2 + 1;
    store.Reserve(static_cast<int>(std::min<std::size_t>(mostItems, kDatabaseSlots + 1)));
    int k = 1;
    for (; !reader.AtEnd(); ++k) {
        if (k > kDatabaseSlots) {
            throw Failure("The database file " + name + " holds more than " +
                          std::to_string(kDatabaseSlots) + " items, more than Vontaro can read.");
        }
        store.Set(k, reader.ReadItem());
    }
    return k - 1;
}

} // namespace

ButtonEntry& ButtonTable::operator()(int entry) {
    return const_cast<ButtonEntry&>(std::as_const(*this)(entry));
}

const ButtonEntry& ButtonTable::operator()(int entry) const {
    if (entry < 1 || entry > kEntries) {
        throw Failure("Subscript out of range: there is no button entry " + std::to_string(entry) +
                      "; the button table holds entries 1 to " + std::to_string(kEntries) + ".");
    }
    return entries_[static_cast<std::size_t>(entry) - 1];
}

void LoadDatabaseFile(Platform& platform, const DatabaseSource& source, Settings& settings,
                      ButtonTable& buttonTable) {
    const std::string& directory = source.currentPath;
    const std::string& databaseName = source.databaseName;
    if (platform.FindFile(directory + "\\" + databaseName) != databaseName) {
        ShowWarning(platform, "Missing Vontaro.cfg !", source.newLine, "Verify the Vontaro.ini !");
        platform.EndProgram();
    }
    ItemReader reader;
    reader.Open(platform, directory + "/" + databaseName);
    ItemStore<Item> item(kDatabaseSlots + 1, databaseName);
    const int n = ReadItemStore(reader, databaseName, item);

    // The settings scan. A value item is itself examined in the next pass, as every item is.
    // A file in which no item ends the block stops at its last item and has no entries.
    int j = 0;
    for (;;) {
        ActOnKeyword(platform, source, item(j).ToValue(), item(j + 1).ToValue(), settings);
        ++j;
        if (j > n || EndsSettingsBlock(item(j))) {
            break;
        }
    }

    // The entry scan: a tag item, then its command unless a comment or the next tag follows.
    for (int e = 1;; ++e) {
        while (j <= n && !IsTagItem(item(j))) {
            ++j;
        }
        if (j > n) {
            break;
        }
        ButtonEntry entry = SplitTagItem(item(j));
        const Item& next = item(j + 1);
        const char first = CharacterOf(next, 1);
        if (first == ';' || first == ' ' || first == '[') {
            j += 1;
        } else {
            entry.Command = next.ToValue().TextForm();
            j += 2;
        }
        if (e > ButtonTable::kEntries) {
            throw Failure("The database file " + databaseName + " holds more than " +
                          std::to_string(ButtonTable::kEntries) +
                          " button entries, more than Vontaro can show.");
        }
        buttonTable(e) = std::move(entry);
    }
}

} // namespace vontaro
