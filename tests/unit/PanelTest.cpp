#include "Fixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vontaro::test {
namespace {

struct Cell {
    int button;
    float left, top;
};

// Looks only at the buttons listed. Comparing floats exactly works here because the positions are
// whole numbers that a float holds without rounding.
void ExpectCells(const FakePlatform& platform, std::initializer_list<Cell> cells) {
    for (const Cell& cell : cells) {
        EXPECT_EQ(platform.Button(cell.button).left, cell.left) << "button " << cell.button;
        EXPECT_EQ(platform.Button(cell.button).top, cell.top) << "button " << cell.button;
    }
}

TEST(PanelTest, ThreeByTwoGrid) {
    ProgramRun run;
    run.Database(Grid(3, 2, 2, Buttons(12)));
    ASSERT_FALSE(run.Load());
    const Settings& s = run.form.State().settings;
    EXPECT_EQ(s.ButtonWidth.ToNumber(), 100) << "the settings stay as read";
    EXPECT_EQ(s.ButtonPosY.ToNumber(), 8);
    const Panel& panel = run.form.ButtonPanel();
    EXPECT_EQ(panel.State().ButtonWidthTwips.ToNumber(), 1500);
    EXPECT_EQ(panel.State().ButtonHeightTwips.ToNumber(), 375);
    EXPECT_EQ(panel.State().ButtonPosXTwips.ToNumber(), 120);
    EXPECT_EQ(panel.State().ButtonPosYTwips.ToNumber(), 120);
    EXPECT_EQ(panel.State().ButtonsPerPage.ToNumber(), 6);
    EXPECT_EQ(panel.State().TotalButtons.ToNumber(), 12);
    EXPECT_EQ(panel.State().CurrentPage, 1);
    EXPECT_EQ(panel.State().FirstIndex.ToNumber(), 1);
    EXPECT_EQ(panel.State().LastIndex.ToNumber(), 6);

    const FakeWindow& window = run.platform.window;
    EXPECT_EQ(window.left, 150);
    EXPECT_EQ(window.top, 300);
    EXPECT_EQ(window.width, 3440);
    EXPECT_EQ(window.height, 2015);

    EXPECT_EQ(run.platform.buttons.Count(), 13u) << "the template and buttons 1 to 12";
    ExpectCells(run.platform, {{1, 120, 120},
                               {2, 120, 495},
                               {3, 120, 870},
                               {4, 1740, 120},
                               {5, 1740, 495},
                               {6, 1740, 870}});
    for (int i = 1; i <= 12; ++i) {
        const FakeButton& button = run.platform.Button(i);
        EXPECT_EQ(button.visible, i <= 6) << i;
        EXPECT_EQ(button.width, 1500) << i;
        EXPECT_EQ(button.height, 375) << i;
        EXPECT_EQ(button.fontName, "Arial") << i;
    }
    EXPECT_EQ(run.platform.Button(5).caption, "Button 5");
    EXPECT_FALSE(run.platform.Button(0).visible) << "the template is never shown";
}

// With one row each button begins a new column, 1620 further right than the last.
TEST(PanelTest, OneRowOfFour) {
    ProgramRun run;
    run.Database(Grid(1, 4, 1, Buttons(4)));
    ASSERT_FALSE(run.Load());
    ExpectCells(run.platform, {{1, 120, 120}, {2, 1740, 120}, {3, 3360, 120}, {4, 4980, 120}});
    EXPECT_EQ(run.platform.window.width, 1500 * 4 + 120 * 5 + 80);
    EXPECT_EQ(run.platform.window.height, 375 + 240 + 650);
}

// Only [E] hides its button and only [D] disables one; a lower-case [b] counts like [B]. The grid
// has six places for five entries, and the sixth is still shown, enabled and with no caption.
TEST(PanelTest, TagsDecideVisibleAndEnabled) {
    ProgramRun run;
    run.Database(
        Grid(3, 2, 1, "[B]One,C:\\1.EXE\r\n[E]\r\n[D]Three,C:\\3.EXE\r\n[b]Four\r\n[NP]Next\r\n"));
    ASSERT_FALSE(run.Load());
    const struct {
        int button;
        bool visible, enabled;
        const char* caption;
    } expected[] = {
        {1, true, true, "One"},  {2, false, true, ""},    {3, true, false, "Three"},
        {4, true, true, "Four"}, {5, true, true, "Next"}, {6, true, true, ""},
    };
    for (const auto& e : expected) {
        const FakeButton& button = run.platform.Button(e.button);
        EXPECT_EQ(button.visible, e.visible) << e.button;
        EXPECT_EQ(button.enabled, e.enabled) << e.button;
        EXPECT_EQ(button.caption, e.caption) << e.button;
    }
    ExpectCells(run.platform, {{2, 120, 495}, {3, 120, 870}}); // [E] keeps its cell
}

// A [B] entry without a program still asks for the program icon, with an empty path, while [QR],
// [NP], [PP] and [E] ask for none. [D] gets its icon greyed.
TEST(PanelTest, IconsFollowTheTagsPageByPage) {
    const std::string entries = "[B]One,C:\\1.EXE\r\n[D]Two,C:\\2.EXE\r\n[E]\r\n[B]Four\r\n"
                                "[QR]Again\r\n[NP]Next\r\n[B]Seven,C:\\7.EXE\r\n[PP]Back\r\n";
    const struct {
        int button;
        const char* program;
        ButtonIcon icon;
    } expected[] = {
        {1, "C:\\1.EXE", ButtonIcon::Program},
        {2, "C:\\2.EXE", ButtonIcon::Greyed},
        {3, "", ButtonIcon::None},
        {4, "", ButtonIcon::Program},
        {5, "", ButtonIcon::None},
        {6, "", ButtonIcon::None},
        {7, "C:\\7.EXE", ButtonIcon::Program},
        {8, "", ButtonIcon::None},
    };
    ProgramRun run;
    run.Database(Grid(3, 2, 2, "[BUTTONICONS],1\r\n" + entries));
    ASSERT_FALSE(run.Load());
    // Only the page shown has asked for its icons.
    EXPECT_EQ(run.platform.Button(7).icon, ButtonIcon::None);
    // Shows page 2, so that buttons 7 and 8 ask for their icons too. Those of page 1 must keep
    // theirs while hidden.
    run.form.ButtonPanel().NextPage();
    for (const auto& e : expected) {
        EXPECT_EQ(run.platform.Button(e.button).program, e.program) << e.button;
        EXPECT_EQ(run.platform.Button(e.button).icon, e.icon) << e.button;
    }

    // The same entries without [BUTTONICONS]: not even the program path may reach a button.
    ProgramRun without;
    without.Database(Grid(3, 2, 2, entries));
    ASSERT_FALSE(without.Load());
    without.form.ButtonPanel().NextPage();
    for (const auto& e : expected) {
        EXPECT_EQ(without.platform.Button(e.button).program, "") << e.button;
        EXPECT_EQ(without.platform.Button(e.button).icon, ButtonIcon::None) << e.button;
    }
}

TEST(PanelTest, BackgroundFromThePalette) {
    // Written out in full, so that a change to any one of the sixteen colours is noticed.
    const std::uint32_t palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int index = 0; index < 16; ++index) {
        EXPECT_EQ(PaletteColor(index), palette[index]) << index;
    }
    ProgramRun grey;
    grey.Database("[WINDOWCOLOR],8\r\n[B]A");
    ASSERT_FALSE(grey.Load());
    // The number in [WINDOWCOLOR] is the index into the palette: entry 8 is 0x808080.
    EXPECT_EQ(grey.platform.window.backColor, 0x808080u);
    ProgramRun unset;
    unset.Database("[B]A");
    ASSERT_FALSE(unset.Load());
    EXPECT_EQ(unset.platform.window.backColor, 0u) << "no colour item gives black";
}

