#pragma once

#include "win32/system/Win32.h"

namespace vontaro::win32 {

// Every private message and timer of the program's windows, in one table, so that none collides
// with another and each is known for what it is. Any program on the desktop can send or post a
// window any of them, with any numbers: none carries anything. What a private message is about
// waits in the window itself (a key taken from the loop, a press of the summon key, the worker's
// results, a change that waits for the logic to be free), so one that the window did not ask for
// finds nothing to act on. The About window and the tooltips have none of their own; the
// tooltip control's timers are its own window's.
struct WindowMessage {
    // Main window: a navigation key that the message loop took, handed on from inside the
    // window procedure, where failures go to the error report. Sent by the window to itself.
    static constexpr UINT kNavigationKey = WM_APP;
    // Main window: the worker has results waiting in its queue.
    static constexpr UINT kWorkerResults = WM_APP + 1;
    // Main window: the hotkey window saw the summon key pressed.
    static constexpr UINT kSummonKey = WM_APP + 2;
};

struct WindowTimer {
    // Main window: a change of the database or the end of its watch came while the logic was
    // busy with another event (a modal box pumps messages); handed on when the logic is free.
    static constexpr UINT_PTR kPendingEvents = 1;
    // Main window: the icons asked for go to the worker once the window has painted.
    static constexpr UINT_PTR kIconReads = 2;
};

} // namespace vontaro::win32
