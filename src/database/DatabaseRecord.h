#pragma once

#include "database/LoadObserver.h"
#include "platform/Failure.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vontaro {

struct RecordedItem {
    std::string_view text; // of the record's copy of the file's text
    bool quoted = false;
    SourcePosition at;
    ItemRole role = ItemRole::Ignored;
    ItemReason why = ItemReason::None;
    int entry = 0;
    int keyword = 0;
};

// What the reader noted of an item, its dropped text copied.
struct RecordedIrregularity {
    ItemReader::Irregularity::Kind kind = ItemReader::Irregularity::Kind::UnclosedQuote;
    int item = 0;
    SourcePosition at;
    std::string text;
};

// Keeps what the loader told of the last file it read, for tools that explain a database. It
// keeps one copy of the file's text, which the items' texts are views of: a database of
// thousands of items is not copied item by item.
class DatabaseRecord final : public LoadObserver {
public:
    DatabaseRecord() = default;
    DatabaseRecord(const DatabaseRecord&) = delete;
    DatabaseRecord& operator=(const DatabaseRecord&) = delete;

    std::vector<RecordedItem> items; // items[k - 1] is item k
    std::vector<RecordedIrregularity> irregularities;
    bool blockEnded = false; // an item ended the settings block
    int blockEnd = 0;        // that item, counted from 1
    bool complete = false;   // the loader read the whole file without a failure
    // What the placement after the load moved, when the window's position was warned about.
    std::optional<PositionMove> positionMoved;

    void FileOpened(std::string_view text) override;
    void ItemRead(int item, std::string_view text, bool quoted, SourcePosition at) override;
    void ItemIrregular(const ItemReader::Irregularity& irregularity) override;
    void ItemNoted(int item, const ItemNote& note) override;
    void SettingsBlockEnded(int item) override;
    void Loaded() override { complete = true; }
    void PositionMoved(const PositionMove& move) override { positionMoved = move; }

    // The file's text as the reader read it, which the items' texts are views of.
    std::string_view Text() const { return text_; }

private:
    std::string_view Kept(std::string_view text);

    std::string text_;
    std::string_view read_; // the reader's text, which the loader's views are of
    std::deque<std::string> others_;
};

} // namespace vontaro
