#pragma once

#include "database/Database.h"

#include <string_view>

namespace vontaro {

class Value;

// Acts on one of kOptionKeywords with its value v. A switch takes 0 or 1, an empty value
// counting as 0; a hotkey takes a combination, an empty value meaning none. Any other value
// throws the failure of the keyword, at its value.
void ActOnOption(Settings& settings, std::string_view keyword, const Value& v);

} // namespace vontaro
