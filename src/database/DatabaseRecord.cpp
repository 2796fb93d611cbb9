#include "database/DatabaseRecord.h"

#include <algorithm>

namespace vontaro {

void DatabaseRecord::FileOpened() {
    items.clear();
    irregularities.clear();
    blockEnded = false;
    blockEnd = 0;
    complete = false;
}

void DatabaseRecord::ItemRead(int item, std::string_view text, bool quoted, SourcePosition at) {
    items.resize(std::max(items.size(), static_cast<std::size_t>(item)));
    RecordedItem& recorded = items[static_cast<std::size_t>(item) - 1];
    recorded.text = text;
    recorded.quoted = quoted;
    recorded.at = at;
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
