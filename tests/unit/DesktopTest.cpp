/*
 * Checks what the settings ask of the platform besides the buttons: the summon key, the watch on
 * the database file, the window on top and the claim on the database. After Load the tests store a
 * changed file and call the form's handlers themselves, in place of the platform. The outcome is
 * read from the platform's present state or counted in its list of events, which keeps growing
 * from the start-up on unless a test clears it. Load returns false when the start-up went through,
 * and the steps that follow rely on that.
 */
#include "Fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vontaro::test {
namespace {

// The full path under which ProgramRun stores the database by default. Adding a file under it
// again acts as a save.
constexpr char kDatabase[] = "C:\\APPS\\Vontaro.cfg";
constexpr KeyCombination kCtrlAltV{KeyCombination::kCtrl | KeyCombination::kAlt, 'V'};

// A panel of two buttons, the first of them disabled. The settings go in front because [D]Off ends
// the settings block, and they must end in a line break, or the last value would run into that
// tag.
std::string Panel(const std::string& settings) {
    return Grid(2, 1, 1, settings + "[D]Off\r\n[B]On,C:\\X.EXE\r\n");
}

// Windows numbers letters and digits by their upper-case character codes and the function keys
// from 0x70 for F1, so F5 is 0x70 + 4 = 0x74 and F24 is 0x70 + 23 = 0x87. A function key may stand
// alone, with no modifier bits.
TEST(DesktopTest, CombinationsReachThePlatformAsWindowsKeys) {
    const struct {
        const char* hotkey;
        KeyCombination key;
    } cases[] = {
        {"Ctrl+Alt+V", kCtrlAltV},
        {"win+7", {KeyCombination::kWin, '7'}},
        {"Shift+Win+F5", {KeyCombination::kShift | KeyCombination::kWin, 0x74}},
        {"F24", {0, 0x87}},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(Panel(std::string("[HOTKEY],") + c.hotkey + "\r\n"));
        ASSERT_FALSE(run.Load());
        ASSERT_TRUE(run.platform.summonKey.has_value()) << c.hotkey;
        EXPECT_EQ(*run.platform.summonKey, c.key) << c.hotkey;
        EXPECT_TRUE(MessageBoxes(run.platform).empty()) << c.hotkey;
    }
}

TEST(DesktopTest, ATakenCombinationIsWarnedAboutAndTheStartUpGoesOn) {
    ProgramRun run;
    // Set before Load, since the start-up itself asks for the key.
    run.platform.takenKeys = {kCtrlAltV};
    run.Database(Panel("[HOTKEY],ctrl+alt+v\r\n[RELOAD],1\r\n"));
    ASSERT_FALSE(run.Load());
    ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
    const RecordedMessageBox box = MessageBoxes(run.platform)[0];
    EXPECT_EQ(
        box.text,
        "Ctrl+Alt+V is taken by another program!\r\n\r\nVontaro runs on without its [HOTKEY].");
    EXPECT_EQ(box.style, kMessageBoxExclamation);
    EXPECT_EQ(box.title, "Warning!");
    EXPECT_FALSE(run.platform.summonKey.has_value());
    // The second button is on show, so the panel was built in spite of the refused key.
    EXPECT_TRUE(run.platform.Button(2).visible);

    // A save that asks for the same combination does not warn again.
    run.platform.AddFile(kDatabase, Panel("[HOTKEY],Ctrl+Alt+V\r\n[RELOAD],1\r\n[FONTSIZE],9\r\n"));
    // The form reads the file again only because [RELOAD] is on. The save changes the font size
    // alone, and the number of boxes stays at the one from the start-up.
    run.form.DatabaseChanged();
    EXPECT_EQ(MessageBoxes(run.platform).size(), 1u);
}

TEST(DesktopTest, ACombinationThatAnotherVontaroHoldsIsNamedAsSuch) {
    ProgramRun run;
    run.platform.takenKeys = {kCtrlAltV};
    // The key is in both lists: the first has the request refused, and the second changes the
    // wording from another program to another Vontaro.
    run.platform.vontaroKeys = {kCtrlAltV};
    run.Database(Panel("[HOTKEY],ctrl+alt+v\r\n"));
    ASSERT_FALSE(run.Load());
    EXPECT_EQ(MessageBoxes(run.platform),
              (std::vector<RecordedMessageBox>{
                  {"Ctrl+Alt+V is taken by another Vontaro!\r\n\r\nIt summons the panel of another "
                   "database; this one runs on without its [HOTKEY].",
                   kMessageBoxExclamation, "Warning!"}}));
}

// One panel per database: the start-up claims the file it reads, by its full path; where
// another Vontaro shows that database, the start-up ends there, having said nothing and made
// no window. A reload reads the file again without claiming it anew.
TEST(DesktopTest, ADatabaseThatAnotherVontaroShowsEndsTheStartUp) {
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "shown elsewhere" : "shown nowhere");
        ProgramRun run;
        if (elsewhere) {
            // Spelt in capitals on purpose: the claim is made as C:\APPS\Vontaro.cfg and must
            // still be refused, as Windows paths do not differ by case.
            run.platform.databasesShownElsewhere.insert("C:\\APPS\\VONTARO.CFG");
        }
        // The position lies far off the screen and would raise a warning as soon as it was read.
        // That none appears when the database is shown elsewhere proves that the claim comes
        // before the reading.
        run.Database(Panel("[RELOAD],1\r\n[WINDOWPOSX],99999\r\n"));
        EXPECT_EQ(run.Load(), elsewhere);
        const auto claims = EventsOf<DatabaseClaimed>(run.platform.events);
        EXPECT_EQ(claims, (std::vector<DatabaseClaimed>{{kDatabase, !elsewhere}}));
        if (elsewhere) {
            EXPECT_TRUE(MessageBoxes(run.platform).empty()) << "not even the position's warning";
            EXPECT_TRUE(EventsOf<ButtonMade>(run.platform.events).empty());
            continue;
        }
        // Drops the claim made by the start-up, so that any claim found below would come from the
        // reload.
        run.platform.events.clear();
        run.form.DatabaseChanged();
        EXPECT_TRUE(EventsOf<DatabaseClaimed>(run.platform.events).empty());
    }
}

