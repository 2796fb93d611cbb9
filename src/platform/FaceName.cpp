#include "platform/FaceName.h"

#include "platform/Utf8.h"

namespace vontaro {
namespace {

// The UTF-16 units of the character: two beyond U+FFFF, whose UTF-8 form has four bytes.
std::size_t UnitsOf(std::string_view character) {
    return character.size() == 4 ? 2 : 1;
}

} // namespace

std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view character = CharacterAt(text, at);
        units += UnitsOf(character);
        at += character.size();
    }
    return units;
}

std::string FaceNameAsHeld(std::string_view face) {
    // The units themselves matter only for whether the cut falls inside a pair.
    std::u16string units;
    for (std::size_t at = 0; at < face.size();) {
        const std::string_view character = CharacterAt(face, at);
        units += UnitsOf(character) == 2 ? u"\xD800\xDC00" : u"x";
        at += character.size();
    }
    const std::size_t held = FaceNameUnitsHeld(std::u16string_view(units));
    std::size_t at = 0;
    for (std::size_t kept = 0; at < face.size();) {
        const std::string_view character = CharacterAt(face, at);
        if (kept + UnitsOf(character) > held) {
            break;
        }
        kept += UnitsOf(character);
        at += character.size();
    }
    return std::string(face.substr(0, at));
}

} // namespace vontaro
