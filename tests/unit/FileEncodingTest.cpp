/*
 * Pins down how a file's bytes turn into program text. DetectFileEncoding classes the bytes,
 * FileText converts them to the process code page of the platform it is given, and DecodeUtf8
 * takes one character at a byte offset. The first tests call these functions directly with tables
 * of bytes; the later ones go through a whole ProgramRun or an ItemReader, so that the same
 * conversion is seen in settings, captions and items. The platform's utf8CodePage flag decides
 * which of the two expected texts applies. StrayByteInUtf8 is checked by itself and then through
 * the line and column that the reader reports.
 */
#include "database/FileEncoding.h"

#include "Fixture.h"
#include "database/ItemReader.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vontaro::test {
namespace {

// U+FEFF in UTF-8. The rows wrap it in std::string before adding to it, because two character
// arrays cannot be joined with +.
constexpr char kBom[] = "\xEF\xBB\xBF";

// Stands in the expected texts for a character that cannot be decoded or that the target code page
// lacks. It counts per character, not per byte: the four bytes of the emoji give one, the two CJK
// characters give two.
constexpr char kSub[] = "\x1A";

// The fake platform's legacy code page is Latin-1: "\xE9" is e acute there. Its process code
// page is UTF-8, as where Windows honours the manifest, or that legacy one where it does not.
TEST(FileEncodingTest, EveryFileBecomesTextOfTheProcessCodePage) {
    const std::string cjk = "\xE5\xB7\xA5\xE5\x85\xB7"; // two CJK characters
    const std::string emoji = "\xF0\x9F\x98\x80";       // beyond U+FFFF
    const struct {
        const char* name;
        // A std::string with an explicit length where the bytes hold NULs, since a plain literal
        // would end at the first one. The little-endian row, for example, has 14 bytes: 2 of mark
        // and 6 units of 2 bytes.
        std::string bytes;
        // Ansi is also the answer for an empty file and for pure ASCII, where the choice makes no
        // difference to the text.
        FileEncoding encoding;
        std::string utf8;   // the text where the process code page is UTF-8
        std::string legacy; // the text where it is the legacy code page
    } cases[] = {
        {"empty", "", FileEncoding::Ansi, "", ""},
        {"ASCII stays as it is", "[B]Calc,C:\\CALC.EXE\r\n", FileEncoding::Ansi,
         "[B]Calc,C:\\CALC.EXE\r\n", "[B]Calc,C:\\CALC.EXE\r\n"},
        {"ANSI accent, read in the legacy code page", "[B]Caf\xE9", FileEncoding::Ansi,
         "[B]Caf\xC3\xA9", "[B]Caf\xE9"},
        {"UTF-8 accent", "[B]Caf\xC3\xA9 cr\xC3\xA8me", FileEncoding::Utf8,
         "[B]Caf\xC3\xA9 cr\xC3\xA8me", "[B]Caf\xE9 cr\xE8me"},
        {"byte-order mark dropped", std::string(kBom) + "[Path]", FileEncoding::Utf8, "[Path]",
         "[Path]"},
        {"byte-order mark alone", kBom, FileEncoding::Utf8, "", ""},
        {"byte-order mark with an accent", std::string(kBom) + "\xC3\x84rger", FileEncoding::Utf8,
         "\xC3\x84rger", "\xC4rger"},
        {"byte-order mark before ANSI bytes", std::string(kBom) + "Caf\xE9", FileEncoding::Utf8,
         std::string("Caf") + kSub, std::string("Caf") + kSub},
        {"characters beyond the legacy code page", "1 \xE2\x82\xAC " + cjk, FileEncoding::Utf8,
         "1 \xE2\x82\xAC " + cjk, std::string("1 ") + kSub + " " + kSub + kSub},
        {"four-byte character", "a" + emoji + "z", FileEncoding::Utf8, "a" + emoji + "z",
         std::string("a") + kSub + "z"},
        {"byte-order mark inside the text", "a\xEF\xBB\xBF", FileEncoding::Utf8, "a\xEF\xBB\xBF",
         std::string("a") + kSub},
        {"NUL bytes are ASCII", std::string("a\0b", 3), FileEncoding::Ansi, std::string("a\0b", 3),
         std::string("a\0b", 3)},
        // Not well-formed UTF-8, so legacy bytes.
        {"overlong form", "\xC0\xAF", FileEncoding::Ansi, "\xC3\x80\xC2\xAF", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80", FileEncoding::Ansi, "\xC3\xAD\xC2\xA0\xC2\x80",
         "\xED\xA0\x80"},
        {"cut off at the end", "Caf\xC3", FileEncoding::Ansi, "Caf\xC3\x83", "Caf\xC3"},
        {"UTF-8 beside an ANSI accent", "\xC3\xA9 \xE9", FileEncoding::Ansi,
         "\xC3\x83\xC2\xA9 \xC3\xA9", "\xC3\xA9 \xE9"},
        {"stray continuation byte", "a\x80", FileEncoding::Ansi, "a\xC2\x80", "a\x80"},
        // Notepad's "Unicode": UTF-16 with its byte-order mark.
        {"UTF-16 little-endian", std::string("\xFF\xFE[\0B\0]\0\xE9\0\r\0\n\0", 14),
         FileEncoding::Utf16LittleEndian, "[B]\xC3\xA9\r\n", "[B]\xE9\r\n"},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0C\0\xE9", 6), FileEncoding::Utf16BigEndian,
         "C\xC3\xA9", "C\xE9"},
        {"UTF-16 beyond the legacy code page", std::string("\xFF\xFE\xAC\x20\xE5\x5D", 6),
         FileEncoding::Utf16LittleEndian, "\xE2\x82\xAC\xE5\xB7\xA5", std::string(kSub) + kSub},
        {"UTF-16 surrogate pair",
         std::string("\xFF\xFE"
                     "a\0\x3D\xD8\x00\xDE"
                     "z\0",
                     10),
         FileEncoding::Utf16LittleEndian, "a" + emoji + "z", std::string("a") + kSub + "z"},
        {"UTF-16 lone surrogate",
         std::string("\xFF\xFE\x3D\xD8"
                     "z\0",
                     6),
         FileEncoding::Utf16LittleEndian, std::string(kSub) + "z", std::string(kSub) + "z"},
        {"UTF-16 odd last byte",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         FileEncoding::Utf16LittleEndian, std::string("a") + kSub, std::string("a") + kSub},
        {"UTF-16 mark alone", "\xFF\xFE", FileEncoding::Utf16LittleEndian, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectFileEncoding(c.bytes), c.encoding) << c.name;
        // A new FakePlatform has the UTF-8 process code page; the legacy one has to be switched
        // on, as below.
        FakePlatform utf8;
        EXPECT_EQ(FileText(utf8, c.bytes), c.utf8) << c.name;
        FakePlatform legacy;
        legacy.utf8CodePage = false;
        // Bytes classed as Ansi come through unchanged here, even malformed ones such as C0 AF, as
        // source and target are the same code page. UTF-8 and UTF-16 files are the ones that can
        // lose characters.
        EXPECT_EQ(FileText(legacy, c.bytes), c.legacy) << c.name;
    }
}

