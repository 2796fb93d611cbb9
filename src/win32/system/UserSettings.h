#pragma once

#include <optional>
#include <string>

namespace vontaro::win32 {

// The program's settings of the user, kept in HKCU\Software\Vontaro\key as text values (REG_SZ).
// Reading gives nothing for a value that is missing, is no text or is longer than a setting
// can be; writing makes the key where it is missing and returns false where Windows refuses.
std::optional<std::string> ReadUserSetting(const std::string& key, const std::string& name);
bool WriteUserSetting(const std::string& key, const std::string& name, const std::string& text);

} // namespace vontaro::win32
