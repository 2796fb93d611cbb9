#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vontaro {

// A font's face name holds at most 31 UTF-16 units (LOGFONTW's 32 with its terminating zero).
inline constexpr std::size_t kFaceNameUnits = 31;

// The face name as a font can hold it: the UTF-8 name cut after its last whole character that
// fits in kFaceNameUnits units, never in the middle of one (a character beyond U+FFFF takes
// two). A name that fits is kept whole.
std::string FaceNameAsHeld(std::string_view face);

// The name's length in UTF-16 units; a byte that begins no character counts as one.
std::size_t Utf16Units(std::string_view text);

} // namespace vontaro
