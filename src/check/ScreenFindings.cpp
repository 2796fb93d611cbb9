/*
 * Compares the window and its buttons, in pixels, with the checker's screen and warns about what
 * the user would not see. The same checks serve both directions: an Axis joins the words and
 * keywords of one direction with its measurements. ScreenReader::Read reports a moved position
 * first, then oversized buttons, then window edges, then buttons that cannot be seen. The result
 * of the oversized button check is handed to the edge check, so that one cause is not reported
 * twice along the same direction.
 */
#include "check/ScreenFindings.h"

#include "check/Places.h"
#include "database/Value.h"
#include "panel/Panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace vontaro::check {
namespace {

std::string Pixels(double pixels) {
    return FormatNumber(pixels) + (pixels == 1 ? " pixel" : " pixels");
}

// The words and keywords of one direction of the screen.
struct Direction {
    const char* low;       // the edge towards 0: "left", "top"
    const char* high;      // "right", "bottom"
    const char* extent;    // "wide", "high"
    const char* dimension; // "width", "height"
    const char* smaller;   // what makes the window smaller along it
    std::string_view positionKeyword;
    std::string_view sizeKeyword;
    std::string_view gapKeyword;
};
// The entries stand in the order of Direction's fields. Neighbouring fields share a type, so a
// swapped pair still compiles and shows only as wrong words or a wrong place in a finding.
constexpr Direction kAcross = {"left",
                               "right",
                               "wide",
                               "width",
                               "fewer columns, narrower buttons or smaller gaps",
                               "[WINDOWPOSX]",
                               "[BUTTONWIDTH]",
                               "[BUTTONPOSX]"};
constexpr Direction kDown = {"top",
                             "bottom",
                             "high",
                             "height",
                             "fewer rows, lower buttons or smaller margins",
                             "[WINDOWPOSY]",
                             "[BUTTONHEIGHT]",
                             "[BUTTONPOSY]"};

// A window edge in pixels: the window rounds its edges to the nearest pixel.
double Edge(double twips) {
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(twips / kTwipsPerPixel);
}

// The window's edges and the buttons' size along one direction.
struct Axis : Direction {
    // The size is the difference of two rounded edges, not a rounded width. A window at 10.4
    // pixels that is 100.4 wide has its edges at 10 and 111, so its size is 101, where rounding
    // the width alone would give 100. The button's size stays unrounded.
    Axis(const Direction& direction, double windowAtTwips, double windowSizeTwips,
         const Value& buttonTwips, int screenPixels)
        : Direction(direction), windowAt(Edge(windowAtTwips)),
          windowSize(Edge(windowAtTwips + windowSizeTwips) - windowAt),
          buttonSize(buttonTwips.ToNumber() / kTwipsPerPixel), screen(screenPixels) {}

    // Must stay declared before windowSize, whose initialiser reads it.
    double windowAt;   // pixels, the edge rounded as the window rounds it
    double windowSize; // pixels, outer: from that edge to the other one, rounded too
    double buttonSize; // pixels
    int screen;        // pixels
};

class ScreenReader {
public:
    ScreenReader(const CheckRun& run, const CheckInput& input)
        : run_(run), input_(input),
          horizontal_(kAcross, run.Recording().window.left, run.Recording().window.width,
                      run.Page().ButtonWidthTwips, input.screenWidth),
          vertical_(kDown, run.Recording().window.top, run.Recording().window.height,
                    run.Page().ButtonHeightTwips, input.screenHeight) {}

