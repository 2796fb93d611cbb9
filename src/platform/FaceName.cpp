#include "platform/FaceName.h"

#include "platform/Utf8.h"

namespace vontaro {
namespace {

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
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < face.size()) {
        const std::string_view character = CharacterAt(face, at);
        if (units + UnitsOf(character) > kFaceNameUnits) {
            break;
        }
        units += UnitsOf(character);
        at += character.size();
    }
    return std::string(face.substr(0, at));
}

} // namespace vontaro
