#pragma once

#include <string>

namespace vontaro::win32 {

// The user's application-data directory as Windows or the environment reports it, if it is a
// full directory path that files can be looked up under: "X:\..." or a share "\\server\share...",
// without a character that no path may hold (a control character, a wild card, a quote, "<",
// ">", "|", a second colon). The APPDATA variable is the user's to set, so nothing else is
// taken. Returned without its final backslash; empty when it is not usable.
std::string UsableApplicationDataPath(const std::string& reported);

} // namespace vontaro::win32
