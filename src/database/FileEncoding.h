#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vontaro {

class System;

// The item files are 8-bit text in the system's legacy ANSI code page, as older editors save
// them, UTF-8, as Notepad saves them today, or UTF-16 with its byte-order mark, Notepad's
// "Unicode". The logic works on text in the process code page (see System.h); every file is
// converted once, when it is read.
enum class FileEncoding { Ansi, Utf8, Utf16LittleEndian, Utf16BigEndian };

// UTF-16 when the bytes start with its byte-order mark (FF FE little-endian, FE FF big-endian).
// UTF-8 when they start with the UTF-8 byte-order mark, or when they are well-formed UTF-8
// throughout and hold at least one character beyond ASCII; ANSI otherwise. An ANSI text is
// seldom well-formed UTF-8 by chance: its accented letters stand alone, not in the byte pairs
// that UTF-8 needs.
FileEncoding DetectFileEncoding(std::string_view bytes);

// The byte that makes a UTF-8 file read as ANSI: the first one that begins no well-formed
// character, in a file read as ANSI that holds well-formed characters beyond ASCII too, as
// when one line was typed in an 8-bit editor. Nothing for any other file.
std::optional<std::size_t> StrayByteInUtf8(std::string_view bytes);

// The file's text in the process code page, every character kept that the code page holds: a
// UTF-8 or UTF-16 file loses its byte-order mark, and a byte (or a UTF-16 unit) that begins no
// well-formed character becomes kSubstitute (Substitute.h); an ANSI file is read in the legacy
// code page. Text of ASCII only is the same in every code page and stays as it is.
std::string FileText(System& system, std::string bytes);

} // namespace vontaro
