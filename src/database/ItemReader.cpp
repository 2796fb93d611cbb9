/*
 * Cuts a file's text, held in one string, into items that are views of that string. Open converts
 * the file and hands it to OpenBytes, which resets the counters; ReadItem then skips blanks, notes
 * the place, takes the item and consumes at most one separator, so that the next call starts right
 * behind it. Between openings the position only moves forward, and the counting of lines and
 * columns relies on that: line ends must be counted before Here is asked for a place behind them.
 * Text that breaks the syntax is recorded as an irregularity and does not stop the reading.
 */
#include "database/ItemReader.h"

#include "database/FileEncoding.h"
#include "platform/System.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vontaro {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Without an early way out, the loop runs over whole words, as fast as memory.
bool IsAscii(std::string_view text) {
    // Collects the bits of all bytes; one byte beyond ASCII leaves its top bit set in one of the
    // eight lanes, which the mask at the end tests. The last few bytes all go into the lowest
    // lane.
    std::uint64_t high = 0;
    std::size_t at = 0;
    for (; text.size() - at >= sizeof high; at += sizeof high) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        high |= word;
    }
    for (; at < text.size(); ++at) {
        high |= static_cast<unsigned char>(text[at]);
    }
    return (high & 0x8080808080808080u) == 0;
}

bool IsCharacterStart(char c) {
    // A UTF-8 continuation byte, 10xxxxxx, belongs to the character before it.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// A line ends at a line feed, and at a carriage return that no line feed follows.
bool EndsLine(std::string_view text, std::size_t p) {
    // In CR LF only the LF counts, so the pair is one line end.
    return text[p] == '\n' || (text[p] == '\r' && (p + 1 >= text.size() || text[p + 1] != '\n'));
}

} // namespace

void ItemReader::Open(System& system, const std::string& path) {
    std::string bytes = system.ReadTextFile(path);
    // Looked up before the bytes are moved away, and recorded only after OpenBytes, which clears
    // the irregularities.
    const std::optional<std::size_t> stray = StrayByteInUtf8(bytes);
    OpenBytes(FileText(system, std::move(bytes)));
    if (stray) {
        // An ANSI text is read in a single-byte code page: its n-th byte is its n-th character.
        std::size_t offset = 0;
        // Steps over as many characters as there are bytes before the stray one: for stray byte 3,
        // characters of 1, 2 and 2 bytes lead to offset 5.
        for (std::size_t n = 0; n < *stray && offset < content_.size(); ++n) {
            offset += std::max<std::size_t>(1, CharacterLength(offset));
        }
        irregularities_.push_back(
            {Irregularity::Kind::StrayByte, 0, PositionOf(offset),
             std::string_view(content_).substr(
                 offset, std::min(CharacterLength(offset), content_.size() - offset))});
    }
}

std::size_t ItemReader::CharacterLength(std::size_t at) const {
    std::size_t length = at < content_.size() ? 1 : 0;
    while (at + length < content_.size() && !IsCharacterStart(content_[at + length])) {
        ++length;
    }
    return length;
}

// Counts from the start of the text and leaves the running counters alone, so a place far ahead of
// the reading can be asked for.
SourcePosition ItemReader::PositionOf(std::size_t offset) const {
    SourcePosition at{1, 1};
    for (std::size_t p = 0; p < offset && p < content_.size(); ++p) {
        if (EndsLine(content_, p)) {
            at = {at.line + 1, 1};
        } else if (IsCharacterStart(content_[p]) && content_[p] != '\r') {
            ++at.column;
        }
    }
    return at;
}

void ItemReader::OpenBytes(std::string content) {
    content_ = std::move(content);
    irregularities_.clear();
    items_ = 0;
    position_ = 0;
    line_ = 1;
    StartLine(0);
    ascii_ = IsAscii(content_);
}

void ItemReader::Close() {
    content_.clear();
    // Clearing alone may keep the memory; views handed out earlier are invalid from here on.
    content_.shrink_to_fit();
    irregularities_.clear();
    items_ = 0;
    position_ = 0;
    line_ = 1;
    StartLine(0);
}

void ItemReader::StartLine(std::size_t at) {
    counted_ = at;
    characters_ = 0;
}

SourcePosition ItemReader::Here() {
    if (ascii_) {
        return {line_, static_cast<int>(position_ - counted_ + 1)};
    }
    // Takes up the count where the last call left it. A position before counted_ would add nothing
    // and give too high a column.
    for (; counted_ < position_; ++counted_) {
        characters_ += IsCharacterStart(content_[counted_]) ? 1 : 0;
    }
    return {line_, characters_ + 1};
}

