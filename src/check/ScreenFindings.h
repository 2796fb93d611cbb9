#pragma once

#include "check/CheckRun.h"
#include "check/Checker.h"
#include "check/Finding.h"

#include <vector>

namespace vontaro::check {

// What the user will see of the window that the panel set up, on the checker's screen at 96
// DPI: each edge of the window that leaves the screen, at the keyword that places it; button
// sizes and gaps that leave no button visible, and buttons larger than the screen, at the
// keyword that sets the value. Vontaro's own start-up test sees only a position beyond the
// screen; these go further. page1 is the first page's picture.
std::vector<Finding> ScreenFindings(const CheckRun& run, const CheckInput& input,
                                    const PagePicture& page1);

} // namespace vontaro::check