TEST(PanelTest, FailuresEndTheStartUp) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"colour 16", "[WINDOWCOLOR],16\r\n" + Grid(3, 2, 1, Buttons(6))},
        {"colour -1", "[WINDOWCOLOR],-1\r\n" + Grid(3, 2, 1, Buttons(6))},
        {"no pages", Grid(3, 2, 0, Buttons(6))},
        {"a word as a size", "[BUTTONWIDTH],wide\r\n[B]A"},
        {"a number beyond a double's range is a word",
         "[BUTTONHEIGHT],1" + std::string(400, '0') + "\r\n[B]A"},
        {"an exponent is no plain number", "[BUTTONPOSX],1e3\r\n[B]A"},
        {"a quoted empty text as a size", "[BUTTONPOSY],\"\"\r\n[B]A"},
        {"a word as the page count", "[NUMBEROFPAGE],two\r\n[B]A"},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(c.content);
        EXPECT_THROW(run.Load(), Failure) << c.name;
        EXPECT_TRUE(MessageBoxes(run.platform).empty()) << c.name;
    }
}

TEST(PanelTest, NoRowsMakesNoButtons) {
    ProgramRun run;
    run.Database("[BUTTONHORIZONTAL],2\r\n[NUMBEROFPAGE],2\r\n[BUTTONWIDTH],100\r\n"
                 "[BUTTONPOSX],8\r\n[BUTTONPOSY],8\r\n[B]A,C:\\A.EXE");
    ASSERT_FALSE(run.Load());
    EXPECT_EQ(run.form.ButtonPanel().State().ButtonsPerPage.ToNumber(), 0);
    EXPECT_EQ(run.platform.buttons.Count(), 1u);
    EXPECT_EQ(run.platform.window.width, 1500 * 2 + 120 * 3 + 80);
    EXPECT_EQ(run.platform.window.height, 240 + 650);
}