    // Meant to be called once for each reader, since it hands the collected findings away at its
    // end.
    std::vector<Finding> Read(const PagePicture& page1) {
        Moved();
        // A first page without buttons gets no finding about button sizes or gaps.
        const bool buttons = !page1.buttons.empty();
        const bool tooLargeAcross = buttons && ButtonTooLarge(horizontal_);
        const bool tooLargeDown = buttons && ButtonTooLarge(vertical_);
        Edges(horizontal_, tooLargeAcross);
        Edges(vertical_, tooLargeDown);
        // ButtonsWithoutSize adds a finding as well as answering, and the && stops at the first
        // true. So at most one button-invisible finding comes out: for the width, else for the
        // height, else for the gaps.
        if (buttons && !ButtonsWithoutSize(horizontal_) && !ButtonsWithoutSize(vertical_)) {
            ButtonsOutside(page1);
        }
        // findings_ is a member, so without the move the return would copy it.
        return std::move(findings_);
    }

private:
    SourcePosition Place(std::string_view keyword) const {
        return SettingPlace(run_.State().settings, run_.Items(), keyword);
    }
    void Add(std::string_view keyword, const char* code, std::string message) {
        findings_.push_back({Place(keyword), Severity::Warning, code, std::move(message)});
    }

    static std::string Screen(const Axis& axis) {
        return std::string("the screen's ") + axis.dimension + " of " + Pixels(axis.screen);
    }

    // A button exactly as large as the screen passes: on a screen 800 pixels wide, 800 is accepted
    // and 801 is reported. The answer goes on to Edges for the same direction.
    bool ButtonTooLarge(const Axis& axis) {
        if (axis.buttonSize <= axis.screen) {
            return false;
        }
        Add(axis.sizeKeyword, "button-too-large",
            "a button " + Pixels(axis.buttonSize) + " " + axis.extent + " is larger than " +
                Screen(axis) + ", so the window cannot show it whole");
        return true;
    }

    // The position as the file writes it: the value's text, 0 where it gives none.
    std::string Written(const Axis& axis) const {
        // The item is found by its place: a value that starts at just the line and column that
        // SettingPlace gives for the keyword. If no value starts there, the position is told as 0.
        const SourcePosition at = Place(axis.positionKeyword);
        for (const RecordedItem& item : run_.Items().items) {
            if (item.role == ItemRole::Value && item.at.line == at.line &&
                item.at.column == at.column) {
                return std::string(axis.positionKeyword) + "," + std::string(item.text);
            }
        }
        return std::string(axis.positionKeyword) + " of 0";
    }

    static std::string Keeps(const Axis& axis) {
        // The largest position that still shows the whole window. On a screen of 800 a window of
        // 300 gives "from 0 to 500"; one of 900 gives -100, so no position fits it and 0 is named
        // instead.
        const double fits = axis.screen - axis.windowSize;
        return std::string(axis.positionKeyword) +
               (fits >= 0 ? " from 0 to " + FormatNumber(fits) : std::string(" of 0"));
    }

    // The start-up's own test: a position whose title bar lies on no work area is warned about,
    // and the coordinates that bring it onto one are set to 0.
    void Moved() {
        // Set only when the start-up moved the window; otherwise there is nothing to tell.
        const std::optional<PositionMove>& move = run_.Items().positionMoved;
        if (!move) {
            return;
        }
        std::vector<const Axis*> moved;
        // With neither coordinate marked as moved, the horizontal one is named, so the list has
        // one or two entries and front() and back() have something to return.
        if (move->left || !move->top) {
            moved.push_back(&horizontal_);
        }
        if (move->top) {
            moved.push_back(&vertical_);
        }
        const bool both = moved.size() == 2;
        // Without work areas the message names the screen's size, such as "on the 800x600 screen".
        const std::string where = input_.workAreas.empty()
                                      ? "on the " + std::to_string(input_.screenWidth) + "x" +
                                            std::to_string(input_.screenHeight) + " screen"
                                      : "on any monitor's work area";
        // The finding is placed at one keyword only, the horizontal one when both coordinates
        // moved. The message names both then, and its verbs change to the plural. The opening
        // position is given with both coordinates even if only one was moved.
        Add(moved.front()->positionKeyword, "off-screen",
            Written(*moved.front()) +
                (both ? " and " + Written(*moved.back()) + " leave" : " leaves") +
                " no part of the window's title bar " + where +
                "; Vontaro warns \"Your Windows is beyond the current screen Size!\" and opens the "
                "window at " +
                FormatNumber(horizontal_.windowAt) + "," + FormatNumber(vertical_.windowAt) + ": " +
                Keeps(*moved.front()) +
                (both ? " and " + Keeps(*moved.back()) + " keep" : " keeps") +
                " it wholly on the screen");
    }

