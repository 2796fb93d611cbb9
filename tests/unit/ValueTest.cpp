/*
 * Pins down the value type that holds database fields: empty, a number or a text. The tests cover
 * its text form, equality, rounding and arithmetic, then the two functions for reading and writing
 * decimals. Conversions that cannot give a number throw Failure, whereas ParsePlainDecimal answers
 * false. The last test switches the locale of the whole process and has to put it back before it
 * ends.
 */
#include "database/Value.h"

#include "platform/Failure.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace vontaro {
namespace {

// A text keeps its spelling, so "007" does not shrink to 7, and a number drops needless decimals,
// so 1500.0 becomes "1500".
TEST(ValueTest, TextFormOfEachKind) {
    const struct {
        Value value;
        const char* text;
    } cases[] = {
        {Value(), ""},          {Value(100.0), "100"}, {Value(-5.0), "-5"},
        {Value(9.75), "9.75"},  {Value(0.5), "0.5"},   {Value(1500.0), "1500"},
        {Value(1e20), "1e+20"}, {Value("007"), "007"}, {Value(""), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.TextForm(), c.text);
    }
}

// "[QR]Reload" has ten characters, so positions 1 to 10 exist; 0 and 11 lie outside and are no
// failure. Numbers are counted on their text form, "120" for 120.0.
TEST(ValueTest, CharactersCountFromOneOnTheTextForm) {
    const Value tag("[QR]Reload");
    EXPECT_EQ(tag.Character(1), "[");
    EXPECT_EQ(tag.Character(4), "]");
    EXPECT_EQ(tag.Character(10), "d");
    EXPECT_EQ(tag.Character(11), "");
    EXPECT_EQ(tag.Character(0), "");
    EXPECT_EQ(Value(120.0).Character(3), "0");
    EXPECT_EQ(Value(120.0).Length(), 3);
    EXPECT_EQ(Value().Length(), 0);
}

// A number never equals a text here, even when both read "5", but an empty value equals the number
// 0. Both orders are tested because the operator must be symmetric.
TEST(ValueTest, EqualityFollowsKinds) {
    const struct {
        Value a;
        Value b;
        bool equal;
    } cases[] = {
        {Value(5.0), Value("5"), false},     {Value(5.0), Value(), false},
        {Value(), Value(0.0), true},         {Value(), Value(), true},
        {Value(), Value(""), true},          {Value(), Value("x"), false},
        {Value("abc"), Value("ABC"), false}, {Value("abc"), Value("abc"), true},
        {Value(2.0), Value(2.0), true},      {Value(2.0), Value(2.5), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.TextForm() << " vs " << c.b.TextForm();
        EXPECT_EQ(c.b == c.a, c.equal) << c.b.TextForm() << " vs " << c.a.TextForm();
    }
}

// Unlike the equality operator, this compares across kinds: 120.0 matches "120". Case still
// counts.
TEST(ValueTest, ComparisonWithATextUsesTheTextFormExactly) {
    EXPECT_TRUE(Value(120.0).EqualsText("120"));
    EXPECT_TRUE(Value().EqualsText(""));
    EXPECT_FALSE(Value().EqualsText("[WINDOWPOSX]"));
    EXPECT_FALSE(Value("[windowposx]").EqualsText("[WINDOWPOSX]"));
}

// Halves go to the even neighbour, so 6.5 gives 6 and 7.5 gives 8. Texts are converted first, and
// blanks around the digits are allowed.
TEST(ValueTest, WholeNumberRoundsHalvesToEvenWithinSixteenBits) {
    const struct {
        Value value;
        int whole;
    } cases[] = {
        {Value(7.5), 8},           {Value(6.5), 6},   {Value(2.5), 2},   {Value(3.5), 4},
        {Value(-2.5), -2},         {Value(2.4), 2},   {Value(), 0},      {Value(32767.0), 32767},
        {Value(-32768.0), -32768}, {Value("12"), 12}, {Value(" 8 "), 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.WholeNumber(), c.whole) << c.value.TextForm();
    }
    // The range is checked after rounding: 32767.5 becomes 32768, one above the largest 16-bit
    // number, and throws.
    for (const Value& outside : {Value(32768.0), Value(-32769.0), Value(32767.5), Value(1e20)}) {
        EXPECT_THROW(outside.WholeNumber(), Failure) << outside.TextForm();
    }
}

// Floor goes towards minus infinity, so -2.5 gives -3, where WholeNumber gives -2.
TEST(ValueTest, IntegerPartIsTheFloor) {
    EXPECT_EQ(Value(9.7).IntegerPart(), 9);
    EXPECT_EQ(Value(10.9).IntegerPart(), 10);
    EXPECT_EQ(Value(-2.5).IntegerPart(), -3);
    EXPECT_EQ(Value().IntegerPart(), 0);
}

// A text of digits takes part as its number, "100" * 15 = 1500, and a word throws. Join works on
// the text forms, so 7.0 is appended as "7".
TEST(ValueTest, ArithmeticCountsEmptyAsZeroAndRejectsWords) {
    EXPECT_EQ((Value() + Value(5.0)).ToNumber(), 5);
    EXPECT_EQ((Value(100.0) * Value(15.0)).ToNumber(), 1500);
    EXPECT_EQ((Value(8.0) - Value()).ToNumber(), 8);
    EXPECT_EQ((Value("100") * Value(15.0)).ToNumber(), 1500);
    EXPECT_THROW(Value("Arial") * Value(15.0), Failure);
    EXPECT_EQ(Join(Value("C:\\APPS"), Value(7.0)).TextForm(), "C:\\APPS7");
}

// A point needs digits on both sides, and exponents, hexadecimal, separators and blanks are
// refused.
TEST(ValueTest, OnlyPlainDecimalsAreNumbers) {
    const struct {
        const char* text;
        bool isNumber;
        double number;
    } cases[] = {
        {"120", true, 120}, {"-5", true, -5},   {"+3", true, 3},     {"1.25", true, 1.25},
        {"007", true, 7},   {"-0", true, 0},    {".5", false, 0},    {"5.", false, 0},
        {"1e3", false, 0},  {"0x10", false, 0}, {"1,000", false, 0}, {"", false, 0},
        {"-", false, 0},    {" 1", false, 0},   {"1 ", false, 0},    {"12abc", false, 0},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a call that reports success without storing a number is noticed.
        double number = -1;
        EXPECT_EQ(ParsePlainDecimal(c.text, number), c.isNumber) << c.text;
        if (c.isNumber) {
            EXPECT_EQ(number, c.number) << c.text;
        }
    }
    double number = 0;
    // 1 followed by 400 zeros is well formed, but a double ends near 1.8e308, so the range
    // decides.
    EXPECT_FALSE(ParsePlainDecimal("1" + std::string(400, '0'), number)) << "beyond a double";
}

// A C runtime whose locale writes decimal commas must not change how numbers are read or
// written: the database always uses a point.
TEST(ValueTest, NumbersIgnoreTheRuntimesLocale) {
    const char* chosen = nullptr;
    // Locale names differ between systems, so the spellings of Unix and Windows are tried until
    // one is accepted.
    for (const char* name : {"de_DE.UTF-8", "de_DE", "German_Germany.1252", "German"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    // An accepted locale may still use a point, which would prove nothing. The C locale is
    // restored first because the skip leaves the test at once.
    if (chosen == nullptr || std::string(std::localeconv()->decimal_point) != ",") {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "this C runtime has no locale with a decimal comma";
    }
    double number = 0;
    const bool point = ParsePlainDecimal("1.25", number);
    // The next call writes to the same variable, so the first result is kept apart.
    const double pointNumber = number;
    const bool comma = ParsePlainDecimal("1,25", number);
    const std::string written = FormatNumber(9.75);
    const std::string large = FormatNumber(1e20);
    // All results are collected before this line and checked after it, so the messages and the
    // tests that follow run under the C locale again.
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(point) << chosen;
    EXPECT_EQ(pointNumber, 1.25) << chosen;
    EXPECT_FALSE(comma) << chosen;
    EXPECT_EQ(written, "9.75") << chosen;
    EXPECT_EQ(large, "1e+20") << chosen;
}

} // namespace
} // namespace vontaro
