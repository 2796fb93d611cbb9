#include "database/Database.h"

#include "database/ItemReader.h"
#include "database/ItemStore.h"
#include "database/Warning.h"
#include "platform/Failure.h"
#include "platform/Platform.h"
#include "platform/Quoted.h"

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

// A keyword takes the item after it as its value. Returns whether the item was a keyword, and
// notes the window positions that the screen cannot hold.
bool ActOnKeyword(Platform& platform, const DatabaseSource& source, const Item& keywordItem,
                  const Item& valueItem, Settings& settings, bool& offScreen) {
    const std::string_view keyword = keywordItem.text;
    // A quoted keyword is a keyword too: its value's text is the same.
    if (std::find(kSettingKeywords.begin(), kSettingKeywords.end(), keyword) ==
        kSettingKeywords.end()) {
        return false;
    }
    const Value v = valueItem.ToValue();
    settings.Sources.insert_or_assign(
        std::string(keyword), SettingSource{keywordItem.At(), valueItem.At(), v.TextForm()});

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
        if (keyword == name) {
            settings.*setting = v;
            return true;
        }
    }

    const auto checkPosition = [&](Value& position, std::int16_t screenPixels) {
        position = v;
        if (SettingNumber(settings, keyword, position) > screenPixels) {
            ShowWarning(platform, "Your Windows is beyond the current screen Size!", source.newLine,
                        "Setting a Default Coordinate of 0.");
            position = 0;
            offScreen = true;
        }
    };
    if (keyword == "[WINDOWPOSX]") {
        checkPosition(settings.WindowPosX, source.screenWidthPixels);
    } else if (keyword == "[WINDOWPOSY]") {
        checkPosition(settings.WindowPosY, source.screenHeightPixels);
    } else if (keyword == "[WINDOWCOLOR]") {
        const double number = SettingNumber(settings, keyword, v);
        try {
            settings.WindowColor = ToInt16(number, "the [WINDOWCOLOR] value");
        } catch (const Failure&) {
            throw SettingFailure(settings, keyword, SettingRule(keyword),
                                 FormatNumber(number) + " is not", "overflow");
        }
    } else if (keyword == "[FONT]") {
        settings.Fonts.emplace_back(FontFace{v.TextForm()});
    } else if (keyword == "[FONTSIZE]") {
        SettingNumber(settings, keyword, v);
        settings.Fonts.emplace_back(FontSize{static_cast<float>(v.IntegerPart())});
    }
    return true;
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

