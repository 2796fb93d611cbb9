#pragma once

#include "win32/system/Win32.h"

namespace vontaro::win32 {

// The main window as the boxes, the About window and the programs started in front of it see
// it: their owner, once it is made, which paints its last changes before they come.
class OwnerWindow {
public:
    // Null before the window is made.
    virtual HWND OwnerHandle() const = 0;
    // Something else is about to pump messages or come in front of the window: a message box,
    // the About window, another program. The changes made so far are painted first.
    virtual void BeforeOutsideWindow() noexcept = 0;

protected:
    ~OwnerWindow() = default;
};

} // namespace vontaro::win32
