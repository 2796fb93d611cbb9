#pragma once

#include "check/Finding.h"
#include "database/Database.h"
#include "database/DatabaseRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vontaro::check {

// What the reader and the loader noted of the file, told as findings: the items they dropped,
// folded or read otherwise than a user wrote them, each at its place and with what was
// probably meant. The irregularities are those of the file as stored, which may differ from
// the record's where the checker read a text of its own. The screen's size, in pixels, names
// the screen of an off-screen position.
std::vector<Finding> RecordFindings(const DatabaseRecord& record,
                                    const std::vector<RecordedIrregularity>& irregularities,
                                    const ButtonTable& table, int screenWidth, int screenHeight);

// An item of the settings block that was meant as the keyword that a failure names, which the
// file does not give: the keyword in small letters, without its "]", or misspelt.
struct MeantKeyword {
    SourcePosition at;
    std::string advice;
};
std::optional<MeantKeyword> MeantAsKeyword(const DatabaseRecord& record, std::string_view detail);

} // namespace vontaro::check
