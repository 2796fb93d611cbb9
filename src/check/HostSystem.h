#pragma once

#include "check/HostDrives.h"
#include "platform/ScreenRect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vontaro::check {

// What the checker learns of the machine it runs on: on Windows its drives and screen; elsewhere
// nothing (no drives, the default screen).
std::unique_ptr<HostDrives> RealDrives();

struct ScreenSize {
    int width = 0;
    int height = 0;
};
// The screen as Vontaro measures it there, in 96-DPI pixels and twips: the rectangle around
// all monitors, each monitor's work area, and the main window's title bar.
struct HostScreen {
    ScreenSize size;
    std::vector<ScreenRect> workAreas;
    double titleBarHeightTwips = 0;
};
std::optional<HostScreen> RealScreen();

// The bytes of a file in the machine's legacy ANSI code page as UTF-8, as Vontaro reads an ANSI
// file there; nothing elsewhere, where the recording platform's own stand-in serves.
std::function<std::string(const std::string&)> RealLegacyText();

// Writes UTF-8 text to the standard output (or the standard error): a console gets it as
// characters, whatever its code page, a file or a pipe as the UTF-8 bytes.
void Print(std::string_view utf8, bool error = false);

} // namespace vontaro::check
