#pragma once

#include "database/Value.h"
#include "panel/PageWalk.h"
#include "platform/Events.h"
#include "platform/Failure.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace vontaro {

class FormWindow;
class Screen;
struct Settings;
class ButtonTable;

// The standard 16-colour palette as COLORREF values (0x00BBGGRR). Throws Failure for an index
// outside 0 to 15.
std::uint32_t PaletteColor(int index);

// The panel's geometry, the page window and DisplayButton's place of the next button.
struct PanelState {
    Value PixelTwipsX;
    Value PixelTwipsY;
    // The settings' button size and spacing, converted from pixels to twips by the set-up.
    Value ButtonWidthTwips;
    Value ButtonHeightTwips;
    Value ButtonPosXTwips;
    Value ButtonPosYTwips;
    Value ButtonsPerPage;
    Value TotalButtons;
    std::int16_t CurrentPage = 0;
    Value FirstIndex;
    Value LastIndex;
    Value NextLeft;
    Value NextTop;
};

// Where an entry's button stands: its page, counted from 1, and its place there.
struct PagePlace {
    int page = 0;
    PageCell cell;
};

// The button panel of the main window: its geometry and the page shown. The state is a
// private base, as the main window's is: the procedures alone change it.
class Panel : private PanelState {
public:
    Panel(FormWindow& window, Screen& screen, const Settings& settings,
          const ButtonTable& buttonTable)
        : window_(window), screen_(screen), settings_(settings), buttonTable_(buttonTable) {}

    const PanelState& State() const { return *this; }

    // The font items of the settings, in the file's order, as each would have acted while the
    // file was read: a face goes to the template button; a size goes to the main window, then,
    // as the window realises it, to the template.
    void ApplyFonts();
    // Sizes, places and colours the window, creates the buttons and shows page 1, the focus on
    // its first usable button. A setting that the set-up cannot use fails at its item of the
    // database file. A set-up again after a reload may leave the window where it is.
    void SetUp(bool keepPosition = false);
    // Unloads the buttons that the set-up made and gives the template and the window back the
    // font they were designed with: the panel as it was before the loader ran, for a new
    // set-up.
    void TakeDown();
    // The number of the last page, 0 when there is none.
    int PageCount() const;
    // Lays out and shows the buttons FirstIndex to LastIndex; touches no other button.
    void DisplayButton();

    // Page moves: each hides the page shown, shifts the page window by whole pages and shows
    // the new page with the focus on its first usable button. NextPage ignores a press on the
    // last page, PreviousPage one on page 1.
    void NextPage();
    void PreviousPage();
    // Shows page target; a target outside the pages is taken to the nearest page, so the
    // page window never leaves them.
    void JumpPage(std::int16_t target);

    // The keyboard over the page shown (Keyboard.cpp). Usable buttons are the shown, enabled
    // ones; the others, and the places beyond the buttons that exist, are skipped.
    // The usable button that key takes the focus to from button focused: the arrows move along
    // the grid, Up and Down within the column, Left and Right within the row; Home and End go
    // to the first and the last button of the page. 0 when there is none: at the edge, from a
    // button that is not on the page, and for the page keys.
    int FocusTarget(NavigationKey key, int focused) const;
    // The page's own usable button that Page Up or Page Down presses: "[PP]" or "[NP]"; 0 when
    // the page shows none, and for the other keys.
    int PageTurnButton(NavigationKey key) const;
    // Gives the focus to the page's first usable button, if it has one.
    void FocusFirstButton();

    // The places of the page shown, FirstIndex to LastIndex, as DisplayButton lays them out;
    // the walk ends before the first button beyond limit.
    PageWalk ShownPage(double limit = std::numeric_limits<double>::infinity()) const;
    // The first of pages 1 to `pages` that shows the entry's button, and its place there, with
    // the page window moved from page 1 as NextPage moves it; nothing when none of them does.
    // Where the positions of a page are no whole numbers, a page can show a button twice and
    // another one never.
    std::optional<PagePlace> PlaceOf(int entry, int pages) const;

    // What the window's outer size adds to the buttons' area, in twips: the frame at the left
    // and the right; the frame, the caption bar and the menu bar above and below.
    static constexpr double kFrameWidth = 80;
    static constexpr double kFrameHeight = 650;

private:
    // The page's usable buttons in index order, in the cells DisplayButton gave them.
    std::vector<PageCell> UsablePlaces() const;

    // The buttons the set-up makes: 1 to this.
    int ButtonsMade() const;
    // The setting, or a failure at its item when it is no number.
    const Value& Setting(const Value& value, std::string_view keyword) const;
    Failure PageOneFailure() const;
    void HideCurrentPage();
    void MovePages(int pages);

    FormWindow& window_;
    Screen& screen_;
    const Settings& settings_;
    const ButtonTable& buttonTable_;
};

} // namespace vontaro
