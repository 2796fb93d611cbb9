#pragma once

#include <string>

namespace vontaro::win32 {

// Windows keeps one current directory per process; each drive's own current directory lives
// in the environment variable "=X:", as the command interpreter does it. These functions keep
// that convention, so a drive keeps its directory while another drive is current.

// The drive named by the first character (A to Z, either case) becomes current, in the
// directory it last had, else at its root. Throws Failure when there is no such drive or it
// is not ready.
void ChangeCurrentDrive(const std::string& text);

// path becomes the current directory of its drive; the current drive stays. Throws Failure for
// the empty text and for a path that names no directory.
void ChangeDirectoryOfDrive(const std::string& path);

// The Windows directory in full, whatever its length; empty when Windows cannot tell it.
std::string WindowsDirectoryPath();

// The roaming application-data directory of the user who runs the program (CSIDL_APPDATA),
// else the APPDATA environment variable, each only if UsableApplicationDataPath takes it; empty
// when neither is usable.
std::string UserApplicationDataPath();

// The current drive's current directory, in full.
std::string CurrentDirectoryPath();

} // namespace vontaro::win32
