#include "panel/Panel.h"

#include "database/Database.h"
#include "platform/Failure.h"
#include "platform/Platform.h"

#include <cmath>
#include <string>

namespace vontaro {
namespace {

constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | green << 8 | blue << 16;
}

float Twips(const Value& value) {
    return static_cast<float>(value.ToNumber());
}

} // namespace

// Positions past the button table fail there, so only the rounding and the int range need
// care here.
int Panel::ButtonIndex(double position) {
    const double rounded = std::nearbyint(position);
    if (!(rounded >= -32768 && rounded <= 32767)) {
        throw Failure("Subscript out of range: there is no button " + FormatNumber(position) + ".");
    }
    return static_cast<int>(rounded);
}

std::uint32_t PaletteColor(int index) {
    static constexpr std::uint32_t kPalette[16] = {
        Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
        Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
        Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
    };
    if (index < 0 || index > 15) {
        throw Failure("Invalid argument: the window colour " + std::to_string(index) +
                      " is not one of the palette's colours 0 to 15.");
    }
    return kPalette[index];
}

void Panel::SetUp() {
    Settings& s = settings_;
    CurrentPage = 1;
    PixelTwipsX = static_cast<double>(static_cast<float>(platform_.TwipsPerPixelX()));
    PixelTwipsY = static_cast<double>(static_cast<float>(platform_.TwipsPerPixelY()));
    platform_.SetWindowLeft(Twips(s.WindowPosX * PixelTwipsX));
    platform_.SetWindowTop(Twips(s.WindowPosY * PixelTwipsY));

    s.ButtonWidth = s.ButtonWidth * PixelTwipsX;
    s.ButtonHeight = s.ButtonHeight * PixelTwipsY;
    s.ButtonPosX = s.ButtonPosX * PixelTwipsX;
    s.ButtonPosY = s.ButtonPosY * PixelTwipsY;
    platform_.SetButtonWidth(0, Twips(s.ButtonWidth));
    platform_.SetButtonHeight(0, Twips(s.ButtonHeight));

    ButtonsPerPage = s.ButtonHorizontal * s.ButtonVertical;
    TotalButtons = s.NumberOfPage * ButtonsPerPage;
    // A button past the table's last entry could never be shown (showing it fails first),
    // so none is made: a wild page count cannot exhaust the window system.
    const double total = TotalButtons.ToNumber();
    for (int i = 1; i <= total && i <= ButtonTable::kEntries; ++i) {
        platform_.CreateButton(i);
    }

    platform_.SetWindowBackColor(PaletteColor(s.WindowColor));
    FirstIndex = 1;
    LastIndex = ButtonsPerPage;
    platform_.SetWindowWidth(
        Twips(s.ButtonWidth * s.ButtonHorizontal + s.ButtonPosX * (s.ButtonHorizontal + 1) + 80));
    platform_.SetWindowHeight(Twips(s.ButtonHeight * s.ButtonVertical + s.ButtonPosY * 2 + 650));
    DisplayButton();
}

void Panel::DisplayButton() {
    const Settings& s = settings_;
    NextLeft = s.ButtonPosX;
    NextTop = s.ButtonPosY;
    int column = 0;
    const double first = FirstIndex.ToNumber();
    const double last = LastIndex.ToNumber();
    for (double i = first; i <= last; i += 1) {
        if (i != first) {
            NextTop = NextTop + s.ButtonHeight;
        }
        const int index = ButtonIndex(i);
        const ButtonEntry& entry = buttonTable_(index);
        platform_.SetButtonLeft(index, Twips(NextLeft));
        platform_.SetButtonTop(index, Twips(NextTop));
        platform_.SetButtonCaption(index, entry.Caption);
        if (entry.Tag == "[E]") {
            platform_.SetButtonVisible(index, false);
        } else {
            if (entry.Tag == "[D]") {
                platform_.SetButtonEnabled(index, false);
            }
            platform_.SetButtonVisible(index, true);
        }
        ++column;
        if (column == s.ButtonVertical.ToNumber()) {
            column = 0;
            NextLeft = NextLeft + s.ButtonPosX + s.ButtonWidth;
            NextTop = s.ButtonPosY - s.ButtonHeight;
        }
    }
}

} // namespace vontaro