// The accepted rows sit on the borders of the two-, three- and four-byte forms and on both sides
// of the surrogate gap. The refused ones lie just beyond: C1 BF would give 0x7F, which fits one
// byte, E0 9F BF would give 0x7FF, which fits two, and ED BF BF would give the surrogate 0xDFFF.
TEST(FileEncodingTest, DecodesOnlyWellFormedCharacters) {
    const struct {
        std::string bytes;
        char32_t codePoint;
        std::size_t length; // 0: no character
    } cases[] = {
        {"A", U'A', 1},
        {"\xC2\x80", 0x80, 2},
        {"\xDF\xBF", 0x7FF, 2},
        {"\xE0\xA0\x80", 0x800, 3},
        {"\xED\x9F\xBF", 0xD7FF, 3},
        {"\xEE\x80\x80", 0xE000, 3},
        {"\xEF\xBF\xBF", 0xFFFF, 3},
        {"\xF0\x90\x80\x80", 0x10000, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\xC1\xBF", 0, 0},         // overlong
        {"\xE0\x9F\xBF", 0, 0},     // overlong
        {"\xF0\x8F\xBF\xBF", 0, 0}, // overlong
        {"\xED\xBF\xBF", 0, 0},     // surrogate
        {"\xF8\x88\x80\x80", 0, 0}, // five-byte form
        {"\xFF", 0, 0},
        {"\xC3", 0, 0},
        {"\xE2\x82", 0, 0},
        {"\xC3\x28", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const auto character = DecodeUtf8(c.bytes, 0);
        // Compares presence in both directions, so a refused sequence that decodes fails as surely
        // as a good one that does not.
        ASSERT_EQ(character.has_value(), c.length != 0) << c.bytes;
        if (character) {
            EXPECT_EQ(character->codePoint, c.codePoint) << c.bytes;
            EXPECT_EQ(character->length, c.length) << c.bytes;
        }
    }
    // An offset equal to the text's length is allowed and gives no character.
    EXPECT_FALSE(DecodeUtf8("ab", 2).has_value()) << "at the end";
    // The offset counts bytes. C3 A9 gives 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9", 1)->codePoint, 0xE9u) << "inside the text";
}

TEST(FileEncodingTest, BothFilesAreReadAsWritten) {
    ProgramRun run;
    // Two rows by one column on one page make room for exactly the two entries. The mark stands
    // directly before the first keyword, which would no longer match if the mark stayed in the
    // text.
    run.Database(std::string(kBom) + "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n"
                                     "[NUMBEROFPAGE],1\r\n[B]Caf\xC3\xA9,C:\\X.EXE\r\n"
                                     "[B]\xC3\x84rger\r\n");
    run.Locator(std::string(kBom) + "[Path]\r\nC:\\APPS\\\r\n");
    ASSERT_FALSE(run.Load());
    EXPECT_EQ(run.form.State().ProgramPath, "C:\\APPS\\") << "the mark is no part of [Path]";
    EXPECT_EQ(run.form.State().settings.ButtonVertical.ToNumber(), 2) << "nor of the first keyword";
    // Captions are expected in UTF-8 because the run keeps the fake's default code page.
    EXPECT_EQ(run.platform.Button(1).caption, "Caf\xC3\xA9");
    EXPECT_EQ(run.platform.Button(2).caption, "\xC3\x84rger");
    EXPECT_TRUE(MessageBoxes(run.platform).empty());
}

// An 8-bit file means the characters of the legacy code page, whichever the process has.
TEST(FileEncodingTest, LegacyFilesKeepTheirCharacters) {
    // In Latin-1, E9 is e acute and C4 is A with diaeresis. Neither is followed by a continuation
    // byte, so the file cannot pass for UTF-8.
    const std::string legacy = "[B]Caf\xE9,\"C:\\PROGRA~1\\\xC4RGER.EXE\"\r\n";
    for (const bool utf8CodePage : {true, false}) {
        SCOPED_TRACE(utf8CodePage ? "UTF-8 code page" : "legacy code page");
        FakePlatform platform;
        // Set before Open, the one call that hands the reader its platform.
        platform.utf8CodePage = utf8CodePage;
        platform.AddFile("C:\\A.CFG", legacy);
        ItemReader reader;
        reader.Open(platform, "C:\\A.CFG");
        EXPECT_EQ(reader.ReadText(), utf8CodePage ? "[B]Caf\xC3\xA9" : "[B]Caf\xE9");
        // The second item is the quoted command, returned without its quotes. The line end after
        // it leaves nothing to read, hence AtEnd below.
        EXPECT_EQ(reader.ReadText(),
                  utf8CodePage ? "C:\\PROGRA~1\\\xC3\x84RGER.EXE" : "C:\\PROGRA~1\\\xC4RGER.EXE");
        EXPECT_TRUE(reader.AtEnd());
    }
}

// The one byte that makes a file of UTF-8 read as ANSI, for the checker to name its line.
TEST(FileEncodingTest, StrayByteOfAFileOtherwiseUtf8) {
    const struct {
        const char* name;
        std::string bytes;
        // The byte's offset from the start of the file. In the first row, "[B]Caf" is 6 bytes, the
        // accent 2, the line end 2 and "[B]Th" 5, so the stray byte is at 15. There is none if the
        // file has a byte-order mark, or if it holds no well-formed multi-byte character that
        // would make it look like UTF-8.
        std::optional<std::size_t> stray;
    } cases[] = {
        {"one 8-bit letter among UTF-8", "[B]Caf\xC3\xA9\r\n[B]Th\xE9\r\n", 15},
        {"the first of two", "\xE9\xC3\xA9\xE8", 0},
        {"8-bit letters only", "[B]Caf\xE9\r\n[B]Th\xE9\r\n", std::nullopt},
        {"UTF-8 throughout", "[B]Caf\xC3\xA9\r\n", std::nullopt},
        {"UTF-8 marked as such", "\xEF\xBB\xBF[B]Caf\xC3\xA9\r\n[B]Th\xE9\r\n", std::nullopt},
        {"ASCII", "[B]Cafe\r\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrayByteInUtf8(c.bytes), c.stray) << c.name;
    }
    // The reader tells where it stands, as it counts the items' places.
    FakePlatform platform;
    platform.AddFile("C:\\A.CFG", cases[0].bytes);
    ItemReader reader;
    reader.Open(platform, "C:\\A.CFG");
    // Must stop the test on failure, since the lines below index the first element.
    ASSERT_EQ(reader.Irregularities().size(), 1u);
    EXPECT_EQ(reader.Irregularities()[0].kind, ItemReader::Irregularity::Kind::StrayByte);
    EXPECT_EQ(reader.Irregularities()[0].at.line, 2);
    // Lines and columns count from 1: the second line starts at offset 10, so offset 15 is its
    // sixth column.
    EXPECT_EQ(reader.Irregularities()[0].at.column, 6);
    // The character is reported as converted to the process code page, two bytes here, not as the
    // single byte E9 of the file.
    EXPECT_EQ(reader.Irregularities()[0].text, "\xC3\xA9");
}

} // namespace
} // namespace vontaro::test
