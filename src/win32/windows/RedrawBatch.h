#pragma once

#include "win32/system/Win32.h"

namespace vontaro::win32 {

// Changes to a shown window's buttons are made with its redraw turned off and painted once:
// a page change would otherwise repaint the window for each of its buttons. A batch can only
// begin while a Scope is open (an event being handed to the logic, a DPI change); it ends when
// the last Scope closes, however it closes, or earlier, by End, when something is about to pump
// messages or come in front of the window: a message box, another window, another program.
class RedrawBatch {
public:
    RedrawBatch() = default;
    RedrawBatch(const RedrawBatch&) = delete;
    RedrawBatch& operator=(const RedrawBatch&) = delete;

    // The window whose redraw the batch turns off.
    void Attach(HWND window) { window_ = window; }

    // Before a change that would repaint the window: turns its redraw off, if a Scope is open
    // and the window shows.
    void BeforeChange();
    // Turns the redraw on again and has the window and its children repainted; does nothing
    // outside a batch.
    void End() noexcept;
    // Whether the redraw is off now. The window then does not count as visible to Windows,
    // though it still shows.
    bool Active() const { return active_; }
    // The handing of one event to the logic.
    class Scope {
    public:
        explicit Scope(RedrawBatch& batch) : batch_(batch) { ++batch_.scopes_; }
        ~Scope() {
            if (--batch_.scopes_ == 0) {
                batch_.End();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RedrawBatch& batch_;
    };

private:
    HWND window_ = nullptr;
    int scopes_ = 0;
    bool active_ = false;
};

} // namespace vontaro::win32
