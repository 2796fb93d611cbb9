#include "win32/windows/RedrawBatch.h"

namespace vontaro::win32 {

void RedrawBatch::BeforeChange() {
    if (active_ || scopes_ == 0 || window_ == nullptr || !IsWindowVisible(window_)) {
        return;
    }
    SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
    active_ = true;
}

void RedrawBatch::End() noexcept {
    if (!active_) {
        return;
    }
    active_ = false;
    SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
    // Turning redraw off dropped what was waiting to be painted, the frame's included.
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

} // namespace vontaro::win32
