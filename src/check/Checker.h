#pragma once

#include "check/Finding.h"
#include "check/HostDrives.h"
#include "platform/ButtonIcon.h"
#include "platform/ScreenRect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vontaro::check {

struct CheckInput {
    std::string fileName;    // the database file's name, as Vontaro would be given it
    std::string programPath; // its directory as Windows names it, ending with a backslash
    std::string bytes;       // the file as stored
    int screenWidth = 1024;  // pixels
    int screenHeight = 768;
    // The monitors' work areas, in twips; none: the screen above is the one work area.
    std::vector<ScreenRect> workAreas;
    // How far the window's title bar reaches down, in twips: by default Windows 10's and 11's
    // at 96 DPI, a 3-pixel frame and a 23-pixel caption bar.
    double titleBarHeightTwips = 26 * 15;
    const HostDrives* drives = nullptr; // where the command lines' drives are; none: unknown
    // An ANSI file's bytes as UTF-8, in the machine's code page; none: taken as Latin-1.
    std::function<std::string(const std::string&)> legacyText;
    bool verbose = false; // notes on every entry too
};

// A shown button of a page, in pixels of the window's inner area.
struct PictureButton {
    int index = 0;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    std::string caption;
    bool enabled = true;
    ButtonIcon icon = ButtonIcon::None; // the icon it shows left of its caption
};

// One page of the main window as the panel laid it out; lengths in pixels at 96 DPI, the window's
// outer frame.
struct PagePicture {
    int page = 1;
    double width = 0;
    double height = 0;
    // The inner area that holds the buttons, as the panel sized the window around it.
    double innerWidth = 0;
    double innerHeight = 0;
    std::uint32_t backColor = 0; // 0x00BBGGRR
    std::string fontName;
    float fontPoints = 0;
    std::vector<PictureButton> buttons;
};

struct CheckResult {
    std::vector<Finding> findings; // sorted by position
    std::vector<PagePicture> pages;
};

// Runs Vontaro's start-up on the database, then shows each page and presses each button that a
// user could press, on the recording platform, and reports what would go wrong and where.
CheckResult CheckDatabase(const CheckInput& input);

} // namespace vontaro::check
