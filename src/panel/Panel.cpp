#include "panel/Panel.h"

#include "database/Database.h"
#include "database/Tag.h"
#include "platform/Failure.h"
#include "platform/FormDesign.h"
#include "platform/FormWindow.h"
#include "platform/Screen.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace vontaro {
namespace {

// Red takes the lowest byte and blue the third, so Rgb(0, 0, 128) is 0x800000. The shifts bind
// tighter than the bars.
constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | green << 8 | blue << 16;
}

// Ordinary buttons show the icon of what they start, disabled ones greyed; page, quit and
// restart buttons start no program of the file's.
ButtonIcon IconOf(TagKind kind) {
    return kind == TagKind::Button     ? ButtonIcon::Program
           : kind == TagKind::Disabled ? ButtonIcon::Greyed
                                       : ButtonIcon::None;
}

float Twips(const Value& value) {
    return static_cast<float>(value.ToNumber());
}

} // namespace

std::uint32_t PaletteColor(int index) {
    static constexpr std::uint32_t kPalette[16] = {
        Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
        Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
        Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
    };
    // Keeps the index inside the 16 entries. SetUp catches this failure and reports it at the
    // settings item instead.
    if (index < 0 || index > 15) {
        throw Failure("Invalid argument: the window colour " + std::to_string(index) +
                      " is not one of the palette's colours 0 to 15.");
    }
    return kPalette[index];
}

void Panel::ApplyFonts() {
    for (const FontSetting& font : settings_.Fonts) {
        if (const auto* face = std::get_if<FontFace>(&font)) {
            window_.SetButtonFontName(0, face->name);
        } else {
            window_.SetWindowFontSize(std::get<FontSize>(font).points);
            window_.SetButtonFontSize(0, window_.WindowFontSize());
        }
    }
}

const Value& Panel::Setting(const Value& value, std::string_view keyword) const {
    // Called for its check alone. The value itself is returned, so it can stand directly in the
    // arithmetic of SetUp.
    SettingNumber(settings_, keyword, value);
    return value;
}

void Panel::SetUp(bool keepPosition) {
    const Settings& s = settings_;
    CurrentPage = 1;
    PixelTwipsX = static_cast<double>(static_cast<float>(screen_.TwipsPerPixelX()));
    PixelTwipsY = static_cast<double>(static_cast<float>(screen_.TwipsPerPixelY()));
    const Value left = Setting(s.WindowPosX, "[WINDOWPOSX]") * PixelTwipsX;
    const Value top = Setting(s.WindowPosY, "[WINDOWPOSY]") * PixelTwipsY;
    if (!keepPosition) {
        window_.SetWindowLeft(Twips(left));
        window_.SetWindowTop(Twips(top));
    }

    ButtonWidthTwips = Setting(s.ButtonWidth, "[BUTTONWIDTH]") * PixelTwipsX;
    ButtonHeightTwips = Setting(s.ButtonHeight, "[BUTTONHEIGHT]") * PixelTwipsY;
    ButtonPosXTwips = Setting(s.ButtonPosX, "[BUTTONPOSX]") * PixelTwipsX;
    ButtonPosYTwips = Setting(s.ButtonPosY, "[BUTTONPOSY]") * PixelTwipsY;
    window_.SetButtonWidth(0, Twips(ButtonWidthTwips));
    window_.SetButtonHeight(0, Twips(ButtonHeightTwips));

    ButtonsPerPage = Setting(s.ButtonHorizontal, "[BUTTONHORIZONTAL]") *
                     Setting(s.ButtonVertical, "[BUTTONVERTICAL]");
    TotalButtons = Setting(s.NumberOfPage, "[NUMBEROFPAGE]") * ButtonsPerPage;
    const int made = ButtonsMade();
    for (int i = 1; i <= made; ++i) {
        window_.CreateButton(i);
    }

    std::uint32_t backColor = 0;
    try {
        backColor = PaletteColor(s.WindowColor);
    } catch (const Failure&) {
        throw SettingFailure(s, "[WINDOWCOLOR]", SettingRule("[WINDOWCOLOR]"),
                             std::to_string(s.WindowColor) + " is not", "out-of-range");
    }
    window_.SetWindowBackColor(backColor);
    FirstIndex = 1;
    LastIndex = ButtonsPerPage;
    window_.SetWindowWidth(Twips(ButtonWidthTwips * s.ButtonHorizontal +
                                 ButtonPosXTwips * (s.ButtonHorizontal + 1) + kFrameWidth));
    window_.SetWindowHeight(
        Twips(ButtonHeightTwips * s.ButtonVertical + ButtonPosYTwips * 2 + kFrameHeight));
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
    // Compared as a double before the cast, so a huge total cannot overflow the int. A total of
    // 7.9 makes 7 buttons, and one below 1 makes none.
    const double total = std::floor(TotalButtons.ToNumber());
    return total >= ButtonTable::kEntries ? ButtonTable::kEntries
           : total >= 1                   ? static_cast<int>(total)
                                          : 0;
}

void Panel::TakeDown() {
    // From the last: the focus, when a button that has it goes, passes to the first usable
    // one, which should go last.
    for (int i = ButtonsMade(); i >= 1; --i) {
        window_.UnloadButton(i);
    }
    window_.SetButtonFontName(0, design::kFontFace);
    window_.SetButtonFontSize(0, design::kFontPoints);
    window_.SetWindowFontSize(design::kFontPoints);
}

// Page 1 fails to show only when it names buttons that were not made: more than the button
// table holds, or any when there are no pages.
Failure Panel::PageOneFailure() const {
    const Settings& s = settings_;
    const std::string perPage = FormatNumber(ButtonsPerPage.ToNumber());
    // Tested first, since a page of, say, 40 times 30 buttons is too large whatever the number of
    // pages.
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

// Hiding, layout and keyboard all take their cells from this walk, which keeps them in agreement
// about the page.
PageWalk Panel::ShownPage(double limit) const {
    return PageWalk(FirstIndex.ToNumber(), LastIndex.ToNumber(),
                    settings_.ButtonVertical.ToNumber(), limit);
}

// Positions past the button table fail at the table, those past the buttons made at the
// platform.
void Panel::DisplayButton() {
    NextLeft = ButtonPosXTwips;
    NextTop = ButtonPosYTwips;
    PageWalk walk = ShownPage();
    while (const std::optional<PageCell> cell = walk.Next()) {
        if (!cell->first) {
            NextTop = NextTop + ButtonHeightTwips;
        }
        const int index = cell->index;
        const ButtonEntry& entry = buttonTable_(index);
        window_.SetButtonLeft(index, Twips(NextLeft));
        window_.SetButtonTop(index, Twips(NextTop));
        window_.SetButtonCaption(index, entry.Caption);
        const TagKind kind = ClassifyTag(entry.Tag);
        if (settings_.ButtonIcons) {
            window_.SetButtonProgram(index, entry.Command, IconOf(kind));
        }
        if (kind == TagKind::Empty) {
            window_.SetButtonVisible(index, false);
        } else {
            if (kind == TagKind::Disabled) {
                window_.SetButtonEnabled(index, false);
            }
            window_.SetButtonVisible(index, true);
        }
        if (cell->endsColumn) {
            NextLeft = NextLeft + ButtonPosXTwips + ButtonWidthTwips;
            NextTop = ButtonPosYTwips - ButtonHeightTwips;
        }
    }
    window_.PageShown(CurrentPage);
}

} // namespace vontaro
