#include "platform/win32/CodePage.h"

#include "platform/Failure.h"
#include "platform/win32/Win32.h"
#include "platform/win32/WindowsError.h"

#include <limits>

namespace vontaro::win32 {

namespace {

[[noreturn]] void ThrowConversionError() {
    throw Failure("Cannot convert the UTF-8 text of a file to the ANSI code page: " +
                  LastErrorText());
}

} // namespace

std::string AnsiCodePageFromUtf8(const std::string& utf8) {
    if (utf8.empty() || GetACP() == CP_UTF8) {
        return utf8;
    }
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw Failure("The UTF-8 text of a file is too long to convert.");
    }
    const int utf8Length = static_cast<int>(utf8.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, nullptr, 0);
    if (wideLength <= 0) {
        ThrowConversionError();
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, wide.data(), wideLength) !=
        wideLength) {
        ThrowConversionError();
    }
    const int ansiLength = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                               wideLength, nullptr, 0, "?", nullptr);
    if (ansiLength <= 0) {
        ThrowConversionError();
    }
    std::string ansi(static_cast<std::size_t>(ansiLength), '\0');
    if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, ansi.data(),
                            ansiLength, "?", nullptr) != ansiLength) {
        ThrowConversionError();
    }
    return ansi;
}

} // namespace vontaro::win32
