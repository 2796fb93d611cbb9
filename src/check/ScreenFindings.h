#pragma once

#include "check/CheckRun.h"
#include "check/Checker.h"
#include "check/Finding.h"

#include <vector>

namespace vontaro::check {

// What the user will see of the window that the panel set up, on the checker's screen at 96
// DPI: a position that the start-up warned about and moved, since the window's title bar lay on
// no work area, at the keyword it moved; each edge of the window that leaves the screen, at the
// keyword that places it; button sizes and gaps that leave no button visible, and buttons
// larger than the screen, at the keyword that sets the value. page1 is the first page's
// picture.
std::vector<Finding> ScreenFindings(const CheckRun& run, const CheckInput& input,
                                    const PagePicture& page1);

} // namespace vontaro::check
