#include "database/FileEncoding.h"

#include "Fixture.h"
#include "database/ItemReader.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace vontaro::test {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// The fake platform's ANSI code page is Latin-1: "\xE9" is e acute there.
TEST(FileEncodingTest, UtfEightFilesBecomeAnsiOnce) {
    const struct {
        const char* name;
        std::string bytes;
        FileEncoding encoding;
        std::string ansi;
    } cases[] = {
        {"empty", "", FileEncoding::Ansi, ""},
        {"ASCII stays as it is", "[B]Calc,C:\\CALC.EXE\r\n", FileEncoding::Ansi,
         "[B]Calc,C:\\CALC.EXE\r\n"},
        {"ANSI accent stays as it is", "[B]Caf\xE9", FileEncoding::Ansi, "[B]Caf\xE9"},
        {"UTF-8 accent", "[B]Caf\xC3\xA9 cr\xC3\xA8me", FileEncoding::Utf8, "[B]Caf\xE9 cr\xE8me"},
        {"byte-order mark dropped", std::string(kBom) + "[Path]", FileEncoding::Utf8, "[Path]"},
        {"byte-order mark alone", kBom, FileEncoding::Utf8, ""},
        {"byte-order mark with an accent", std::string(kBom) + "\xC3\x84rger", FileEncoding::Utf8,
         "\xC4rger"},
        {"byte-order mark before ANSI bytes", std::string(kBom) + "Caf\xE9", FileEncoding::Utf8,
         "Caf?"},
        {"a character the code page lacks", "1 \xE2\x82\xAC", FileEncoding::Utf8, "1 ?"},
        {"four-byte character", "a\xF0\x9F\x98\x80z", FileEncoding::Utf8, "a?z"},
        {"byte-order mark inside the text", "a\xEF\xBB\xBF", FileEncoding::Utf8, "a?"},
        {"NUL bytes are ASCII", std::string("a\0b", 3), FileEncoding::Ansi, std::string("a\0b", 3)},
        // Not well-formed, so ANSI as it stands.
        {"overlong form", "\xC0\xAF", FileEncoding::Ansi, "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80", FileEncoding::Ansi, "\xED\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", FileEncoding::Ansi, "\xF4\x90\x80\x80"},
        {"cut off at the end", "Caf\xC3", FileEncoding::Ansi, "Caf\xC3"},
        {"UTF-8 beside an ANSI accent", "\xC3\xA9 \xE9", FileEncoding::Ansi, "\xC3\xA9 \xE9"},
        {"stray continuation byte", "a\x80", FileEncoding::Ansi, "a\x80"},
        // Notepad's "Unicode": UTF-16 with its byte-order mark.
        {"UTF-16 little-endian", std::string("\xFF\xFE[\0B\0]\0\xE9\0\r\0\n\0", 14),
         FileEncoding::Utf16LittleEndian, "[B]\xE9\r\n"},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0C\0\xE9", 6), FileEncoding::Utf16BigEndian,
         "C\xE9"},
        {"UTF-16 beyond the code page", std::string("\xFF\xFE\xAC\x20", 4),
         FileEncoding::Utf16LittleEndian, "?"},
        {"UTF-16 surrogate pair",
         std::string("\xFF\xFE"
                     "a\0\x3D\xD8\x00\xDE"
                     "z\0",
                     10),
         FileEncoding::Utf16LittleEndian, "a?z"},
        {"UTF-16 lone surrogate",
         std::string("\xFF\xFE\x3D\xD8"
                     "z\0",
                     6),
         FileEncoding::Utf16LittleEndian, "?z"},
        {"UTF-16 odd last byte",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         FileEncoding::Utf16LittleEndian, "a?"},
        {"UTF-16 mark alone", "\xFF\xFE", FileEncoding::Utf16LittleEndian, ""},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        EXPECT_EQ(DetectFileEncoding(c.bytes), c.encoding) << c.name;
        EXPECT_EQ(AnsiFileText(platform, c.bytes), c.ansi) << c.name;
    }
}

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
        ASSERT_EQ(character.has_value(), c.length != 0) << c.bytes;
        if (character) {
            EXPECT_EQ(character->codePoint, c.codePoint) << c.bytes;
            EXPECT_EQ(character->length, c.length) << c.bytes;
        }
    }
    EXPECT_FALSE(DecodeUtf8("ab", 2).has_value()) << "at the end";
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9", 1)->codePoint, 0xE9u) << "inside the text";
}

TEST(FileEncodingTest, BothFilesAreReadAsWritten) {
    ProgramRun run;
    run.Database(std::string(kBom) + "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n"
                                     "[NUMBEROFPAGE],1\r\n[B]Caf\xC3\xA9,C:\\X.EXE\r\n"
                                     "[B]\xC3\x84rger\r\n");
    run.Locator(std::string(kBom) + "[Path]\r\nC:\\APPS\\\r\n");
    ASSERT_FALSE(run.Load());
    EXPECT_EQ(run.form.State().ProgramPath, "C:\\APPS\\") << "the mark is no part of [Path]";
    EXPECT_EQ(run.form.State().settings.ButtonVertical.ToNumber(), 2) << "nor of the first keyword";
    EXPECT_EQ(run.platform.Button(1).caption, "Caf\xE9");
    EXPECT_EQ(run.platform.Button(2).caption, "\xC4rger");
    EXPECT_TRUE(run.platform.messageBoxes.empty());
}

TEST(FileEncodingTest, AnsiFilesReadAsBefore) {
    FakePlatform platform;
    const std::string ansi = "[B]Caf\xE9,\"C:\\PROGRA~1\\\xC4RGER.EXE\"\r\n";
    platform.AddFile("C:\\A.CFG", ansi);
    ItemReader reader;
    reader.Open(platform, "C:\\A.CFG");
    EXPECT_EQ(reader.ReadText(), "[B]Caf\xE9");
    EXPECT_EQ(reader.ReadText(), "C:\\PROGRA~1\\\xC4RGER.EXE");
    EXPECT_TRUE(reader.AtEnd());
}

} // namespace
} // namespace vontaro::test
