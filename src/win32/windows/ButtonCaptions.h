#pragma once

#include "win32/system/Win32.h"

#include <commctrl.h>

namespace vontaro::win32 {

// A push button's caption where it does not fit: its start is kept and it ends with "…", beside
// the icon, inside the button. A caption that fits is left to the button, which draws it as it
// always has. The layout is the push button's own: its face less the 3-D edge (and the frame of
// the default button), the icon left of the caption and the caption's margins.

// Whether the button's caption, with its icon, fits its face as the button lays it out now.
bool CaptionFits(HWND button);

// NM_CUSTOMDRAW from a push button: at CDDS_PREPAINT a caption that does not fit is drawn here,
// with the icon and the focus rectangle, and the button is told to draw no label itself.
LRESULT DrawButtonCaption(const NMCUSTOMDRAW& draw);

} // namespace vontaro::win32
