/*
 * Checks both outcomes of ParseHotkey: a combination with its modifier bits, key code and name, or
 * a problem text that says why there is none. The accepted texts are also sent back through the
 * parser by their names, so Name and ParseHotkey have to stay in step. The refused texts are
 * compared word for word, so a changed message needs a changed row.
 */
#include "database/Hotkey.h"

#include <gtest/gtest.h>
#include <string>

namespace vontaro {
namespace {

TEST(HotkeyTest, CombinationsAndTheirNames) {
    const struct {
        const char* text;
        // The four flags together make 15, so they are the four lowest bits.
        unsigned modifiers;
        // A letter or digit has the code of its capital ASCII character. Function keys count up
        // from 0x70 for F1: F24 is 0x70 + 23 = 0x87.
        int key; // Windows' key code
        // 0 for a letter or digit.
        int functionKey;
        // The order is Ctrl, Alt, Shift, Win whatever the text's own order, with capitals restored
        // and spaces dropped.
        const char* name;
    } cases[] = {
        {"Ctrl+Alt+V", KeyCombination::kCtrl | KeyCombination::kAlt, 'V', 0, "Ctrl+Alt+V"},
        {"alt + ctrl + v", KeyCombination::kCtrl | KeyCombination::kAlt, 'V', 0, "Ctrl+Alt+V"},
        {"Win+Shift+7", KeyCombination::kShift | KeyCombination::kWin, '7', 0, "Shift+Win+7"},
        {"Ctrl+Alt+Shift+Win+Z", 15, 'Z', 0, "Ctrl+Alt+Shift+Win+Z"},
        {"F12", 0, 0x7B, 12, "F12"},
        {"Shift+f1", KeyCombination::kShift, 0x70, 1, "Shift+F1"},
        {"Ctrl+F24", KeyCombination::kCtrl, 0x87, 24, "Ctrl+F24"},
    };
    for (const auto& c : cases) {
        const HotkeyParse parse = ParseHotkey(c.text);
        // Stops here on failure, because the lines below dereference the hotkey.
        ASSERT_TRUE(parse.hotkey.has_value()) << c.text << ": " << parse.problem;
        EXPECT_EQ(parse.hotkey->modifiers, c.modifiers) << c.text;
        EXPECT_EQ(parse.hotkey->key, c.key) << c.text;
        EXPECT_EQ(parse.hotkey->FunctionKey(), c.functionKey) << c.text;
        EXPECT_EQ(parse.hotkey->Name(), c.name) << c.text;
        EXPECT_EQ(ParseHotkey(parse.hotkey->Name()).hotkey, parse.hotkey) << c.text;
    }
}

TEST(HotkeyTest, TextsThatAreNoCombination) {
    const struct {
        const char* text;
        // An empty last part counts as a missing key, an empty earlier one as an empty part. Parts
        // before the last must be modifiers, which is why "V+Ctrl" is refused for its "V". Shift
        // alone is too little for a letter, though a function key needs no modifier.
        const char* problem;
    } cases[] = {
        {"", "it ends without a key"},
        {"Ctrl+Alt+", "it ends without a key"},
        {"Ctrl++V", "it has an empty part"},
        {"+V", "it has an empty part"},
        {"V", "a letter or digit needs Ctrl, Alt or Win with it"},
        {"Shift+V", "a letter or digit needs Ctrl, Alt or Win with it"},
        {"Ctrl+Ctrl+V", "it names Ctrl twice"},
        {"Control+V", "\"Control\" is none of Ctrl, Alt, Shift and Win"},
        {"V+Ctrl", "\"V\" is none of Ctrl, Alt, Shift and Win"},
        {"Ctrl+Space", "\"Space\" is no letter, digit or F1 to F24"},
        {"Ctrl+F25", "\"F25\" is no letter, digit or F1 to F24"},
        {"Ctrl+F0", "\"F0\" is no letter, digit or F1 to F24"},
        {"Ctrl+F1x", "\"F1x\" is no letter, digit or F1 to F24"},
        {"Ctrl+\xc3\xa9", "\"\xc3\xa9\" is no letter, digit or F1 to F24"},
        {"Ctrl+-", "\"-\" is no letter, digit or F1 to F24"},
    };
    for (const auto& c : cases) {
        const HotkeyParse parse = ParseHotkey(c.text);
        EXPECT_FALSE(parse.hotkey.has_value()) << c.text;
        EXPECT_EQ(parse.problem, c.problem) << c.text;
    }
}

} // namespace
} // namespace vontaro
