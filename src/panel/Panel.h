#pragma once

#include "database/Value.h"

#include <cstdint>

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
    Panel(Platform& platform, Settings& settings, const ButtonTable& buttonTable)
        : platform_(platform), settings_(settings), buttonTable_(buttonTable) {}

    // Sizes, places and colours the window, creates the buttons and shows page 1. Converts
    // the four button lengths of the settings from pixels to twips.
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
    void HideCurrentPage();
    void MovePages(int pages);

    Platform& platform_;
    Settings& settings_;
    const ButtonTable& buttonTable_;
};

} // namespace vontaro
