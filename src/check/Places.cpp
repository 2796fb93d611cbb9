/*
 * Finds the place in the file that a finding about a setting points to, with fallbacks for missing
 * settings.
 */
#include "check/Places.h"

namespace vontaro::check {

SourcePosition SettingsEnd(const DatabaseRecord& record) {
    // blockEnd counts items from 1; 0 stands for no ending item.
    if (record.blockEnd > 0) {
        return record.items[static_cast<std::size_t>(record.blockEnd) - 1].at;
    }
    return record.items.empty() ? SourcePosition{1, 1} : record.items.back().at;
}

SourcePosition SettingPlace(const Settings& settings, const DatabaseRecord& record,
                            std::string_view keyword) {
    const auto found = settings.Sources.find(keyword);
    if (found == settings.Sources.end()) {
        return SettingsEnd(record);
    }
    return found->second.valueAt.line > 0 ? found->second.valueAt : found->second.keywordAt;
}

} // namespace vontaro::check
