#include "win32/system/WindowsError.h"

#include <memory>

namespace vontaro::win32 {

namespace {

struct LocalFreeDeleter {
    void operator()(char* buffer) const { LocalFree(buffer); }
};

} // namespace

std::string ErrorText(DWORD code) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    const std::unique_ptr<char, LocalFreeDeleter> owned(buffer);
    std::string text;
    if (length > 0 && buffer != nullptr) {
        text.assign(buffer, length);
    }
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    if (text.empty()) {
        text = "Windows error " + std::to_string(code) + ".";
    }
    return text;
}

std::string LastErrorText() {
    return ErrorText(GetLastError());
}

} // namespace vontaro::win32
