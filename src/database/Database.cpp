#include "database/Database.h"

#include "database/ItemReader.h"
#include "database/Warning.h"
#include "platform/Failure.h"
#include "platform/Platform.h"

#include <utility>
#include <vector>

namespace vontaro {
namespace {

// The item store holds slots 1 to 10000; slot 0 and the slot after the last one stay empty,
// so a keyword in the last slot still finds an (empty) value behind it.
constexpr int kDatabaseSlots = 10000;

// The first entry's tag ends the head of the file: "[x]" or any item with "]" fourth, as in
// "[QR]" or "[P2]". No keyword passes this test.
bool EndsSettingsBlock(const Value& item) {
    return (item.Character(1) == "[" && item.Character(3) == "]") || item.Character(4) == "]";
}

bool IsTagItem(const Value& item) {
    return item.Character(1) == "[";
}

// A keyword acts at once with the item after it as its value.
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
        platform.SetButtonFontName(0, v.TextForm());
    } else if (keyword.EqualsText("[FONTSIZE]")) {
        platform.SetWindowFontSize(static_cast<float>(v.IntegerPart()));
        platform.SetButtonFontSize(0, platform.WindowFontSize());
    }
}

// "[B]Word Processor" gives the tag "[B]" and the caption "Word Processor". Without a "]"
// before the last character the whole item is the tag.
ButtonEntry SplitTagItem(const Value& item) {
    const std::string text = item.TextForm();
    std::size_t p = 1;
    while (p < text.size() && text[p - 1] != ']') {
        ++p;
    }
    return {text.substr(0, p), text.substr(p), {}};
}

// Fills slots 1 to n with the n items of the file and returns n.
int ReadItemStore(Platform& platform, const std::string& path, const std::string& name,
                  std::vector<Value>& store) {
    // Slot 0, then the items, then the empty slots after the last one.
    store.assign(1, Value());
    store.reserve(kDatabaseSlots + 3); // address space only: pages are touched as items come
    ItemReader reader;
    reader.Open(platform, path);
    int k = 1;
    for (; !reader.AtEnd(); ++k) {
        if (k > kDatabaseSlots) {
            throw Failure("The database file " + name + " holds more than " +
                          std::to_string(kDatabaseSlots) + " items, more than Vontaro can read.");
        }
        store.push_back(reader.ReadValue());
    }
    reader.Close();
    store.resize(store.size() + 2);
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
    const std::string directory = source.currentPath.TextForm();
    const std::string databaseName = source.databaseName.TextForm();
    if (platform.FindFile(directory + "\\" + databaseName) != databaseName) {
        ShowWarning(platform, "Missing Vontaro.cfg !", source.newLine, "Verify the Vontaro.ini !");
        platform.EndProgram();
    }
    std::vector<Value> item;
    const int n = ReadItemStore(platform, directory + "/" + databaseName, databaseName, item);

    // The settings scan. A value item is itself examined in the next pass, as every item is.
    // A file in which no item ends the block stops at its last item and has no entries.
    int j = 0;
    for (;;) {
        ActOnKeyword(platform, source, item[j], item[j + 1], settings);
        ++j;
        if (j > n || EndsSettingsBlock(item[j])) {
            break;
        }
    }

    // The entry scan: a tag item, then its command unless a comment or the next tag follows.
    for (int e = 1;; ++e) {
        while (j <= n && !IsTagItem(item[j])) {
            ++j;
        }
        if (j > n) {
            break;
        }
        ButtonEntry entry = SplitTagItem(item[j]);
        const Value& next = item[j + 1];
        const std::string first = next.Character(1);
        if (first == ";" || first == " " || first == "[") {
            j += 1;
        } else {
            entry.Command = next.TextForm();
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
