/*
 * Steps through the places of a page, advancing an unrounded position together with the row and
 * column of its cell.
 */
#include "panel/PageWalk.h"

#include "database/Value.h"
#include "platform/Failure.h"

#include <cmath>

namespace vontaro {

std::optional<PageCell> PageWalk::Next() {
    const double rounded = std::nearbyint(at_);
    // Written as negated comparisons so that a NaN ends the walk too.
    if (!(at_ <= last_) || !(rounded <= limit_)) {
        return std::nullopt;
    }
    if (!InInt16Range(rounded)) {
        throw Failure("Subscript out of range: there is no button " + FormatNumber(at_) + ".");
    }
    PageCell cell{static_cast<int>(rounded), row_, column_, at_ == first_, false};
    at_ += 1;
    ++row_;
    if (row_ == rows_) {
        row_ = 0;
        ++column_;
        cell.endsColumn = true;
    }
    return cell;
}

} // namespace vontaro
