#include "panel/Panel.h"

#include "database/Database.h"
#include "platform/Failure.h"
#include "platform/FormDesign.h"
#include "platform/Platform.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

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

void Panel::ApplyFonts() {
    for (const FontSetting& font : settings_.Fonts) {
        if (const auto* face = std::get_if<FontFace>(&font)) {
            platform_.SetButtonFontName(0, face->name);
        } else {
            platform_.SetWindowFontSize(std::get<FontSize>(font).points);
            platform_.SetButtonFontSize(0, platform_.WindowFontSize());
        }
    }
}

const Value& Panel::Setting(const Value& value, std::string_view keyword) const {
    SettingNumber(settings_, keyword, value);
    return value;
}

void Panel::SetUp(bool keepPosition) {
    const Settings& s = settings_;
    CurrentPage = 1;
    PixelTwipsX = static_cast<double>(static_cast<float>(platform_.TwipsPerPixelX()));
    PixelTwipsY = static_cast<double>(static_cast<float>(platform_.TwipsPerPixelY()));
    const Value left = Setting(s.WindowPosX, "[WINDOWPOSX]") * PixelTwipsX;
    const Value top = Setting(s.WindowPosY, "[WINDOWPOSY]") * PixelTwipsY;
    if (!keepPosition) {
        platform_.SetWindowLeft(Twips(left));
        platform_.SetWindowTop(Twips(top));
    }

    ButtonWidthTwips = Setting(s.ButtonWidth, "[BUTTONWIDTH]") * PixelTwipsX;
    ButtonHeightTwips = Setting(s.ButtonHeight, "[BUTTONHEIGHT]") * PixelTwipsY;
    ButtonPosXTwips = Setting(s.ButtonPosX, "[BUTTONPOSX]") * PixelTwipsX;
    ButtonPosYTwips = Setting(s.ButtonPosY, "[BUTTONPOSY]") * PixelTwipsY;
    platform_.SetButtonWidth(0, Twips(ButtonWidthTwips));
    platform_.SetButtonHeight(0, Twips(ButtonHeightTwips));

    ButtonsPerPage = Setting(s.ButtonHorizontal, "[BUTTONHORIZONTAL]") *
                     Setting(s.ButtonVertical, "[BUTTONVERTICAL]");
    TotalButtons = Setting(s.NumberOfPage, "[NUMBEROFPAGE]") * ButtonsPerPage;
    const int made = ButtonsMade();
    for (int i = 1; i <= made; ++i) {
        platform_.CreateButton(i);
    }

    std::uint32_t backColor = 0;
    try {
        backColor = PaletteColor(s.WindowColor);
    } catch (const Failure&) {
        throw SettingFailure(s, "[WINDOWCOLOR]", SettingRule("[WINDOWCOLOR]"),
                             std::to_string(s.WindowColor) + " is not", "out-of-range");
    }
    platform_.SetWindowBackColor(backColor);
    FirstIndex = 1;
    LastIndex = ButtonsPerPage;
    platform_.SetWindowWidth(Twips(ButtonWidthTwips * s.ButtonHorizontal +
                                   ButtonPosXTwips * (s.ButtonHorizontal + 1) + 80));
    platform_.SetWindowHeight(
        Twips(ButtonHeightTwips * s.ButtonVertical + ButtonPosYTwips * 2 + 650));
    try {
        DisplayButton();
    } catch (const Failure&) {
        throw PageOneFailure();
    }
    FocusFirstButton();
}

// A button past the table's last entry could never be shown (showing it fails first), so none
// is made: a wild page count cannot exhaust the window system.
int Panel::ButtonsMade() const {
    const double total = std::floor(TotalButtons.ToNumber());
    return total >= ButtonTable::kEntries ? ButtonTable::kEntries
           : total >= 1                   ? static_cast<int>(total)
                                          : 0;
}

void Panel::TakeDown() {
    // From the last: the focus, when a button that has it goes, passes to the first usable
    // one, which should go last.
    for (int i = ButtonsMade(); i >= 1; --i) {
        platform_.UnloadButton(i);
    }
    platform_.SetButtonFontName(0, design::kFontFace);
    platform_.SetButtonFontSize(0, design::kFontPoints);
    platform_.SetWindowFontSize(design::kFontPoints);
}

// Page 1 fails to show only when it names buttons that were not made: more than the button
// table holds, or any when there are no pages.
Failure Panel::PageOneFailure() const {
    const Settings& s = settings_;
    const std::string perPage = FormatNumber(ButtonsPerPage.ToNumber());
    if (ButtonsPerPage.ToNumber() > ButtonTable::kEntries) {
        return SettingFailure(s, "[BUTTONVERTICAL]",
                              "such that a page holds at most 1000 buttons ([BUTTONVERTICAL] "
                              "times [BUTTONHORIZONTAL])",
                              "a page of " + perPage + " buttons reaches past entry 1000",
                              "page-past-entries");
    }
    return SettingFailure(s, "[NUMBEROFPAGE]", "at least 1 when a page holds buttons",
                          FormatNumber(s.NumberOfPage.ToNumber()) + " pages give none of the " +
                              perPage + " buttons of page 1",
                          "no-pages");
}

void Panel::DisplayButton() {
    const Settings& s = settings_;
    NextLeft = ButtonPosXTwips;
    NextTop = ButtonPosYTwips;
    int column = 0;
    const double first = FirstIndex.ToNumber();
    const double last = LastIndex.ToNumber();
    for (double i = first; i <= last; i += 1) {
        if (i != first) {
            NextTop = NextTop + ButtonHeightTwips;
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
            NextLeft = NextLeft + ButtonPosXTwips + ButtonWidthTwips;
            NextTop = ButtonPosYTwips - ButtonHeightTwips;
        }
    }
}

} // namespace vontaro
