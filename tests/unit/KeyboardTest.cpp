#include "Fixture.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace vontaro::test {
namespace {

using Key = NavigationKey;

// One entry per tag, captioned "Button i"; [B] entries start C:\X.EXE.
std::string Entries(std::initializer_list<const char*> tags) {
    std::string entries;
    int e = 0;
    for (const std::string tag : tags) {
        entries += tag + "Button " + std::to_string(++e);
        entries += tag == "[B]" ? ",C:\\X.EXE\r\n" : "\r\n";
    }
    return entries;
}

const char* Name(Key key) {
    static const char* const kNames[] = {"Up",   "Down", "Left",   "Right",
                                         "Home", "End",  "PageUp", "PageDown"};
    return kNames[static_cast<int>(key)];
}

// Three rows of four columns; the columns hold 1-3, 4-6, 7-9 and 10-12:
//    1   [D]4  [E]7   10
//  [E]2    5   [E]8   11
//    3     6     9   [NP]12
// Page 2 has a page button and nothing else usable.
struct GridPage : ProgramRun {
    GridPage() {
        Database(Grid(3, 4, 2,
                      Entries({"[B]", "[E]", "[B]", "[D]", "[B]", "[B]", "[E]", "[E]", "[B]", "[B]",
                               "[B]", "[NP]", "[PP]", "[E]", "[D]"})));
        EXPECT_FALSE(Load());
    }
};

TEST(KeyboardTest, ArrowsHomeAndEndMoveAlongTheGrid) {
    const struct {
        int from;
        Key key;
        int to;
    } cases[] = {
        // Within a column, over the empty place; the column's ends stop the focus.
        {1, Key::Down, 3},
        {3, Key::Up, 1},
        {3, Key::Down, 3},
        {1, Key::Up, 1},
        {5, Key::Down, 6},
        {5, Key::Up, 5}, // only the disabled button is above
        {12, Key::Up, 11},
        {9, Key::Up, 9}, // two empty places above, then the edge
        // Within a row, over disabled and empty places to the next button.
        {1, Key::Right, 10},
        {10, Key::Left, 1},
        {10, Key::Right, 10},
        {1, Key::Left, 1},
        {5, Key::Right, 11},
        {5, Key::Left, 5}, // the empty place is the last one that way
        {3, Key::Right, 6},
        {6, Key::Right, 9},
        {9, Key::Right, 12},
        {12, Key::Left, 9},
        // The page's first and last usable buttons, from anywhere.
        {6, Key::Home, 1},
        {1, Key::End, 12},
        {12, Key::End, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + Name(c.key));
        GridPage run;
        run.platform.SetButtonFocus(c.from);
        ASSERT_EQ(run.platform.buttons.Focused(), c.from);
        run.form.NavigationKeyDown(c.key, static_cast<std::int16_t>(c.from));
        EXPECT_EQ(run.platform.buttons.Focused(), c.to);
        EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, 1);
    }
}

TEST(KeyboardTest, WithoutAFocusedButtonOnlyHomeAndEndMove) {
    for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Home, Key::End}) {
        SCOPED_TRACE(Name(key));
        GridPage run;
        run.platform.buttons.LoseFocus();
        run.form.NavigationKeyDown(key, 0);
        EXPECT_EQ(run.platform.buttons.Focused(), key == Key::Home ? 1 : key == Key::End ? 12 : 0);
    }
}

// Three pages of three rows and two columns:
//   page 1: [E]1  [B]2  [B]3   [B]4  [P3]5  [NP]6
//   page 2: [D]7  [PP]8 [B]9   [B]10 [B]11  [NP]12
//   page 3: [B]13 [B]14 [PP]15 [B]16 [B]17  [NP]18 (a next page button on the last page)
struct ThreePageRun : ProgramRun {
    ThreePageRun() {
        Database(Grid(3, 2, 3,
                      Entries({"[E]", "[B]", "[B]", "[B]", "[P3]", "[NP]", "[D]", "[PP]", "[B]",
                               "[B]", "[B]", "[NP]", "[B]", "[B]", "[PP]", "[B]", "[B]", "[NP]"})));
        EXPECT_FALSE(Load());
    }
};

