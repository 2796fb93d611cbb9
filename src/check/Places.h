#pragma once

#include "database/Database.h"
#include "database/DatabaseRecord.h"
#include "platform/Failure.h"

#include <string_view>

namespace vontaro::check {

// Where the settings block ends, where a missing keyword would go: the item that ends it, the
// last item when the block fills the file, line 1 of an empty file.
SourcePosition SettingsEnd(const DatabaseRecord& record);

// Where a setting is given: its value item, its keyword when the value is missing, the end of
// the settings block when the file does not give it.
SourcePosition SettingPlace(const Settings& settings, const DatabaseRecord& record,
                            std::string_view keyword);

} // namespace vontaro::check
