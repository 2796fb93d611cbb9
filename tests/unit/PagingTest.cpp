#include "Fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vontaro::test {
namespace {

// The indexes come in the order in which the platform's container yields them, and the tests
// compare them with ascending lists. The template, button 0, would be listed too if it were shown,
// and would fail those comparisons.
std::vector<int> VisibleButtons(const FakePlatform& platform) {
    std::vector<int> visible;
    for (const auto& [index, button] : platform.buttons) {
        if (button.visible) {
            visible.push_back(index);
        }
    }
    return visible;
}

// Both ends are included; a last below first gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> range;
    for (int i = first; i <= last; ++i) {
        range.push_back(i);
    }
    return range;
}

// Three pages of 3 x 2 buttons, started with page 1 shown.
struct ThreePages : ProgramRun {
    // Other entries may be passed, but the helpers below count on six places a page and three
    // pages.
    explicit ThreePages(const std::string& entries = Buttons(18)) {
        Database(Grid(3, 2, 3, entries));
        EXPECT_FALSE(Load());
    }
    Panel& panel() { return form.ButtonPanel(); }
    // Counts from page 1, so it is right only on a run that has not moved yet: page 3 takes two
    // steps. The ASSERT leaves just this helper, not the test that called it.
    void ShowPage(int page) {
        for (int p = 1; p < page; ++p) {
            panel().NextPage();
        }
        ASSERT_EQ(panel().State().CurrentPage, page);
    }
    // For page 2 the window is (2 - 1) * 6 + 1 = 7 to 2 * 6 = 12, and exactly those buttons may be
    // visible.
    void ExpectPage(int page) {
        EXPECT_EQ(panel().State().CurrentPage, page);
        EXPECT_EQ(panel().State().FirstIndex.ToNumber(), (page - 1) * 6 + 1);
        EXPECT_EQ(panel().State().LastIndex.ToNumber(), page * 6);
        EXPECT_EQ(VisibleButtons(platform), Range((page - 1) * 6 + 1, page * 6));
    }
};

TEST(PagingTest, MovesStayWithinThePages) {
    enum class Move { Next, Previous, Jump };
    const struct {
        int from;
        Move move;
        // Read by Jump only. The extreme targets are the ends of the 16-bit range.
        std::int16_t target;
        int to;
    } cases[] = {
        {1, Move::Next, 0, 2},
        {2, Move::Next, 0, 3},
        {3, Move::Next, 0, 3},
        {3, Move::Previous, 0, 2},
        {2, Move::Previous, 0, 1},
        {1, Move::Previous, 0, 1},
        {2, Move::Jump, 3, 3},
        {2, Move::Jump, 1, 1},
        {3, Move::Jump, 2, 2},
        {2, Move::Jump, 2, 2},
        {1, Move::Jump, 3, 3},
        {3, Move::Jump, 1, 1},
        // Targets outside the pages go to the nearest page.
        {2, Move::Jump, 0, 1},
        {2, Move::Jump, -5, 1},
        {1, Move::Jump, 4, 3},
        {2, Move::Jump, 32767, 3},
        {3, Move::Jump, -32768, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from page " + std::to_string(c.from) + ", move " +
                     std::to_string(static_cast<int>(c.move)) + " " + std::to_string(c.target));
        // A new run each time, because ShowPage has to start from page 1.
        ThreePages run;
        run.ShowPage(c.from);
        switch (c.move) {
        case Move::Next:
            run.panel().NextPage();
            break;
        case Move::Previous:
            run.panel().PreviousPage();
            break;
        case Move::Jump:
            run.panel().JumpPage(c.target);
            break;
        }
        run.ExpectPage(c.to);
    }
}

TEST(PagingTest, OnePageIgnoresNextAndPrevious) {
    ProgramRun run;
    run.Database(Grid(2, 2, 1, Buttons(4)));
    ASSERT_FALSE(run.Load());
    run.platform.buttons.At(3).visible = false; // a move would show it again
    run.form.ButtonPanel().NextPage();
    run.form.ButtonPanel().PreviousPage();
    EXPECT_EQ(VisibleButtons(run.platform), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, 1);
}

