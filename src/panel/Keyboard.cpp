#include "database/Database.h"
#include "database/Tag.h"
#include "panel/Panel.h"
#include "platform/FormWindow.h"

#include <algorithm>
#include <optional>

namespace vontaro {
namespace {

// As DisplayButton shows them: an empty place is hidden and a disabled button greyed; no tag
// enables one.
bool IsUsable(const ButtonEntry& entry) {
    const TagKind kind = ClassifyTag(entry.Tag);
    return kind != TagKind::Empty && kind != TagKind::Disabled;
}

} // namespace

std::vector<PageCell> Panel::UsablePlaces() const {
    std::vector<PageCell> places;
    // A page reaching past the buttons made shows only those before (showing fails there).
    PageWalk walk = ShownPage(std::min<double>(TotalButtons.ToNumber(), ButtonTable::kEntries));
    while (const std::optional<PageCell> cell = walk.Next()) {
        if (cell->index >= 1 && IsUsable(buttonTable_(cell->index))) {
            places.push_back(*cell);
        }
    }
    return places;
}

int Panel::FocusTarget(NavigationKey key, int focused) const {
    const std::vector<PageCell> places = UsablePlaces();
    if (places.empty()) {
        return 0;
    }
    if (key == NavigationKey::Home) {
        return places.front().index;
    }
    if (key == NavigationKey::End) {
        return places.back().index;
    }
    const auto from = std::find_if(places.begin(), places.end(),
                                   [focused](const PageCell& p) { return p.index == focused; });
    if (from == places.end()) {
        return 0;
    }
    // The nearest usable place beyond the focused one in the direction of the key, within its
    // column or its row: the distance counts cells along that line, and 0 means "not on it".
    const auto distance = [&](const PageCell& p) {
        switch (key) {
        case NavigationKey::Up:
            return p.column == from->column ? from->row - p.row : 0;
        case NavigationKey::Down:
            return p.column == from->column ? p.row - from->row : 0;
        case NavigationKey::Left:
            return p.row == from->row ? from->column - p.column : 0;
        case NavigationKey::Right:
            return p.row == from->row ? p.column - from->column : 0;
        default:
            return 0;
        }
    };
    int target = 0;
    int nearest = 0;
    for (const PageCell& place : places) {
        const int d = distance(place);
        if (d > 0 && (nearest == 0 || d < nearest)) {
            nearest = d;
            target = place.index;
        }
    }
    return target;
}

int Panel::PageTurnButton(NavigationKey key) const {
    if (key != NavigationKey::PageDown && key != NavigationKey::PageUp) {
        return 0;
    }
    const TagKind turn = key == NavigationKey::PageDown ? TagKind::NextPage : TagKind::PreviousPage;
    for (const PageCell& place : UsablePlaces()) {
        if (ClassifyTag(buttonTable_(place.index).Tag) == turn) {
            return place.index;
        }
    }
    return 0;
}

void Panel::FocusFirstButton() {
    const int first = FocusTarget(NavigationKey::Home, 0);
    if (first != 0) {
        window_.SetButtonFocus(first);
    }
}

} // namespace vontaro
