#pragma once

#include "check/Finding.h"
#include "database/Database.h"
#include "database/DatabaseRecord.h"

#include <vector>

namespace vontaro::check {

// What the reader and the loader noted of the file, told as findings: the items they dropped,
// folded or read otherwise than a user wrote them, each at its place and with what was
// probably meant. The screen's size, in pixels, names the screen of an off-screen position.
std::vector<Finding> RecordFindings(const DatabaseRecord& record, const ButtonTable& table,
                                    int screenWidth, int screenHeight);

} // namespace vontaro::check
