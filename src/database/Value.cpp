/*
 * Converts dynamically typed values between their number and text forms, and computes and compares
 * with them. Arithmetic takes its operands through ToNumber, so an empty value acts as 0 and a
 * quoted number takes part; joining goes through TextForm instead. Parsing is strict about the
 * spelling of a number, and the narrowing to 16 bits is checked in one place, ToInt16.
 */
#include "database/Value.h"

#include "platform/Failure.h"

#include <charconv>
#include <cmath>

namespace vontaro {

// The spelling is checked by hand because from_chars alone would also take forms such as "1e5" or
// ".5". "+3" and "9.75" pass; "5." and ".5" fail for want of digits on one side of the point. On
// false, number keeps its old value.
bool ParsePlainDecimal(std::string_view text, double& number) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    if (i == digitsStart) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        if (i == fractionStart) {
            return false;
        }
    }
    if (i != text.size()) {
        return false;
    }
    // from_chars takes no '+' sign; the characters are validated above.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) {
        return false; // beyond the range of a double: kept as a text
    }
    number = parsed == 0 ? 0.0 : parsed; // no negative zero
    return true;
}

std::string FormatNumber(double number) {
    // Zero lies below the 1e-5 limit and would otherwise come out in exponent form, "0e+00".
    if (number == 0) {
        return "0";
    }
    // Ample room: 17 significant digits with sign, point, leading zeros or exponent take about 24
    // characters.
    char buffer[64];
    // Shortest round-trip digits; plain positional form unless the number is very large or
    // very small, where the exponent form stays readable.
    const double magnitude = std::fabs(number);
    const auto format = magnitude >= 1e15 || magnitude < 1e-5 ? std::chars_format::scientific
                                                              : std::chars_format::fixed;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, format);
    return std::string(buffer, result.ptr);
}

std::int16_t ToInt16(double number, const std::string& what) {
    const double rounded = std::nearbyint(number); // the default mode rounds a half to even
    // The range is tested after rounding: 32767.4 fits, 32767.5 rounds to 32768 and throws, and
    // -32768.5 rounds to the even -32768 and fits. The cast below is defined only for a number
    // that passed.
    if (!InInt16Range(rounded)) {
        throw Failure("Overflow: " + what + " (" + FormatNumber(number) +
                      ") does not fit a whole number from -32768 to 32767.");
    }
    return static_cast<std::int16_t>(rounded);
}

std::string Value::TextForm() const {
    if (const auto* number = std::get_if<double>(&data_)) {
        return FormatNumber(*number);
    }
    if (const auto* text = std::get_if<std::string>(&data_)) {
        return *text;
    }
    return {};
}

std::string Value::Character(int k) const {
    // Texts are indexed in place: the loader asks for single characters of every item.
    if (const auto* text = std::get_if<std::string>(&data_)) {
        // The test for k below 1 has to come first, since a negative k would turn into a huge
        // unsigned index.
        if (k < 1 || static_cast<std::size_t>(k) > text->size()) {
            return {};
        }
        return std::string(1, (*text)[static_cast<std::size_t>(k) - 1]);
    }
    const std::string text = TextForm();
    if (k < 1 || static_cast<std::size_t>(k) > text.size()) {
        return {};
    }
    return text.substr(static_cast<std::size_t>(k) - 1, 1);
}

bool Value::EqualsText(const std::string& text) const {
    if (const auto* own = std::get_if<std::string>(&data_)) {
        return *own == text;
    }
    return TextForm() == text;
}

int Value::Length() const {
    return static_cast<int>(TextForm().size());
}

double Value::ToNumber() const {
    if (const auto* number = std::get_if<double>(&data_)) {
        return *number;
    }
    if (const auto* text = std::get_if<std::string>(&data_)) {
        // A quoted number such as "120" still counts, blanks around it ignored.
        const auto first = text->find_first_not_of(" \t");
        const auto last = text->find_last_not_of(" \t");
        double number = 0;
        // A text that is empty or all blanks has no first character and ends in the failure,
        // unlike an empty Value, which gives 0. Only outer blanks are dropped: " 12 " is 12, but
        // "1 2" throws.
        if (first != std::string::npos &&
            ParsePlainDecimal(text->substr(first, last - first + 1), number)) {
            return number;
        }
        throw Failure("Type mismatch: \"" + *text + "\" is not a number.");
    }
    return 0;
}

std::int16_t Value::WholeNumber() const {
    return ToInt16(ToNumber(), "the value");
}

double Value::IntegerPart() const {
    // Rounds downwards, also below zero: -2.5 gives -3, where WholeNumber gives -2.
    return std::floor(ToNumber());
}

bool operator==(const Value& a, const Value& b) {
    if (a.IsText() || b.IsText()) {
        if (a.IsNumber() || b.IsNumber()) {
            return false;
        }
        return a.TextForm() == b.TextForm();
    }
    // Neither side is a text here, so ToNumber cannot throw.
    return a.ToNumber() == b.ToNumber();
}

// The double result becomes a number Value. A text "2" plus 3 gives 5, whereas Join makes "23" of
// them; a text that is no number throws.
Value operator+(const Value& a, const Value& b) {
    return a.ToNumber() + b.ToNumber();
}
Value operator-(const Value& a, const Value& b) {
    return a.ToNumber() - b.ToNumber();
}
Value operator*(const Value& a, const Value& b) {
    return a.ToNumber() * b.ToNumber();
}

Value Join(const Value& a, const Value& b) {
    return a.TextForm() + b.TextForm();
}

} // namespace vontaro
