#include "win32/system/UserSettings.h"

#include "win32/system/Win32.h"

#include <limits>

namespace vontaro::win32 {
namespace {

// Longer than any setting the program stores: whatever else sits there is not its.
constexpr DWORD kLongestSetting = 4096;

std::string KeyPath(const std::string& key) {
    return "Software\\Vontaro\\" + key;
}

class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    HKEY* Out() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

std::optional<std::string> ReadUserSetting(const std::string& key, const std::string& name) {
    RegistryKey opened;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(key).c_str(), 0, KEY_QUERY_VALUE, opened.Out()) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(opened.Get(), name.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ || size > kLongestSetting) {
        return std::nullopt;
    }
    std::string text(size, '\0');
    // The value may change between the two calls: the size read back says what came.
    if (RegQueryValueExA(opened.Get(), name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > text.size()) {
        return std::nullopt;
    }
    text.resize(size);
    // A REG_SZ need not end with its terminator, and may hold more than one.
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

bool WriteUserSetting(const std::string& key, const std::string& name, const std::string& text) {
    if (text.size() >= kLongestSetting) {
        return false;
    }
    RegistryKey created;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(key).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, created.Out(),
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    return RegSetValueExA(created.Get(), name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

} // namespace vontaro::win32