TEST(PagingTest, AJumpToThePageShownLaysItOutAfresh) {
    ThreePages run;
    run.ShowPage(2);
    run.platform.buttons.At(8).caption = "changed";
    run.platform.buttons.At(8).left = 0;
    run.form.ButtonPanel().JumpPage(2);
    run.ExpectPage(2);
    EXPECT_EQ(run.platform.Button(8).caption, "Button 8");
    EXPECT_EQ(run.platform.Button(8).left, 120);
}

TEST(PagingTest, DisabledAndEmptyPlacesKeepTheirStateWhenTheirPageReturns) {
    std::string entries = Buttons(18);
    const std::string seventh = "[B]Button 7,C:\\X.EXE\r\n";
    const std::string ninth = "[B]Button 9,C:\\X.EXE\r\n";
    // If Buttons wrote its entries differently, find would fail and replace would throw, so the
    // test cannot run on unchanged entries unnoticed.
    entries.replace(entries.find(seventh), seventh.size(), "[D]Button 7\r\n");
    entries.replace(entries.find(ninth), ninth.size(), "[E]\r\n");
    ThreePages run(entries);
    // The second round comes back to page 2 after it has been hidden, which must neither enable
    // button 7 nor show the empty place 9.
    for (int round = 0; round < 2; ++round) {
        run.panel().NextPage();
        EXPECT_EQ(VisibleButtons(run.platform), (std::vector<int>{7, 8, 10, 11, 12}));
        EXPECT_FALSE(run.platform.Button(7).enabled);
        EXPECT_TRUE(run.platform.Button(8).enabled);
        run.panel().NextPage();
        EXPECT_FALSE(run.platform.Button(7).visible);
        // Back to page 1, so that NextPage leads to page 2 again in the next round.
        run.panel().JumpPage(1);
    }
}

// 20 x 30 buttons a page: page 2 reaches past entry 1000.
TEST(PagingTest, APagePastTheLastEntryFailsWithTheWindowMoved) {
    ProgramRun run;
    run.Database(Grid(20, 30, 2, Buttons(1000)));
    ASSERT_FALSE(run.Load());
    // Page 2 covers 601 to 1200. Buttons up to 1000 are shown before entry 1001 fails, and the
    // page number and first index, already moved on, are not set back.
    EXPECT_THROW(run.form.ButtonPanel().NextPage(), Failure);
    EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, 2);
    EXPECT_EQ(run.form.ButtonPanel().State().FirstIndex.ToNumber(), 601);
    EXPECT_EQ(VisibleButtons(run.platform), Range(601, 1000));
}

// [NUMBEROFPAGE],1.5 of 3 x 2 buttons makes buttons 1 to 9: page 2 fails at button 10, and
// every move from it still works, since a button never made needs no hiding.
TEST(PagingTest, APartialPageFailsToShowButCanBeLeft) {
    ProgramRun run;
    std::string database = Grid(3, 2, 1, Buttons(9));
    database.replace(database.find("[NUMBEROFPAGE],1"), 16, "[NUMBEROFPAGE],1.5");
    run.Database(database);
    ASSERT_FALSE(run.Load());
    Panel& panel = run.form.ButtonPanel();
    const struct {
        const char* move;
        void (Panel::*call)();
    } leaves[] = {{"previous", &Panel::PreviousPage}, {"jump", nullptr}};
    for (const auto& leave : leaves) {
        SCOPED_TRACE(leave.move);
        EXPECT_THROW(panel.NextPage(), Failure);
        EXPECT_EQ(panel.State().CurrentPage, 2);
        EXPECT_EQ(VisibleButtons(run.platform), Range(7, 9));
        if (leave.call != nullptr) {
            (panel.*leave.call)();
        } else {
            panel.JumpPage(1);
        }
        EXPECT_EQ(panel.State().CurrentPage, 1);
        EXPECT_EQ(VisibleButtons(run.platform), Range(1, 6));
    }
}

} // namespace
} // namespace vontaro::test
