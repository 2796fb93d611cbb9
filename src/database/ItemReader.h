#pragma once

#include "database/Value.h"
#include "platform/Failure.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vontaro {

class System;

// Reads an item file (the locator file and the database file) one item at a time.
//
// The syntax, with the choices this reader makes where the format leaves room:
// - Items are separated by commas and line ends. A line end is CR LF, a lone CR or a lone
//   LF, so files saved by any editor read alike.
// - Blanks (spaces and tabs) in front of an item are skipped; blanks at the end of an
//   unquoted item are dropped too; blanks inside an item belong to it.
// - A quoted item runs from its double quote to the next one, commas and line ends
//   included; an unterminated quote runs to the end of the file. Characters between the
//   closing quote and the next comma or line end are discarded. Both are noted as
//   irregularities.
// - In an unquoted item a double quote is an ordinary character.
// - A comma at the end of a line ends its item; the line end after it then gives one
//   more empty item, as an empty field between two separators does.
// - The file is 8-bit text in the system's legacy ANSI code page, UTF-8 or UTF-16, which Open
//   converts to the process code page first (see FileEncoding.h); items have no length limit
//   beyond the file's size.
// The whole file is read into memory at Open and scanned once; the reader never looks
// past the end of it. Each item carries where it starts: its line and its column, both from
// 1; for a quoted item, its opening quote; for an empty one, its separator (or the end of the
// file). Lines count CR LF, a lone CR and a lone LF as one line end each, also inside a
// quoted item. Columns count characters of the UTF-8 text that the process code page makes of
// every file where Windows honours the manifest (every byte of a single-byte legacy code page
// is one character there too); the checker, the only reader of columns, works in UTF-8.
class ItemReader {
public:
    // One item as it stands in the file: its characters, quotes and trailing blanks taken
    // off. The text is a view of the reader's bytes, valid until the reader is opened again,
    // closed or destroyed.
    struct Item {
        std::string_view text;
        // Where the item starts, packed with whether it was quoted: the store holds up to
        // 10000 items, and this keeps each as small as a view and one word.
        std::int32_t line = 0;
        std::uint32_t column : 31 = 0;
        std::uint32_t quoted : 1 = 0;

        SourcePosition At() const { return {line, static_cast<int>(column)}; }

        // The item as a value: a quoted item is a text, an empty one is empty, a plain
        // decimal number is a number, anything else a text.
        Value ToValue() const;
    };

    // What the reader made of text that the syntax does not foresee, so that tools can tell
    // the user: a quote that no second quote closes (the item runs to the end of the file),
    // characters after a closing quote (they are dropped), and the byte that made a file of
    // UTF-8 read as ANSI (the character it became; of no item). Text is a view of the
    // reader's bytes, as an item's is.
    struct Irregularity {
        enum class Kind { UnclosedQuote, TextAfterQuote, StrayByte };
        Kind kind = Kind::UnclosedQuote;
        int item = 0;          // the item it belongs to, counted from 1 since Open
        SourcePosition at;     // the opening quote, or the first character dropped
        std::string_view text; // the characters dropped
    };

    void Open(System& system, const std::string& path);
    bool AtEnd() const { return position_ >= content_.size(); }
    // All of the text read, which the items' texts are views of.
    std::string_view Text() const { return content_; }
    // The bytes left to read: no more items than half of them, plus one, can follow.
    std::size_t Remaining() const { return content_.size() - position_; }
    Item ReadItem();
    const std::vector<Irregularity>& Irregularities() const { return irregularities_; }
    std::string ReadText() { return std::string(ReadItem().text); }
    Value ReadValue() { return ReadItem().ToValue(); }
    void Close();

    // For readers of ANSI bytes already in memory (tests and fuzzing).
    void OpenBytes(std::string content);

private:
    bool AtLineEnd() const;
    void ConsumeLineEnd();
    void SkipToSeparator();
    void ConsumeSeparator();
    SourcePosition Here();
    // Where the character at offset of the text stands, counted as the items' places are.
    SourcePosition PositionOf(std::size_t offset) const;
    // The bytes of the character at offset.
    std::size_t CharacterLength(std::size_t at) const;
    void CountLineEnds(std::size_t from, std::size_t to);
    void StartLine(std::size_t at);

    std::string content_;
    std::vector<Irregularity> irregularities_;
    int items_ = 0;
    std::size_t position_ = 0;
    int line_ = 1;
    // Characters of the line counted so far, up to byte counted_: positions only grow, so each
    // byte is counted once, however many items a line holds. In ASCII text, where every byte
    // is a character, counted_ is where the line starts.
    std::size_t counted_ = 0;
    int characters_ = 0;
    bool ascii_ = true;
};

} // namespace vontaro