TEST(PanelTest, PageReachingPastTheTableFailsAtTheFirstButtonBeyond) {
    ProgramRun run;
    run.Database(Grid(1001, 1, 1, Buttons(3)));
    EXPECT_THROW(run.Load(), Failure);
    EXPECT_EQ(run.platform.buttons.Count(), 1001u) << "buttons up to entry 1000 only";
    EXPECT_TRUE(run.platform.Button(1000).visible) << "the buttons before it are shown";
}

TEST(PanelTest, FractionalAndNegativeSettingsStayInBounds) {
    for (const char* content :
         {"[BUTTONVERTICAL],2.5\r\n[BUTTONHORIZONTAL],2\r\n[NUMBEROFPAGE],1\r\n[B]A",
          "[BUTTONVERTICAL],-3\r\n[BUTTONHORIZONTAL],-2\r\n[NUMBEROFPAGE],2\r\n"
          "[BUTTONWIDTH],-100\r\n[B]A",
          "[BUTTONVERTICAL],3\r\n[BUTTONHORIZONTAL],2\r\n[NUMBEROFPAGE],1000000000\r\n[B]A"}) {
        ProgramRun run;
        run.Database(content);
        EXPECT_FALSE(run.Load()) << content;
        EXPECT_LE(run.platform.buttons.Count(), 1001u) << content;
    }
}

