#include "database/DatabaseRecord.h"

#include "database/Database.h"

#include <algorithm>
#include <functional>

namespace vontaro {

void DatabaseRecord::FileOpened(std::string_view text) {
    text_ = text;
    read_ = text;
    others_.clear();
    items.clear();
    // No more items than half the characters, plus one, nor more than the loader reads: room
    // for them all, so that growing moves none (what is not filled is never touched).
    items.reserve(std::min<std::size_t>(text.size() / 2 + 1, kDatabaseSlots + 1));
    irregularities.clear();
    blockEnded = false;
    blockEnd = 0;
    complete = false;
    positionMoved.reset();
}

void DatabaseRecord::ItemRead(int item, std::string_view text, bool quoted, SourcePosition at) {
    items.resize(std::max(items.size(), static_cast<std::size_t>(item)));
    RecordedItem& recorded = items[static_cast<std::size_t>(item) - 1];
    recorded.text = Kept(text);
    recorded.quoted = quoted;
    recorded.at = at;
}

std::string_view DatabaseRecord::Kept(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // The same characters in the record's copy of the file's text, where the loader's views lie;
    // anything else is kept on its own.
    const std::less<const char*> before;
    if (!before(text.data(), read_.data()) &&
        !before(read_.data() + read_.size(), text.data() + text.size())) {
        return std::string_view(text_).substr(static_cast<std::size_t>(text.data() - read_.data()),
                                              text.size());
    }
    return others_.emplace_back(text);
}

void DatabaseRecord::ItemIrregular(const ItemReader::Irregularity& irregularity) {
    irregularities.push_back(
        {irregularity.kind, irregularity.item, irregularity.at, std::string(irregularity.text)});
}

void DatabaseRecord::ItemNoted(int item, const ItemNote& note) {
    RecordedItem& recorded = items.at(static_cast<std::size_t>(item) - 1);
    recorded.role = note.role;
    recorded.why = note.why;
    recorded.entry = note.entry;
    recorded.keyword = note.keyword;
}

void DatabaseRecord::SettingsBlockEnded(int item) {
    blockEnded = item > 0;
    blockEnd = item;
}

} // namespace vontaro
