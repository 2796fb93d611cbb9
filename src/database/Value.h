#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vontaro {

// A dynamically typed value: empty, a number or a text. Every Value starts empty.
// Numbers are doubles; every number the program meets is exact in double precision.
class Value {
public:
    Value() = default;
    Value(double number) : data_(number) {}
    Value(int number) : data_(static_cast<double>(number)) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(const char* text) : data_(std::string(text)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(data_); }
    bool IsNumber() const { return std::holds_alternative<double>(data_); }
    bool IsText() const { return std::holds_alternative<std::string>(data_); }

    // The decimal form of a number (100, -5, 9.75), a text as it stands, "" when empty.
    std::string TextForm() const;
    // Character k of the text form, counted from 1; "" when k lies outside it.
    std::string Character(int k) const;
    int Length() const;

    // The value as a number: empty counts as 0, and a text counts when it is a plain decimal
    // number; any other text throws Failure (a type mismatch).
    double ToNumber() const;
    // Rounded to the nearest whole number, a half to the even one, as a 16-bit signed
    // integer; throws Failure when it does not fit.
    std::int16_t WholeNumber() const;
    // The largest whole number not greater than the value.
    double IntegerPart() const;

    // Equality of two values: numbers compare as numbers, texts exactly (case included),
    // a number never equals a text, empty counts as 0 against a number and as "" against
    // a text.
    friend bool operator==(const Value& a, const Value& b);
    // A value against a text: its text form, compared exactly.
    bool EqualsText(const std::string& text) const;

private:
    std::variant<std::monostate, double, std::string> data_;
};

Value operator+(const Value& a, const Value& b);
Value operator-(const Value& a, const Value& b);
Value operator*(const Value& a, const Value& b);
// The text forms of both, one after the other.
Value Join(const Value& a, const Value& b);

// A plain decimal number: an optional sign, digits, optionally a point and more digits.
// Anything else (exponents, hexadecimal, separators, a bare point) is no number here.
bool ParsePlainDecimal(std::string_view text, double& number);
// The decimal text form of a number.
std::string FormatNumber(double number);
// Whether the number lies in the 16-bit signed range, -32768 to 32767; never NaN.
inline bool InInt16Range(double number) {
    return number >= -32768 && number <= 32767;
}
// Rounds to the nearest whole number, a half to the even one, checked against the 16-bit
// signed range; what names the value in the failure message.
std::int16_t ToInt16(double number, const std::string& what);

} // namespace vontaro