// Fills slots 1 to n with the n items of the file and returns n. The items are views of the
// reader's bytes: the reader must stay open while the store is used.
int ReadItemStore(ItemReader& reader, const std::string& name, ItemStore<Item>& store) {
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
                          "; the button table holds entries 1 to " + std::to_string(kEntries) + ".",
                      "no-such-entry");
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
    settings.FileName = databaseName;
    DatabaseRecord* const record = source.record;
    if (record != nullptr) {
        record->items.clear();
        for (int k = 1; k <= n; ++k) {
            record->items.push_back({std::string(item(k).text), item(k).quoted != 0, item(k).At()});
        }
        record->irregularities.clear();
        for (const ItemReader::Irregularity& noted : reader.Irregularities()) {
            record->irregularities.push_back(
                {noted.kind, noted.item, noted.at, std::string(noted.text)});
        }
    }
    const auto role = [record](int k, ItemRole itemRole, int entry = 0) {
        if (record != nullptr && k >= 1 && k <= static_cast<int>(record->items.size())) {
            record->items[static_cast<std::size_t>(k) - 1].role = itemRole;
            record->items[static_cast<std::size_t>(k) - 1].entry = entry;
        }
    };

    // The settings scan. A value item is itself examined in the next pass, as every item is.
    // A file in which no item ends the block stops at its last item and has no entries.
    int j = 0;
    for (;;) {
        bool offScreen = false;
        if (ActOnKeyword(platform, source, item(j), item(j + 1), settings, offScreen)) {
            role(j, ItemRole::Keyword);
            if (record != nullptr && j + 1 <= n) {
                RecordedItem& value = record->items[static_cast<std::size_t>(j)];
                value.role = ItemRole::Value;
                value.offScreen = offScreen;
            }
        }
        ++j;
        if (j > n || EndsSettingsBlock(item(j))) {
            break;
        }
    }
    if (record != nullptr) {
        record->blockEnded = j <= n;
        record->blockEnd = j <= n ? j : 0;
    }

    // The entry scan: a tag item, then its command unless a comment or the next tag follows.
    for (int e = 1;; ++e) {
        while (j <= n && !IsTagItem(item(j))) {
            if (record == nullptr ||
                record->items[static_cast<std::size_t>(j) - 1].role != ItemRole::Comment) {
                role(j, ItemRole::Skipped, e - 1);
            }
            ++j;
        }
        if (j > n) {
            break;
        }
        if (e > ButtonTable::kEntries) {
            throw Failure(databaseName, item(j).At(),
                          "the file holds more than " + std::to_string(ButtonTable::kEntries) +
                              " button entries, more than Vontaro can show; entry " +
                              std::to_string(e) + " starts here.",
                          "too-many-entries");
        }
        role(j, ItemRole::Tag, e);
        ButtonEntry entry = SplitTagItem(item(j));
        const Item& next = item(j + 1);
        const char first = CharacterOf(next, 1);
        if (first == ';' || first == ' ' || first == '[') {
            if (first != '[') {
                role(j + 1, ItemRole::Comment, e);
            }
            j += 1;
        } else {
            entry.Command = next.ToValue().TextForm();
            entry.CommandAt = next.At();
            role(j + 1, ItemRole::Command, e);
            j += 2;
        }
        buttonTable(e) = std::move(entry);
    }
    if (record != nullptr) {
        record->complete = true;
    }
}

namespace {

struct KeywordRule {
    std::string_view keyword;
    const char* rule;
};

constexpr KeywordRule kKeywordRules[] = {
    {"[WINDOWPOSX]", "a number of pixels from the screen's left edge"},
    {"[WINDOWPOSY]", "a number of pixels from the screen's top edge"},
    {"[BUTTONVERTICAL]", "a number of buttons per column"},
    {"[BUTTONHORIZONTAL]", "a number of columns per page"},
    {"[NUMBEROFPAGE]", "a number of pages"},
    {"[BUTTONWIDTH]", "a width in pixels"},
    {"[BUTTONHEIGHT]", "a height in pixels"},
    {"[BUTTONPOSX]", "a gap in pixels"},
    {"[BUTTONPOSY]", "a margin in pixels"},
    {"[WINDOWCOLOR]", "a whole number from 0 to 15"},
    {"[FONT]", "the name of a font"},
    {"[FONTSIZE]", "a size in points"},
};

} // namespace

std::string SettingRule(std::string_view keyword) {
    for (const KeywordRule& rule : kKeywordRules) {
        if (rule.keyword == keyword) {
            return rule.rule;
        }
    }
    return "a number";
}

Failure SettingFailure(const Settings& settings, std::string_view keyword, const std::string& rule,
                       const std::string& problem, std::string code) {
    const auto found = settings.Sources.find(keyword);
    SourcePosition at;
    if (found != settings.Sources.end()) {
        at = found->second.valueAt.line > 0 ? found->second.valueAt : found->second.keywordAt;
    }
    return Failure(settings.FileName, at,
                   "the value of " + std::string(keyword) + " must be " + rule + "; " + problem +
                       ".",
                   std::move(code));
}

Failure NotANumber(const Settings& settings, std::string_view keyword, const Value& value) {
    return SettingFailure(settings, keyword, SettingRule(keyword),
                          Quoted(value.TextForm()) + " is not a number", "not-a-number");
}

double SettingNumber(const Settings& settings, std::string_view keyword, const Value& value) {
    try {
        return value.ToNumber();
    } catch (const Failure&) {
        throw NotANumber(settings, keyword, value);
    }
}

} // namespace vontaro
