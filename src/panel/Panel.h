#pragma once

#include "database/Value.h"
#include "platform/Failure.h"

#include <cstdint>
#include <string_view>

namespace vontaro {

class Platform;
struct Settings;
class ButtonTable;

// The standard 16-colour palette as COLORREF values (0x00BBGGRR). Throws Failure for an index
// outside 0 to 15.
std::uint32_t PaletteColor(int index);

// The button panel of the main window: its geometry and the page shown.
class Panel {
public:
    Panel(Platform& platform, const Settings& settings, const ButtonTable& buttonTable)
        : platform_(platform), settings_(settings), buttonTable_(buttonTable) {}

    // The font items of the settings, in the file's order, as each would have acted while the
    // file was read: a face goes to the template button; a size goes to the main window, then,
    // as the window realises it, to the template.
    void ApplyFonts();
    // Sizes, places and colours the window, creates the buttons and shows page 1. A setting
    // that the set-up cannot use fails at its item of the database file.
    void SetUp();
    // Lays out and shows the buttons FirstIndex to LastIndex; touches no other button.
    void DisplayButton();

    // Page moves: each hides the page shown, shifts the page window by whole pages and shows
    // the new page. NextPage ignores a press on the last page, PreviousPage one on page 1.
    void NextPage();
    void PreviousPage();
    // Shows page target; a target outside the pages is taken to the nearest page, so the
    // page window never leaves them.
    void JumpPage(std::int16_t target);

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

private:
    // A loop position as a button index; fails beyond the 16-bit range, where no button is.
    static int ButtonIndex(double position);
    // The setting, or a failure at its item when it is no number.
    const Value& Setting(const Value& value, std::string_view keyword) const;
    Failure PageOneFailure() const;
    void HideCurrentPage();
    void MovePages(int pages);

    Platform& platform_;
    const Settings& settings_;
    const ButtonTable& buttonTable_;
};

} // namespace vontaro
