/*
 * Feeds byte strings to an ItemReader and compares what comes out with tables of expected items.
 * Three helpers drain a fresh reader until AtEnd, differing in the read call they make, so the
 * same input format can be checked for text, for value kind and for source position. The table
 * tests build on the helpers, and the last test opens a file through a fake platform instead of
 * from bytes.
 */
#include "database/ItemReader.h"

#include "fake/FakePlatform.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vontaro {
namespace {

// Empty content is at its end right after OpenBytes, so the loop body does not run and the result
// has no items, not one empty item.
std::vector<std::string> Texts(const std::string& content) {
    ItemReader reader;
    reader.OpenBytes(content);
    std::vector<std::string> items;
    while (!reader.AtEnd()) {
        items.push_back(reader.ReadText());
    }
    return items;
}

// Keeps the Value objects, because ReadText would lose the difference between a number, a text and
// an empty item.
std::vector<Value> Values(const std::string& content) {
    ItemReader reader;
    reader.OpenBytes(content);
    std::vector<Value> items;
    while (!reader.AtEnd()) {
        items.push_back(reader.ReadValue());
    }
    return items;
}

using Items = std::vector<std::string>;

// Line and column both count from 1. The item's own text is dropped here, as ItemSyntax covers it.
std::vector<std::pair<int, int>> Positions(const std::string& content) {
    ItemReader reader;
    reader.OpenBytes(content);
    std::vector<std::pair<int, int>> positions;
    while (!reader.AtEnd()) {
        const SourcePosition at = reader.ReadItem().At();
        positions.emplace_back(at.line, at.column);
    }
    return positions;
}

// In the second case the comma is column 2 and three blanks fill columns 3 to 5, so b starts at 6;
// the tab on the next line counts as one column, which puts c at 2. An empty item has no character
// of its own and takes the place of the separator that ends it: in "a,,b" that is the second
// comma, column 3.
TEST(ItemReaderTest, ItemsKnowWhereTheyStart) {
    using Places = std::vector<std::pair<int, int>>;
    const struct {
        const char* name;
        std::string content;
        Places places;
    } cases[] = {
        {"items of two lines", "[B]A,C:\\A.EXE\r\n[Q]Quit", {{1, 1}, {1, 6}, {2, 1}}},
        {"blanks before an item are not its start", "a,   b\r\n\tc", {{1, 1}, {1, 6}, {2, 2}}},
        {"a quoted item starts at its quote", "x, \"a,b\",y", {{1, 1}, {1, 4}, {1, 10}}},
        {"empty items start at their separator",
         "a,,b\r\n\r\nc",
         {{1, 1}, {1, 3}, {1, 4}, {2, 1}, {3, 1}}},
        {"lone LF and lone CR count as line ends",
         "a\nb\rc\r\nd",
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"line ends inside quotes count", "\"a\r\nb\nc\",d\r\ne", {{1, 1}, {3, 4}, {4, 1}}},
        {"text after a closing quote stays on its line", "\"a\"xy,b", {{1, 1}, {1, 7}}},
        {"a character beyond ASCII counts once",
         "Caf\xC3\xA9,b\r\n\xE5\xB7\xA5,c",
         {{1, 1}, {1, 6}, {2, 1}, {2, 3}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Positions(c.content), c.places) << c.name;
    }
}

// A line end closes an item and does not open another, so a final CR LF adds nothing, while a
// blank line between two others gives one empty item.
TEST(ItemReaderTest, ItemSyntax) {
    const struct {
        const char* name;
        std::string content;
        Items items;
    } cases[] = {
        {"two items",
         "[B]Word Processor,C:\\WORD\\WORD.EXE\r\n",
         {"[B]Word Processor", "C:\\WORD\\WORD.EXE"}},
        {"quoted comma", "\"[B]Notes, daily\",NOTEPAD.EXE\r\n", {"[B]Notes, daily", "NOTEPAD.EXE"}},
        {"unquoted comma", "[B]Notes, daily,NOTEPAD.EXE\r\n", {"[B]Notes", "daily", "NOTEPAD.EXE"}},
        {"leading blanks", "   100\r\n", {"100"}},
        {"empty field", "a,,b\r\n", {"a", "", "b"}},
        {"blank line", "a,b\r\n\r\nc\r\n", {"a", "b", "", "c"}},
        {"line of blanks", "a\r\n   \r\nb", {"a", "", "b"}},
        {"no final line end", "a,b\r\nc,d", {"a", "b", "c", "d"}},
        {"empty file", "", {}},
        {"text stays as written", "007", {"007"}},
        // The choices where the format leaves room.
        {"tabs are blanks", "\ta\t,\tb", {"a", "b"}},
        {"trailing blanks dropped", "[B]Edit  ,x  \r\n", {"[B]Edit", "x"}},
        {"lone LF and lone CR end lines", "a\nb\rc", {"a", "b", "c"}},
        {"comma at a line end gives an empty item", "a,\r\nb", {"a", "", "b"}},
        {"text after a closing quote is discarded", "\"a\"xyz,b", {"a", "b"}},
        {"quote inside an unquoted item", "say \"hi\",b", {"say \"hi\"", "b"}},
        {"quoted item over a line end", "\"a\r\nb\",c", {"a\r\nb", "c"}},
        {"unterminated quote runs to the end", "\"a,b\r\nc", {"a,b\r\nc"}},
        {"blanks inside quotes kept", "\" x \",y", {" x ", "y"}},
        {"empty quotes", "\"\",y", {"", "y"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texts(c.content), c.items) << c.name;
    }
}

// Quoting decides the kind before the content does: 120 is a number and "120" is text. Likewise
// nothing between two commas is empty, but a pair of quotes with nothing inside is text.
TEST(ItemReaderTest, ValueKinds) {
    const auto items = Values("120,\"120\",   100,,-2.5,abc,1e3,\"\"");
    // An assertion that stops the test, since the lines below index up to items[7].
    ASSERT_EQ(items.size(), 8u);
    EXPECT_TRUE(items[0].IsNumber());
    EXPECT_EQ(items[0].ToNumber(), 120);
    EXPECT_TRUE(items[1].IsText());
    EXPECT_EQ(items[1].TextForm(), "120");
    EXPECT_TRUE(items[2].IsNumber());
    EXPECT_EQ(items[2].ToNumber(), 100);
    EXPECT_TRUE(items[3].IsEmpty());
    EXPECT_EQ(items[4].ToNumber(), -2.5);
    EXPECT_TRUE(items[5].IsText());
    // Exponent notation is not taken as a number, although the sign and decimal point of -2.5 are.
    EXPECT_TRUE(items[6].IsText());
    EXPECT_TRUE(items[7].IsText());
}

TEST(ItemReaderTest, ReadsThroughThePlatformAndReportsUnreadableFiles) {
    FakePlatform platform;
    platform.AddFile("C:\\APPS\\Vontaro.cfg", "[B]Calc,calc.exe");
    ItemReader reader;
    // The forward slash is deliberate: the path must still reach the file that was added with
    // backslashes.
    reader.Open(platform, "C:\\APPS/Vontaro.cfg");
    EXPECT_EQ(reader.ReadText(), "[B]Calc");
    EXPECT_EQ(reader.ReadText(), "calc.exe");
    EXPECT_TRUE(reader.AtEnd());
    reader.Close();

    // The same reader is used again after Close. The failure must come from Open itself, before
    // any item is read.
    platform.MakeUnreadable("C:\\APPS\\Vontaro.cfg");
    EXPECT_THROW(reader.Open(platform, "C:\\APPS\\Vontaro.cfg"), Failure);
}

} // namespace
} // namespace vontaro
