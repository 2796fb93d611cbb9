/*
 * Checks how a tag's text is sorted into its kind and how the page number is read out of a jump
 * tag, including the failure codes of numbers that cannot be used.
 */
#include "database/Tag.h"

#include "platform/Failure.h"

#include <gtest/gtest.h>
#include <string>

namespace vontaro {
namespace {

// Fixed tags must match in full, while a jump only needs to begin with "[P". The exact "[PP]"
// therefore has to be recognised before that prefix, or it would become a jump.
TEST(TagTest, EachTagHasOneKind) {
    const struct {
        const char* tag;
        TagKind kind;
    } cases[] = {
        {"[Q]", TagKind::Quit},
        {"[QR]", TagKind::Restart},
        {"[NP]", TagKind::NextPage},
        {"[PP]", TagKind::PreviousPage},
        {"[P2]", TagKind::JumpPage},
        {"[P]", TagKind::JumpPage},
        {"[PPX]", TagKind::JumpPage}, // only "[PP]" itself is the previous page
        {"[P2", TagKind::JumpPage},   // its number fails when pressed
        {"[B]", TagKind::Button},
        {"[D]", TagKind::Disabled},
        {"[E]", TagKind::Empty},
        // Case counts, and so does every character.
        {"[b]", TagKind::Unknown},
        {"[p2]", TagKind::Unknown},
        {"[np]", TagKind::Unknown},
        {"[B] ", TagKind::Unknown},
        {"[NP", TagKind::Unknown},
        {"[X]", TagKind::Unknown},
        {"", TagKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyTag(c.tag), c.kind) << '"' << c.tag << '"';
    }
}

TEST(TagTest, PageNumberFailuresCarryTheirCode) {
    const struct {
        const char* tag;
        const char* code;
    } cases[] = {
        {"[P2", "page-tag-unclosed"},
        {"[P", "page-tag-unclosed"},
        {"[P40000]", "page-number-overflow"},
        {"[P-32769]", "page-number-overflow"},
        {"[P32767.5]", "page-number-overflow"}, // rounds to 32768
        {"[P99999999999999999999999999999999999999]", "page-number-overflow"},
    };
    for (const auto& c : cases) {
        // The line after the call is reached only when no exception came. A Failure is caught and
        // its code compared, so the loop goes on with the next tag.
        try {
            TagPageNumber(c.tag);
            ADD_FAILURE() << c.tag << " gave a number";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Code(), c.code) << c.tag;
        }
    }
    // Both ends of the signed 16-bit range are still accepted, and text after the closing bracket
    // is ignored.
    EXPECT_EQ(TagPageNumber("[P32767]"), 32767);
    EXPECT_EQ(TagPageNumber("[P-32768]x"), -32768);
}

} // namespace
} // namespace vontaro