TEST(PanelTest, EntriesAreFoundOnThePagesThatShowThem) {
    ProgramRun run;
    run.Database(Grid(3, 2, 2, Buttons(12)));
    ASSERT_FALSE(run.Load());
    // Page 2 shown: the places of page 1 are still found where page 1 shows them.
    run.form.ButtonPanel().NextPage();
    const struct {
        int entry;
        int page, row, column; // page 0: on none of the two pages
    } cases[] = {
        {1, 1, 0, 0}, {5, 1, 1, 1}, {6, 1, 2, 1}, {8, 2, 1, 0}, {12, 2, 2, 1}, {13, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The second argument is the number of pages to search. Entry 8 is the second on page 2,
        // since that page begins at 7, and so has row 1 and column 0, both counted from 0.
        const std::optional<PagePlace> place = run.form.ButtonPanel().PlaceOf(c.entry, 2);
        ASSERT_EQ(place.has_value(), c.page != 0) << c.entry;
        if (place) {
            EXPECT_EQ(place->page, c.page) << c.entry;
            EXPECT_EQ(place->cell.row, c.row) << c.entry;
            EXPECT_EQ(place->cell.column, c.column) << c.entry;
        }
    }
    EXPECT_FALSE(run.form.ButtonPanel().PlaceOf(7, 1)) << "only the pages asked about";

    // 2.5 buttons a page: page 2 holds the positions 3.5 and 4.5, both button 4, so no page
    // shows button 3.
    ProgramRun half;
    // Page 2 begins at (2 - 1) * 2.5 + 1 = 3.5. Halves round to the even number, so 3.5 and 4.5
    // both give 4, while page 1 ends with button 2.
    half.Database("[BUTTONVERTICAL],2.5\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],2\r\n" +
                  Buttons(5));
    ASSERT_FALSE(half.Load());
    EXPECT_FALSE(half.form.ButtonPanel().PlaceOf(3, 2));
    EXPECT_EQ(half.form.ButtonPanel().PlaceOf(4, 2)->page, 2);
}

// Rows and columns count from 0, and a column ends when the rows counted equal the row number
// exactly. With 2.5 rows that never happens, so the cells go on in one column. Positions rise by 1
// and are rounded only for the index: 1.5, 2.5 and 3.5 give 2, 2 and 4.
TEST(PanelTest, PageWalkCountsCellsAsTheDisplayDoes) {
    using Cells = std::vector<std::vector<int>>; // index, row, column, ends its column
    const auto walk = [](double first, double last, double rows, double limit) {
        PageWalk page(first, last, rows, limit);
        Cells cells;
        while (const std::optional<PageCell> cell = page.Next()) {
            // The list is still empty when the first cell arrives, so this demands the flag on
            // that cell and on no later one.
            EXPECT_EQ(cell->first, cells.empty());
            cells.push_back({cell->index, cell->row, cell->column, cell->endsColumn ? 1 : 0});
        }
        return cells;
    };
    // No index is beyond infinity, so these walks end at their last position alone.
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double first, last, rows, limit;
        Cells cells;
    } cases[] = {
        {"two columns of two",
         5,
         8,
         2,
         kNoLimit,
         {{5, 0, 0, 0}, {6, 1, 0, 1}, {7, 0, 1, 0}, {8, 1, 1, 1}}},
        {"rows that are no whole number fill no column",
         1,
         3,
         2.5,
         kNoLimit,
         {{1, 0, 0, 0}, {2, 1, 0, 0}, {3, 2, 0, 0}}},
        {"positions round a half to the even index",
         1.5,
         3.5,
         1,
         kNoLimit,
         {{2, 0, 0, 1}, {2, 0, 1, 1}, {4, 0, 2, 1}}},
        {"the limit ends the walk before the first index beyond it",
         999,
         1002,
         3,
         1000,
         {{999, 0, 0, 0}, {1000, 1, 0, 0}}},
        {"an empty window", 7, 6, 2, kNoLimit, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(walk(c.first, c.last, c.rows, c.limit), c.cells) << c.name;
    }
    // No limit is given here. The first step yields 32767, the largest 16-bit number, and the next
    // must throw rather than wrap round or end quietly, as it would at a limit.
    PageWalk far(32767, 32768, 3);
    EXPECT_EQ(far.Next()->index, 32767);
    EXPECT_THROW(far.Next(), Failure) << "no button lies beyond the 16-bit range";
}

} // namespace
} // namespace vontaro::test