TEST(KeyboardTest, PageKeysPressThePagesOwnPageButtonAndATurnFocusesItsFirstButton) {
    constexpr int kNoKey = -1;
    const struct {
        int page;
        int key; // a NavigationKey, or kNoKey for a click on button `click`
        int click;
        int pageAfter;
        int focusAfter; // 0: the focus stays on button 4, 10 or 16, where it was put
    } cases[] = {
        {1, static_cast<int>(Key::PageDown), 0, 2, 8},
        {2, static_cast<int>(Key::PageDown), 0, 3, 13},
        {2, static_cast<int>(Key::PageUp), 0, 1, 2},
        {3, static_cast<int>(Key::PageUp), 0, 2, 8},
        // No previous page button on page 1; a page button that cannot move is pressed for
        // nothing; a jump button is no next page button.
        {1, static_cast<int>(Key::PageUp), 0, 1, 0},
        {3, static_cast<int>(Key::PageDown), 0, 3, 0},
        // Clicks turn the page the same way, a jump too, and to the page shown as well.
        {1, kNoKey, 6, 2, 8},
        {1, kNoKey, 5, 3, 13},
        {2, kNoKey, 8, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " key " + std::to_string(c.key) +
                     " click " + std::to_string(c.click));
        ThreePageRun run;
        for (int p = 1; p < c.page; ++p) {
            run.form.ButtonPanel().NextPage();
        }
        const int placed = c.page * 6 - 2;
        run.platform.SetButtonFocus(placed);
        if (c.key == kNoKey) {
            run.form.CmdBoxClick(static_cast<std::int16_t>(c.click));
        } else {
            run.form.NavigationKeyDown(static_cast<Key>(c.key), static_cast<std::int16_t>(placed));
        }
        EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, c.pageAfter);
        EXPECT_EQ(run.platform.buttons.Focused(), c.focusAfter == 0 ? placed : c.focusAfter);
        EXPECT_TRUE(MessageBoxes(run.platform).empty());
    }
}

TEST(KeyboardTest, StartUpAndEveryTurnFocusTheFirstUsableButton) {
    ThreePageRun run;
    EXPECT_EQ(run.platform.buttons.Focused(), 2) << "page 1 shows with its first usable button";
    run.form.ButtonPanel().JumpPage(3);
    run.platform.SetButtonFocus(17);
    run.form.ButtonPanel().JumpPage(3);
    EXPECT_EQ(run.platform.buttons.Focused(), 13) << "a jump to the page shown turns it too";

    // A page without a usable button leaves no button with the focus.
    ProgramRun bare;
    bare.Database(Grid(1, 2, 2, Entries({"[B]", "[NP]", "[E]", "[D]"})));
    ASSERT_FALSE(bare.Load());
    bare.form.NavigationKeyDown(Key::PageDown, 1);
    EXPECT_EQ(bare.form.ButtonPanel().State().CurrentPage, 2);
    EXPECT_EQ(bare.platform.buttons.Focused(), 0);
}

TEST(KeyboardTest, KeysStopWhereThePagesButtonsEnd) {
    // One and a half pages: page 2 holds buttons 7 to 12, of which 7 to 9 exist, so turning to
    // it fails at button 10 with the catch-all report, as a click on Next would.
    ProgramRun run;
    std::string database = Grid(3, 2, 2,
                                Entries({"[B]", "[B]", "[B]", "[B]", "[B]", "[NP]", "[B]", "[B]",
                                         "[B]", "[B]", "[B]", "[B]"}));
    database.replace(database.find("[NUMBEROFPAGE],2"), 16, "[NUMBEROFPAGE],1.5");
    run.Database(database);
    ASSERT_FALSE(run.Load());
    run.form.NavigationKeyDown(Key::PageDown, 1);
    ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
    EXPECT_EQ(MessageBoxes(run.platform)[0].text.substr(0, 15), "File Not Found!");
    EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, 2);
    const struct {
        Key key;
        int to;
    } steps[] = {{Key::End, 9}, {Key::Right, 9}, {Key::Down, 9}, {Key::Home, 7}};
    for (const auto& step : steps) {
        SCOPED_TRACE(Name(step.key));
        run.form.NavigationKeyDown(step.key,
                                   static_cast<std::int16_t>(run.platform.buttons.Focused()));
        EXPECT_EQ(run.platform.buttons.Focused(), step.to);
    }

    // A 16-bit page number past every button: the page shown has none, and no key fails.
    ProgramRun far;
    far.Database(Grid(3, 2, 1000000000, "[B]First\r\n[P32767]Far\r\n"));
    ASSERT_FALSE(far.Load());
    far.form.CmdBoxClick(2);
    ASSERT_EQ(far.form.ButtonPanel().State().CurrentPage, 32767);
    for (int k = 0; k <= static_cast<int>(Key::PageDown); ++k) {
        far.form.NavigationKeyDown(static_cast<Key>(k), 0);
    }
    EXPECT_EQ(MessageBoxes(far.platform).size(), 1u) << "only the jump's own report";
    EXPECT_EQ(far.form.ButtonPanel().State().CurrentPage, 32767);
}

} // namespace
} // namespace vontaro::test
