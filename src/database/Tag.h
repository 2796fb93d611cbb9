#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vontaro {

// What an entry's tag makes of its button. Tags compare exactly, case included: "[b]" is no
// button tag.
enum class TagKind {
    Quit,         // "[Q]"
    Restart,      // "[QR]": starts Vontaro again on the same database, then ends
    NextPage,     // "[NP]"
    PreviousPage, // "[PP]"
    JumpPage,     // any other tag that begins with "[P": the page its number names
    Button,       // "[B]": starts its command line
    Disabled,     // "[D]": shown greyed, never pressed
    Empty,        // "[E]": an empty place, hidden
    Unknown,      // anything else, the empty tag of an unused entry included: shown, inert
};

TagKind ClassifyTag(std::string_view tag);

// The page number of a JumpPage tag: the decimal number between "[P" and the first "]",
// blanks anywhere ignored, rounded to a whole number (a half to the even one); 0 when no
// number stands there. Throws Failure, coded "page-tag-unclosed" without a "]" and
// "page-number-overflow" beyond the 16-bit range.
std::int16_t TagPageNumber(const std::string& tag);

} // namespace vontaro
