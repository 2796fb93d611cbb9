#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vontaro {

// A font's face name holds at most 31 UTF-16 units (LOGFONTW's 32 with its terminating zero).
inline constexpr std::size_t kFaceNameUnits = 31;

// How many of a face name's UTF-16 units a font holds: all of them when they fit, else the
// first kFaceNameUnits, less the first half of a surrogate pair that would be split, so that
// the name is cut at a character, never inside one.
template <typename Unit>
std::size_t FaceNameUnitsHeld(std::basic_string_view<Unit> face) {
    if (face.size() <= kFaceNameUnits) {
        return face.size();
    }
    const auto last = static_cast<char32_t>(face[kFaceNameUnits - 1]);
    return last >= 0xD800 && last <= 0xDBFF ? kFaceNameUnits - 1 : kFaceNameUnits;
}

// The same for a UTF-8 name: what a font holds of it, as UTF-8.
std::string FaceNameAsHeld(std::string_view face);

// The name's length in UTF-16 units; a byte that begins no character counts as one.
std::size_t Utf16Units(std::string_view text);

} // namespace vontaro
