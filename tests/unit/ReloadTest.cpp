/*
 * Saves a changed database under a running program and checks what becomes of the panel, the
 * window and the messages to the user. A test starts the program on one file, may turn pages, then
 * swaps the file's content or removes it and calls DatabaseChanged. A file that loads replaces the
 * panel in place, while one that fails or is gone has to leave buttons and page as they were and
 * tell the user why. Results are read from the fake platform's buttons, window and recorded
 * events, so start-up events are cleared where only those of the reload should count.
 */
#include "Fixture.h"
#include "platform/FormDesign.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vontaro::test {
namespace {

// This has to be the file that the start-up loaded, since Save overwrites it and the reload reads
// it again.
constexpr char kDatabase[] = "C:\\APPS\\Vontaro.cfg";

// What a user sees of a button.
using ButtonLook = std::tuple<std::string, bool, bool, float, float, float, std::string>;

// Copies the values, so a snapshot taken before a save stays unchanged while the platform's
// buttons change. No index is left out, so a button that was added or removed makes two snapshots
// differ as well.
std::map<int, ButtonLook> Looks(const FakePlatform& platform) {
    std::map<int, ButtonLook> looks;
    for (const auto& [index, b] : platform.buttons) {
        looks[index] = {b.caption, b.visible, b.enabled, b.left, b.top, b.width, b.fontName};
    }
    return looks;
}

// Lists the visible buttons by index, leaving out index 0, the template that the others are made
// from. The tests compare whole lists, so a button left over from another page fails them just as
// a missing one does.
std::vector<int> Shown(const FakePlatform& platform) {
    std::vector<int> shown;
    for (const auto& [index, button] : platform.buttons) {
        if (index >= 1 && button.visible) {
            shown.push_back(index);
        }
    }
    return shown;
}

// Three pages of two rows, one column: page 2 holds a disabled button and goes back.
const std::string kFirst = Grid(2, 1, 3,
                                "[RELOAD],1\r\n"
                                "[B]One,C:\\X.EXE\r\n[NP]Next\r\n"
                                "[D]Three,C:\\X.EXE\r\n[PP]Back\r\n"
                                "[B]Five,C:\\X.EXE\r\n[Q]Quit\r\n");

// A program already running on kFirst, with page 1 shown. With two buttons to a page, page 2 holds
// entries 3 and 4, and page 3 holds 5 and 6.
struct ReloadRun : ProgramRun {
    ReloadRun() {
        Database(kFirst);
        // Load returns true when the start-up ended the program, so false means that the panel is
        // up.
        EXPECT_FALSE(Load());
    }
    // Both steps are needed, in this order: the new content has to be in place before the notice,
    // because DatabaseChanged reads the file.
    void Save(const std::string& content) {
        platform.AddFile(kDatabase, content);
        form.DatabaseChanged();
    }
    const Panel& panel() const { return form.ButtonPanel(); }
};

TEST(ReloadTest, AGoodFileReplacesThePanelInPlace) {
    ReloadRun run;
    // Leaves page 1, so that a reload which fell back to the first page would be noticed.
    run.form.ButtonPanel().NextPage();
    // The user moved the window; the new file leaves its position alone.
    run.platform.window.left = 4500;
    run.platform.window.top = 3000;
    run.platform.events.clear();

    // Two pages now, no [FONT]: page 2 stays, its disabled button enabled, in the design font.
    run.Save("[WINDOWPOSX],10\r\n[WINDOWPOSY],20\r\n[BUTTONVERTICAL],2\r\n"
             "[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],2\r\n[BUTTONWIDTH],120\r\n"
             "[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n[BUTTONPOSY],8\r\n[WINDOWCOLOR],9\r\n"
             "[RELOAD],1\r\n"
             "[B]Uno,C:\\X.EXE\r\n[NP]Next\r\n[B]Tres,C:\\X.EXE\r\n[PP]Back\r\n");

    EXPECT_EQ(run.panel().State().CurrentPage, 2);
    // Two rows by one column make two buttons a page, so page 2 is entries 3 and 4.
    EXPECT_EQ(Shown(run.platform), (std::vector<int>{3, 4}));
    const FakeButton& three = run.platform.Button(3);
    EXPECT_EQ(three.caption, "Tres");
    EXPECT_TRUE(three.enabled);
    // 120 pixels at 15 twips each.
    EXPECT_EQ(three.width, 1800);
    EXPECT_EQ(three.fontName, design::kFontFace);
    // Entry 3 was disabled before the save; it can take the focus now that the new file enables
    // it.
    EXPECT_EQ(run.platform.buttons.Focused(), 3);
    // The third page's buttons are gone.
    EXPECT_FALSE(run.platform.buttons.Exists(5));
    EXPECT_EQ(run.platform.window.left, 4500);
    EXPECT_EQ(run.platform.window.top, 3000);
    // The 120 here is [BUTTONPOSX], 8 pixels at 15 twips, counted twice; with the button's 1800
    // and the 80 the width comes to 2120.
    EXPECT_EQ(run.platform.window.width, 1800 + 2 * 120 + 80);
    EXPECT_EQ(run.platform.window.backColor, PaletteColor(9));
    EXPECT_TRUE(MessageBoxes(run.platform).empty());
    EXPECT_TRUE(FailureReports(run.platform).empty());
    EXPECT_FALSE(run.platform.ended);
    // Reloading a panel must not run the command of a button on it.
    EXPECT_TRUE(Starts(run.platform).empty());
}

TEST(ReloadTest, AFileThatMovesTheWindowOrDropsThePageShowsPageOneThere) {
    ReloadRun run;
    run.form.ButtonPanel().NextPage();
    run.form.ButtonPanel().NextPage();
    // The panel is on page 3 and the new file has a single page, so the current page no longer
    // exists and page 1 takes its place.
    run.Save(Grid(2, 1, 1, "[RELOAD],1\r\n[D]Off\r\n[B]On,C:\\X.EXE\r\n"));
    // Grid places the window at (10, 20), as before: only the page changes.
    EXPECT_EQ(run.panel().State().CurrentPage, 1);
    EXPECT_EQ(Shown(run.platform), (std::vector<int>{1, 2}));
    // Button 1 is disabled by [D], so the focus goes to the next one that can take it.
    EXPECT_EQ(run.platform.buttons.Focused(), 2);

    // A keyword given again takes its later value.
    run.Save(Grid(2, 1, 1, "[WINDOWPOSX],30\r\n[WINDOWPOSY],40\r\n[RELOAD],1\r\n[B]A\r\n[B]B\r\n"));
    // Grid's own position of 10 and 20 comes earlier in the file, so 30 and 40 win: 450 and 600
    // twips.
    EXPECT_EQ(run.platform.window.left, 30 * 15);
    EXPECT_EQ(run.platform.window.top, 40 * 15);
}

TEST(ReloadTest, AFileThatWouldEndTheStartUpLeavesThePanelWithItsReport) {
    const struct {
        const char* what;
        const char* content;
        const char* warning; // the box the start-up would end with, or
        const char* report;  // its error report
    } cases[] = {
        {"colour", "[RELOAD],1\r\n[WINDOWCOLOR],99\r\n[B]A\r\n", nullptr,
         "Vontaro.cfg, line 12: the value of [WINDOWCOLOR] must be a whole number from 0 to 15; "
         "99 is not."},
        {"no pages", "[RELOAD],1\r\n[NUMBEROFPAGE],0\r\n[B]A\r\n", nullptr,
         "Vontaro.cfg, line 12: the value of [NUMBEROFPAGE] must be at least 1 when a page holds "
         "buttons; 0 pages give none of the 2 buttons of page 1."},
        {"not a number", "[BUTTONWIDTH],wide\r\n[B]A\r\n", nullptr, "[BUTTONWIDTH]"},
    };
    for (const auto& c : cases) {
        ReloadRun run;
        run.form.ButtonPanel().NextPage();
        run.platform.events.clear();
        // Taken after the page turn, so it holds page 2 as the user sees it at the moment of the
        // save.
        const auto before = Looks(run.platform);
        run.Save(Grid(2, 1, 3, c.content));
        if (c.warning != nullptr) {
            ASSERT_EQ(MessageBoxes(run.platform).size(), 1u) << c.what;
            EXPECT_EQ(MessageBoxes(run.platform)[0].text, c.warning) << c.what;
            EXPECT_TRUE(FailureReports(run.platform).empty()) << c.what;
        } else {
            EXPECT_TRUE(MessageBoxes(run.platform).empty()) << c.what;
            ASSERT_EQ(FailureReports(run.platform).size(), 1u) << c.what;
            // Searches for a part of the report, so the text around the expected words may vary.
            EXPECT_NE(FailureReports(run.platform)[0].find(c.report), std::string::npos)
                << FailureReports(run.platform)[0];
        }
        EXPECT_FALSE(run.platform.ended) << c.what;
        EXPECT_EQ(Looks(run.platform), before) << c.what;
        EXPECT_EQ(run.panel().State().CurrentPage, 2) << c.what;
        // The looks cover only what is drawn; this checks that the table of entries behind the
        // buttons was kept too.
        EXPECT_EQ(run.form.State().buttonTable(3).Caption, "Three") << c.what;

        // The next good save comes in as ever.
        run.Save(Grid(2, 1, 1, "[RELOAD],1\r\n[B]Again\r\n[E]\r\n"));
        // The last case's bad file has no [RELOAD], yet this save is still followed: a file that
        // failed does not change whether the database is watched.
        EXPECT_EQ(run.platform.Button(1).caption, "Again") << c.what;
    }
}

// The locator file is not to blame: the warning says what happened, and the next save, once
// the file is back, comes in as ever.
TEST(ReloadTest, ADatabaseThatIsGoneIsWarnedAboutUntilItReturns) {
    const std::string gone = std::string("\"") + kDatabase +
                             "\" is gone!\r\n\r\nThe panel stays as it is, and follows the file "
                             "again when it returns.";
    // The warning has to be the same whether only the file or its whole directory has disappeared.
    for (const bool directory : {false, true}) {
        SCOPED_TRACE(directory ? "its directory removed" : "the file removed");
        ReloadRun run;
        run.form.ButtonPanel().NextPage();
        const auto before = Looks(run.platform);
        // Cleared before the file is removed, so the one box counted below comes from this notice.
        run.platform.events.clear();
        run.platform.RemoveFile(kDatabase);
        if (directory) {
            run.platform.RemoveDirectory("C:\\APPS");
        }
        run.form.DatabaseChanged();
        ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
        EXPECT_EQ(MessageBoxes(run.platform)[0].text, gone);
        EXPECT_EQ(MessageBoxes(run.platform)[0].title, "Warning!");
        EXPECT_EQ(MessageBoxes(run.platform)[0].style, 48);
        EXPECT_FALSE(run.platform.ended);
        EXPECT_EQ(Looks(run.platform), before);
        EXPECT_EQ(run.panel().State().CurrentPage, 2);

        run.platform.events.clear();
        run.Save(Grid(2, 1, 1, "[RELOAD],1\r\n[B]Back\r\n[E]\r\n"));
        // The file's return is taken without a further message; the earlier warning was cleared
        // just above.
        EXPECT_TRUE(MessageBoxes(run.platform).empty());
        EXPECT_EQ(run.platform.Button(1).caption, "Back");
    }
}

// A left position of 5000 pixels lies beyond the screen. That is a warning and not a failure, so
// the new panel still comes in, with the window's left edge at 0, and the reload must not repeat
// the box.
TEST(ReloadTest, AWarningThatTheStartUpGoesOnAfterShowsOnce) {
    ReloadRun run;
    run.platform.events.clear();
    run.Save(Grid(2, 1, 1, "[WINDOWPOSX],5000\r\n[RELOAD],1\r\n[B]A\r\n[B]B\r\n"));
    ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
    EXPECT_EQ(MessageBoxes(run.platform)[0].text, kBeyondScreenWarning);
    EXPECT_EQ(run.platform.window.left, 0);
    EXPECT_EQ(run.platform.Button(1).caption, "A");
}

// Uses ProgramRun directly, because the file of ReloadRun asks for [RELOAD]. DatabaseChanged is
// called all the same, to show that the notice itself is ignored and the old caption stays.
TEST(ReloadTest, WithoutReloadNothingIsWatchedNorReadAgain) {
    ProgramRun run;
    run.Database(Grid(2, 1, 1, "[B]One\r\n[E]\r\n"));
    ASSERT_FALSE(run.Load());
    EXPECT_EQ(run.platform.watchedFile, "");
    // A database that asks for no desktop service gets none of them asked for.
    EXPECT_TRUE(EventsOf<FileWatched>(run.platform.events).empty());
    EXPECT_TRUE(EventsOf<SummonKeyRegistered>(run.platform.events).empty());
    EXPECT_TRUE(EventsOf<OnTopSet>(run.platform.events).empty());
    run.platform.AddFile(kDatabase, Grid(2, 1, 1, "[B]Changed\r\n[E]\r\n"));
    run.form.DatabaseChanged();
    EXPECT_EQ(run.platform.Button(1).caption, "One");
}

} // namespace
} // namespace vontaro::test
