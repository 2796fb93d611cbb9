#pragma once

#include "win32/system/Win32.h"

#include <string>

namespace vontaro::win32 {

// Reading icons from the files that command lines start. Each function may take as long as the
// file system does, so they run off the window's thread; they touch no window.

// The program whose icon a button of that command line shows: the one a press starts
// (ProgramFile) where it exists; for a document, the program that its file type opens with.
// Empty when there is none.
std::string ProgramFileOf(const std::string& commandLine);

// The image a button of the program shows left of its caption: its first icon, drawn from its
// image closest to side x side pixels, with gap transparent columns after it to keep the caption
// off it; Windows' icon of a program for a program without one of its own. Null when it cannot
// be made.
HICON ReadButtonImage(const std::string& program, int side, int gap);

// The same image, grey and paler, for a button that cannot be pressed; null when it cannot be
// made.
HICON GreyedImage(HICON image);

} // namespace vontaro::win32
