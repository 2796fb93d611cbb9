#pragma once

#include <optional>
#include <string_view>

namespace vontaro::check {

// Characters that look like what the syntax knows and are not: the byte-order mark that a file
// joined to the end of another brings along, and the typographic double quotes that word
// processors and web pages put in place of '"', and the no-break space that web pages put in
// place of a blank, which the reader does not skip before an item as it skips a blank.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
inline constexpr std::string_view kTypographicQuotes[] = {"\xE2\x80\x9C", "\xE2\x80\x9D",
                                                          "\xE2\x80\x9E", "\xE2\x80\x9F"};

// Where the first typographic quote of the text stands.
inline std::optional<std::size_t> TypographicQuote(std::string_view text) {
    std::optional<std::size_t> first;
    for (const std::string_view quote : kTypographicQuotes) {
        const std::size_t at = text.find(quote);
        if (at != std::string_view::npos && (!first || at < *first)) {
            first = at;
        }
    }
    return first;
}

inline bool BeginsWithLookAlike(std::string_view text) {
    return text.starts_with(kByteOrderMark) || text.starts_with(kNoBreakSpace) ||
           TypographicQuote(text) == std::size_t{0};
}

} // namespace vontaro::check
