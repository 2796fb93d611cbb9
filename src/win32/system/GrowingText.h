#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vontaro::win32 {

// The text of a Win32 call of the GetXxxA(buffer, size) kind, whatever its length. Such a
// call returns the number of characters it wrote, or, when the buffer is too small, the size
// it needs (terminating zero included), or 0 when it fails. fill(buffer, size) makes the
// call; the buffer grows until the text fits, and fits again if it grew meanwhile. Empty when
// the call fails, or asks for no more room than it had.
template <typename Fill>
std::optional<std::string> GrowingText(Fill fill, std::size_t initialSize = 260) {
    std::string text(initialSize, '\0');
    for (;;) {
        const std::size_t length = fill(text.data(), static_cast<std::uint32_t>(text.size()));
        if (length == 0 || length == text.size()) {
            return std::nullopt;
        }
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.assign(length, '\0');
    }
}

} // namespace vontaro::win32
