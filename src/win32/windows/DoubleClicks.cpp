#include "win32/windows/DoubleClicks.h"

#include <cstdlib>

namespace vontaro::win32 {

bool DoubleClicks::Presses(const MouseDown& down, const DoubleClickLimits& limits) {
    // The difference of two tick counts is right across their wrap round.
    const bool second = first_.has_value() && down.time - first_->time < limits.milliseconds &&
                        std::abs(down.x - first_->x) <= limits.width / 2 &&
                        std::abs(down.y - first_->y) <= limits.height / 2;
    if (second) {
        first_.reset();
        return false;
    }
    first_ = down;
    return true;
}

} // namespace vontaro::win32
