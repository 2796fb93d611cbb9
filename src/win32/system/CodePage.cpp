#include "win32/system/CodePage.h"

#include "platform/Failure.h"
#include "platform/Substitute.h"
#include "platform/Utf8.h"
#include "win32/system/Win32.h"
#include "win32/system/WindowsError.h"

#include <limits>
#include <string_view>

namespace vontaro::win32 {

namespace {

constexpr char kSubstituteText[] = {kSubstitute, '\0'};

[[noreturn]] void ThrowConversionError() {
    throw Failure("Cannot convert the text of a file to the process code page: " + LastErrorText());
}

int Length(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw Failure("The text of a file is too long to convert.");
    }
    return static_cast<int>(size);
}

// The wide text of bytes that form characters of the code page throughout; nothing when some
// do not, or when the code page is not installed.
bool WideOfWhole(std::string_view text, unsigned codePage, std::wstring& wide) {
    const int length = Length(text.size());
    const int wideLength =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (wideLength <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(wideLength));
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                               wideLength) == wideLength;
}

// The bytes of the character at text[at]: one, two for a lead byte of a double-byte code
// page, the length of its UTF-8 form for UTF-8.
std::size_t CharacterLength(std::string_view text, std::size_t at, unsigned codePage) {
    if (codePage == CP_UTF8) {
        const auto character = DecodeUtf8(text, at);
        return character ? character->length : 1;
    }
    const bool lead = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[at])) != FALSE;
    return lead && at + 1 < text.size() ? 2 : 1;
}

// As WideOfWhole, but one character at a time, so that only the bytes that form no character
// become substitutes: a lead byte without its trail byte is one of them, and the byte after it
// starts the next character.
std::wstring WideByCharacter(std::string_view text, unsigned codePage) {
    std::wstring wide;
    wide.reserve(text.size());
    std::wstring one;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at, codePage);
        if (WideOfWhole(text.substr(at, length), codePage, one)) {
            wide += one;
            at += length;
        } else {
            wide += static_cast<wchar_t>(kSubstitute);
            ++at;
        }
    }
    return wide;
}

std::string NarrowOf(const std::wstring& wide, unsigned codePage) {
    // UTF-8 holds every character and takes neither flags nor a default character.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* substitute = utf8 ? nullptr : kSubstituteText;
    const int wideLength = Length(wide.size());
    const int length = WideCharToMultiByte(codePage, flags, wide.data(), wideLength, nullptr, 0,
                                           substitute, nullptr);
    if (length <= 0) {
        ThrowConversionError();
    }
    std::string narrow(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(codePage, flags, wide.data(), wideLength, narrow.data(), length,
                            substitute, nullptr) != length) {
        ThrowConversionError();
    }
    return narrow;
}

} // namespace

unsigned ProcessCodePage() {
    return GetACP();
}

unsigned LegacyCodePage() {
    DWORD codePage = 0;
    const int got =
        GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPSTR>(&codePage), sizeof codePage);
    // A locale without an ANSI code page of its own cannot be the system's; should Windows not
    // tell, the process's own is the best guess left.
    return got > 0 && codePage != 0 ? codePage : GetACP();
}

std::wstring WideText(std::string_view text, unsigned codePage) {
    std::wstring wide;
    if (text.empty() || WideOfWhole(text, codePage, wide)) {
        return wide;
    }
    if (GetLastError() != ERROR_NO_UNICODE_TRANSLATION) {
        ThrowConversionError();
    }
    return WideByCharacter(text, codePage);
}

std::string ConvertCodePage(const std::string& text, unsigned from, unsigned to) {
    if (text.empty() || from == to) {
        return text;
    }
    return NarrowOf(WideText(text, from), to);
}

} // namespace vontaro::win32
