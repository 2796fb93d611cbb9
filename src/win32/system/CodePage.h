#pragma once

#include <string>
#include <string_view>

namespace vontaro::win32 {

// The code page of the texts that the program hands Windows' ANSI functions: UTF-8 where
// Windows honours the manifest's active code page, else the legacy one.
unsigned ProcessCodePage();

// The ANSI code page of the system's locale: the one programs without a UTF-8 manifest get,
// and the one that 8-bit editors save files in.
unsigned LegacyCodePage();

// Text in the code page as UTF-16, for Windows' wide functions. Bytes that form no character
// of the code page become kSubstitute. Throws Failure when Windows cannot convert it at all.
std::wstring WideText(std::string_view text, unsigned codePage);

// Text in code page `from` as text in code page `to`. A character that `to` lacks becomes
// kSubstitute, never a look-alike: "best fit" would turn a letter of a path into another
// letter, naming another file. So do bytes that form no character of `from`. Text of the same
// code page stays as it is. Throws Failure when Windows cannot convert it at all.
std::string ConvertCodePage(const std::string& text, unsigned from, unsigned to);

} // namespace vontaro::win32