    // The window's outer frame against the screen, where the start-up placed it: its title bar
    // lies on the screen, so an edge may leave the screen on one side only.
    void Edges(const Axis& axis, bool buttonTooLarge) {
        const double low = axis.windowAt;
        const double high = axis.windowAt + axis.windowSize;
        const std::string keyword(axis.positionKeyword);
        const std::string fits = FormatNumber(axis.screen - axis.windowSize);
        // The size comes before the position, since no position can make an oversized window fit.
        // In the branches below, the window fits the screen, so the limit they print is never
        // negative.
        if (axis.windowSize > axis.screen) {
            // If a single button is already wider or higher than the screen, fewer columns or rows
            // cannot help, and ButtonTooLarge has told the cause.
            if (!buttonTooLarge) {
                Add(axis.sizeKeyword, "window-too-large",
                    "the window is " + Pixels(axis.windowSize) + " " + axis.extent +
                        ", more than " + Screen(axis) + ": " + axis.smaller + " make it fit");
            }
        } else if (low < 0) {
            Add(axis.positionKeyword, "window-off-screen",
                std::string("the window's ") + axis.low + " edge lies at " + FormatNumber(low) +
                    ", off the screen: " + keyword + " from 0 to " + fits +
                    " keeps the window wholly on it");
        } else if (high > axis.screen) {
            // For example, a window of 300 at 600 on a screen of 800 ends at 900, and the advice
            // is a position of at most 500.
            Add(axis.positionKeyword, "window-off-screen",
                std::string("the window's ") + axis.high + " edge lies at " + FormatNumber(high) +
                    ", past " + Screen(axis) + ", so part of the window is off the screen: " +
                    keyword + " of at most " + fits + " keeps it wholly on it");
        }
    }

    // True for a size of 0 or below, and the finding is then already added.
    bool ButtonsWithoutSize(const Axis& axis) {
        if (axis.buttonSize > 0) {
            return false;
        }
        Add(axis.sizeKeyword, "button-invisible",
            "buttons " + Pixels(axis.buttonSize) + " " + axis.extent +
                " cannot be seen, so the window shows none: give " + std::string(axis.sizeKeyword) +
                " a " + axis.dimension + " of 1 or more");
        return true;
    }

    // Gaps that place every button outside the window's inner area.
    void ButtonsOutside(const PagePicture& page1) {
        // Needs at least one button: with an empty list the loop would find none visible and the
        // warning would follow.
        bool across = false;
        for (const PictureButton& button : page1.buttons) {
            // A button that only touches the border counts as outside. With a left of -80 and a
            // width of 80 its right edge is at 0, and nothing of it shows.
            const bool inAcross = button.left < page1.innerWidth && button.left + button.width > 0;
            const bool inDown = button.top < page1.innerHeight && button.top + button.height > 0;
            if (inAcross && inDown) {
                // One button that shows even in part is enough to drop the warning.
                return;
            }
            // One button outside horizontally settles the blame on the horizontal gap, even if
            // others are outside vertically. The vertical gap is named only when every button
            // overlaps the inner width.
            across = across || !inAcross;
        }
        const Axis& axis = across ? horizontal_ : vertical_;
        const PanelState& panel = run_.Page();
        const double gap =
            (across ? panel.ButtonPosXTwips : panel.ButtonPosYTwips).ToNumber() / kTwipsPerPixel;
        Add(axis.gapKeyword, "button-invisible",
            "a gap of " + Pixels(gap) +
                " puts every button of page 1 outside the window, so none can be seen: give " +
                std::string(axis.gapKeyword) + " a gap of 0 or more");
    }

    // The run and the input are held by reference, so both must outlive the reader.
    const CheckRun& run_;
    const CheckInput& input_;
    Axis horizontal_;
    Axis vertical_;
    std::vector<Finding> findings_;
};

} // namespace

std::vector<Finding> ScreenFindings(const CheckRun& run, const CheckInput& input,
                                    const PagePicture& page1) {
    return ScreenReader(run, input).Read(page1);
}

} // namespace vontaro::check
