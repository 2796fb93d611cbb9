#include "database/Database.h"
#include "panel/Panel.h"
#include "platform/FormWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vontaro {
namespace {

// The last page: the page count rounded up, so that a fractional count still names the page
// holding its last buttons. Pages are 16-bit numbers; 0 when there is no page.
int LastPage(const Value& numberOfPage) {
    const double pages = std::ceil(numberOfPage.ToNumber());
    if (!InInt16Range(pages)) {
        // Checked before the cast, as an int may not hold a huge count.
        return pages > 0 ? 32767 : 0;
    }
    return pages >= 0 ? static_cast<int>(pages) : 0;
}

} // namespace

std::optional<PagePlace> Panel::PlaceOf(int entry, int pages) const {
    Value first = 1;
    Value last = ButtonsPerPage;
    const double rows = settings_.ButtonVertical.ToNumber();
    for (int page = 1; page <= pages; ++page) {
        // With entry as the limit, a walk stops once it has passed the entry. At 6 buttons a page,
        // entry 8 is missed in 1 to 6 and found as the second place of 7 to 12.
        PageWalk walk(first.ToNumber(), last.ToNumber(), rows, entry);
        while (const std::optional<PageCell> cell = walk.Next()) {
            if (cell->index == entry) {
                return PagePlace{page, *cell};
            }
        }
        first = first + ButtonsPerPage;
        last = last + ButtonsPerPage;
    }
    return std::nullopt;
}

void Panel::HideCurrentPage() {
    // A button that was never made is hidden already: a partial last page, whose showing failed
    // at its first missing button, can still be left.
    const int made = ButtonsMade();
    PageWalk walk = ShownPage();
    while (const std::optional<PageCell> cell = walk.Next()) {
        if (cell->index <= made) {
            window_.SetButtonVisible(cell->index, false);
        }
    }
}

// Moves by repeated single steps, so a jump reaches the same positions as that many presses of
// NextPage. With 0 pages the loop does not run.
void Panel::MovePages(int pages) {
    const int step = pages > 0 ? 1 : -1;
    for (int n = 0; n != pages; n += step) {
        if (step > 0) {
            FirstIndex = FirstIndex + ButtonsPerPage;
            LastIndex = LastIndex + ButtonsPerPage;
        } else {
            FirstIndex = FirstIndex - ButtonsPerPage;
            LastIndex = LastIndex - ButtonsPerPage;
        }
        CurrentPage = ToInt16(CurrentPage + step, "the page number");
    }
}

void Panel::NextPage() {
    if (LastIndex == TotalButtons) {
        return;
    }
    HideCurrentPage();
    MovePages(1);
    DisplayButton();
    FocusFirstButton();
}

void Panel::PreviousPage() {
    if (FirstIndex == Value(1)) {
        return;
    }
    HideCurrentPage();
    MovePages(-1);
    DisplayButton();
    FocusFirstButton();
}

int Panel::PageCount() const {
    return LastPage(settings_.NumberOfPage);
}

void Panel::JumpPage(std::int16_t target) {
    const int lastPage = PageCount();
    // Without a page there is nothing to clamp to: std::clamp needs its lower bound not above the
    // upper.
    if (lastPage < 1) {
        return;
    }
    // With 4 pages, target 9 shows page 4 and target -3 page 1.
    const int page = std::clamp<int>(target, 1, lastPage);
    HideCurrentPage();
    MovePages(page - CurrentPage);
    DisplayButton();
    FocusFirstButton();
}

} // namespace vontaro
