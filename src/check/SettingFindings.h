#pragma once

#include "check/Finding.h"
#include "database/Database.h"
#include "database/DatabaseRecord.h"

#include <vector>

namespace vontaro::check {

// Settings that Vontaro takes without a complaint and that do not do what was meant: a summon
// key that Windows or other programs keep for themselves, a font face name longer than a font
// can hold.
std::vector<Finding> SettingFindings(const Settings& settings, const DatabaseRecord& record);

} // namespace vontaro::check
