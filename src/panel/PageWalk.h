#pragma once

#include <limits>
#include <optional>

namespace vontaro {

// A place of a page and the button shown there; its cell counts from 0 at the top left.
struct PageCell {
    int index = 0; // the button, and the entry of the button table it shows
    int row = 0;
    int column = 0;
    bool first = false;      // the page's first place
    bool endsColumn = false; // the place after it starts the next column
};

// The places of the page window first to last, in the order and the cells the display gives
// them: positions from first in steps of 1, each rounded to a button index (a half to the even
// one), down a column of `rows` places, then on to the next column. A number of rows that is
// no whole number never fills a column, so such a page is one column. The walk ends after
// last, or before the first index beyond limit.
class PageWalk {
public:
    PageWalk(double first, double last, double rows,
             double limit = std::numeric_limits<double>::infinity())
        : first_(first), last_(last), rows_(rows), limit_(limit), at_(first) {}

    // The next place, or nothing once the walk has ended. Fails at a position beyond the
    // 16-bit range, where no button is.
    std::optional<PageCell> Next();

private:
    double first_;
    double last_;
    double rows_;
    double limit_;
    double at_;
    int row_ = 0;
    int column_ = 0;
};

} // namespace vontaro
