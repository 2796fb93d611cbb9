// A font face name as a font holds it: at most 31 UTF-16 units, cut at a whole character.
#include "platform/FaceName.h"

#include <gtest/gtest.h>
#include <string>

namespace vontaro {
namespace {

TEST(FaceNameTest, CutAtTheLastWholeCharacterThatFits) {
    const std::string thirty(30, 'a');
    const struct {
        const char* name;
        std::string face;
        std::string held;
        std::size_t units;
    } cases[] = {
        {"fits", "Tahoma", "Tahoma", 6},
        {"31 units exactly", thirty + "b", thirty + "b", 31},
        {"one too many", thirty + "bc", thirty + "b", 32},
        // "\u00e9" is two bytes and one unit; U+1F600 four bytes and two units.
        {"a letter beyond ASCII counts once", thirty + "\xC3\xA9", thirty + "\xC3\xA9", 31},
        {"a pair of units is not split", thirty + "\xF0\x9F\x98\x80", thirty, 32},
        {"a CJK name", std::string(40, 'x').replace(0, 6, "\xE5\xB7\xA5\xE5\x85\xB7"),
         std::string(40, 'x').replace(0, 6, "\xE5\xB7\xA5\xE5\x85\xB7").substr(0, 6 + 29), 36},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FaceNameAsHeld(c.face), c.held) << c.name;
        EXPECT_EQ(Utf16Units(c.face), c.units) << c.name;
    }
}

} // namespace
} // namespace vontaro