// The line ends inside a quoted item, which may run over several lines.
void ItemReader::CountLineEnds(std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < to; ++p) {
        if (EndsLine(content_, p)) {
            ++line_;
            StartLine(p + 1);
        }
    }
}

bool ItemReader::AtLineEnd() const {
    return !AtEnd() && (content_[position_] == '\r' || content_[position_] == '\n');
}

void ItemReader::ConsumeLineEnd() {
    // CR LF must go in one step, or its LF would be read as a second line end and give an extra
    // empty item.
    if (content_[position_] == '\r' && position_ + 1 < content_.size() &&
        content_[position_ + 1] == '\n') {
        position_ += 2;
    } else {
        position_ += 1;
    }
    ++line_;
    StartLine(position_);
}

void ItemReader::SkipToSeparator() {
    const char* const data = content_.data();
    const std::size_t size = content_.size();
    std::size_t p = position_;
    while (p < size && data[p] != ',' && data[p] != '\r' && data[p] != '\n') {
        ++p;
    }
    position_ = p;
}

void ItemReader::ConsumeSeparator() {
    // The last item of a file may have no separator behind it.
    if (AtEnd()) {
        return;
    }
    if (content_[position_] == ',') {
        ++position_;
    } else if (AtLineEnd()) {
        ConsumeLineEnd();
    }
}

ItemReader::Item ItemReader::ReadItem() {
    while (!AtEnd() && IsBlank(content_[position_])) {
        ++position_;
    }
    Item item;
    // Counts every call, also one at the end of the file, which gives an empty item and moves
    // nothing; callers stop by asking AtEnd.
    ++items_;
    const SourcePosition here = Here();
    item.line = here.line;
    item.column = static_cast<std::uint32_t>(here.column) & 0x7FFFFFFFu;
    if (AtEnd()) {
        return item;
    }
    // An empty item: "a,,b" gives a, an empty item and b, because each call takes one separator.
    if (content_[position_] == ',' || AtLineEnd()) {
        ConsumeSeparator();
        return item;
    }
    if (content_[position_] == '"') {
        item.quoted = 1;
        const std::size_t start = position_ + 1;
        const std::size_t close = content_.find('"', start);
        const std::size_t end = close == std::string::npos ? content_.size() : close;
        item.text = std::string_view(content_).substr(start, end - start);
        // Must run before the next call of Here, which would otherwise give a place behind a
        // multi-line item the line of its opening quote.
        CountLineEnds(start, end);
        if (close == std::string::npos) {
            irregularities_.push_back({Irregularity::Kind::UnclosedQuote, items_, here, {}});
            position_ = content_.size();
            return item;
        }
        position_ = close + 1;
        while (!AtEnd() && IsBlank(content_[position_])) {
            ++position_;
        }
        // Taken before the skip, so that it names the first dropped character and not the
        // separator.
        const SourcePosition dropped = Here();
        const std::size_t from = position_;
        SkipToSeparator();
        if (position_ > from) {
            std::size_t to = position_;
            // Needs no lower bound: the blanks after the quote are already skipped, so the
            // character at from is not blank. From "abc" xyz , the text dropped is xyz.
            while (IsBlank(content_[to - 1])) {
                --to;
            }
            irregularities_.push_back({Irregularity::Kind::TextAfterQuote, items_, dropped,
                                       std::string_view(content_).substr(from, to - from)});
        }
        ConsumeSeparator();
        return item;
    }
    const std::size_t start = position_;
    SkipToSeparator();
    std::size_t end = position_;
    while (end > start && IsBlank(content_[end - 1])) {
        --end;
    }
    item.text = std::string_view(content_).substr(start, end - start);
    ConsumeSeparator();
    return item;
}

Value ItemReader::Item::ToValue() const {
    // Tested first, so a quoted 12 stays a text and a pair of quotes with nothing between them
    // gives an empty text, not an empty value.
    if (quoted) {
        return Value(std::string(text));
    }
    if (text.empty()) {
        return Value();
    }
    // Most items are words; only a sign or a digit can begin a number.
    const char first = text[0];
    double number = 0;
    // An item such as .5 stays a text, since a point is not among the first characters allowed.
    if ((first == '+' || first == '-' || (first >= '0' && first <= '9')) &&
        ParsePlainDecimal(text, number)) {
        return Value(number);
    }
    return Value(std::string(text));
}

} // namespace vontaro