TEST(DesktopTest, EachServiceIsAskedForOnceAndGivenUpWhenASaveDropsIt) {
    ProgramRun run;
    run.Database(Panel("[RELOAD],1\r\n[ONTOP],1\r\n[HOTKEY],Ctrl+Alt+V\r\n"));
    ASSERT_FALSE(run.Load());
    EXPECT_EQ(run.platform.watchedFile, kDatabase);
    EXPECT_TRUE(run.platform.window.onTop);
    EXPECT_EQ(run.platform.summonKey, kCtrlAltV);

    // Same three options, one more button. The counts below include the start-up, so 1 means that
    // the reload asked for nothing again.
    run.platform.AddFile(kDatabase, Panel("[RELOAD],1\r\n[ONTOP],1\r\n[HOTKEY],Ctrl+Alt+V\r\n") +
                                        "[B]Three\r\n");
    run.form.DatabaseChanged();
    EXPECT_EQ(EventsOf<FileWatched>(run.platform.events).size(), 1u);
    EXPECT_EQ(EventsOf<OnTopSet>(run.platform.events).size(), 1u);
    EXPECT_EQ(EventsOf<SummonKeyRegistered>(run.platform.events).size(), 1u);

    // Leaving [ONTOP] out is enough to give it up, and the new combination takes the place of the
    // old one.
    run.platform.AddFile(kDatabase, Panel("[RELOAD],1\r\n[HOTKEY],F5\r\n"));
    run.form.DatabaseChanged();
    EXPECT_FALSE(run.platform.window.onTop);
    EXPECT_EQ(run.platform.summonKey, (KeyCombination{0, 0x74}));

    // This save is still read, as the watch is on when it arrives; it then ends the watch and
    // releases the key.
    run.platform.AddFile(kDatabase, Panel("[RELOAD],0\r\n"));
    run.form.DatabaseChanged();
    EXPECT_EQ(run.platform.watchedFile, "");
    EXPECT_FALSE(run.platform.summonKey.has_value());
    // Not watched any more: a change told late is not read.
    run.platform.AddFile(kDatabase, Panel("[RELOAD],1\r\n[ONTOP],1\r\n"));
    // [ONTOP] serves as the probe: had the file been read, the window would be on top again.
    run.form.DatabaseChanged();
    EXPECT_FALSE(run.platform.window.onTop);
}

// However often the platform tells it, the user hears once that saves are no longer seen.
TEST(DesktopTest, AWatchThatEndsIsWarnedAboutOnce) {
    ProgramRun run;
    run.Database(Panel("[RELOAD],1\r\n"));
    ASSERT_FALSE(run.Load());
    // Clears what the start-up recorded, so that the one box counted below stems from the two
    // calls.
    run.platform.events.clear();
    run.form.WatchEnded();
    run.form.WatchEnded();
    ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
    EXPECT_EQ(MessageBoxes(run.platform)[0].text,
              std::string("Windows cannot watch \"") + kDatabase +
                  "\" for changes!\r\n\r\nThe panel no longer follows its file: restart Vontaro "
                  "to see a change.");
    EXPECT_EQ(MessageBoxes(run.platform)[0].title, "Warning!");
    EXPECT_EQ(MessageBoxes(run.platform)[0].style, 48);
    EXPECT_FALSE(run.platform.ended);
}

TEST(DesktopTest, TheSummonKeyBringsTheWindowForwardWithTheFocusOnTheFirstUsableButton) {
    ProgramRun run;
    run.Database(Grid(3, 1, 1, "[HOTKEY],Ctrl+Alt+V\r\n[D]Off\r\n[B]On\r\n[B]Three\r\n"));
    ASSERT_FALSE(run.Load());
    // The focus starts on the third button so that the move can be seen. It goes to 2 and not to
    // 1, because the first button is disabled.
    run.platform.SetButtonFocus(3);
    // A minimised window is not in front, so the press summons the panel instead of putting it
    // away.
    run.platform.window.minimised = true;
    run.form.SummonKeyPressed();
    EXPECT_EQ(run.platform.window.broughtForward, 1);
    EXPECT_FALSE(run.platform.window.minimised);
    EXPECT_EQ(run.platform.buttons.Focused(), 2);
}

// Pressed while the panel is in front, the key puts it away; pressed again, it summons it.
TEST(DesktopTest, TheSummonKeyTogglesThePanel) {
    ProgramRun run;
    run.Database(Grid(2, 1, 1, "[HOTKEY],Ctrl+Alt+V\r\n[B]One\r\n[B]Two\r\n"));
    ASSERT_FALSE(run.Load());
    run.platform.events.clear();
    // After the start-up the first press brings the panel forward, so four presses give forward,
    // back, forward, back: two of each, with the panel away at the end.
    for (int press = 0; press < 4; ++press) {
        run.form.SummonKeyPressed();
    }
    EXPECT_EQ(EventsOf<BroughtForward>(run.platform.events).size(), 2u);
    EXPECT_EQ(EventsOf<SentBack>(run.platform.events).size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SentBack>(run.platform.events.back()));
    EXPECT_TRUE(run.platform.window.minimised);
}

} // namespace
} // namespace vontaro::test
