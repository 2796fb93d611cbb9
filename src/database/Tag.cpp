#include "database/Tag.h"

#include "database/Value.h"
#include "platform/Failure.h"

#include <cstddef>
#include <utility>

namespace vontaro {
namespace {

// A double holds every page number exactly; digits past these only blur the rounding of a
// value that no page has anyway.
constexpr std::size_t kFractionDigits = 30;

// The decimal number the text begins with, blanks anywhere ignored: an optional sign, digits
// and a fraction. A text that does not begin with a number counts as 0.
double LeadingNumber(const std::string& text) {
    std::string compact;
    for (const char c : text) {
        if (c != ' ' && c != '\t') {
            compact += c;
        }
    }
    std::size_t i = 0;
    std::string number;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
        number += compact[i++];
    }
    std::string whole;
    while (i < compact.size() && compact[i] >= '0' && compact[i] <= '9') {
        whole += compact[i++];
    }
    std::string fraction;
    if (i < compact.size() && compact[i] == '.') {
        ++i;
        while (i < compact.size() && compact[i] >= '0' && compact[i] <= '9') {
            if (fraction.size() < kFractionDigits) {
                fraction += compact[i];
            }
            ++i;
        }
    }
    if (whole.empty() && fraction.empty()) {
        return 0;
    }
    number += whole.empty() ? "0" : whole;
    if (!fraction.empty()) {
        number += "." + fraction;
    }
    double value = 0;
    if (!ParsePlainDecimal(number, value)) {
        throw Failure("Overflow: the page number " + text + " is too large.",
                      "page-number-overflow");
    }
    return value;
}

} // namespace

TagKind ClassifyTag(std::string_view tag) {
    static constexpr std::pair<std::string_view, TagKind> kExact[] = {
        {"[Q]", TagKind::Quit},          {"[QR]", TagKind::Restart}, {"[NP]", TagKind::NextPage},
        {"[PP]", TagKind::PreviousPage}, {"[B]", TagKind::Button},   {"[D]", TagKind::Disabled},
        {"[E]", TagKind::Empty},
    };
    for (const auto& [name, kind] : kExact) {
        if (tag == name) {
            return kind;
        }
    }
    // The page tags are the rest of those that begin as "[PP]" does.
    return tag.starts_with("[P") ? TagKind::JumpPage : TagKind::Unknown;
}

std::int16_t TagPageNumber(const std::string& tag) {
    const std::size_t close = tag.find(']', 2);
    if (close == std::string::npos) {
        throw Failure("The page tag " + tag + " has no closing bracket.", "page-tag-unclosed");
    }
    const double number = LeadingNumber(tag.substr(2, close - 2));
    try {
        return ToInt16(number, "the page number");
    } catch (const Failure& failure) {
        throw Failure(failure.what(), "page-number-overflow");
    }
}

} // namespace vontaro
