/*
 * Loads small database texts through a recording platform and checks what the settings, the button
 * table, the load observer and the message boxes hold afterwards. A case usually starts a
 * ProgramRun of its own, so nothing carries over from one text to the next; the text, the
 * arguments and the observer have to be in place before the load. LoadDatabase covers the reading,
 * while Load runs the start-up as a whole and returns true when it ended there. Values that cannot
 * be used surface as a thrown Failure, whereas an off-screen position or a missing file is told in
 * a message box.
 */
#include "Fixture.h"
#include "database/DatabaseRecord.h"
#include "database/ItemStore.h"

#include <climits>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace vontaro::test {
namespace {

// Two pages of four buttons, one line of the file a row.
constexpr char kSample[] = "[WINDOWPOSX],600\r\n"
                           "[WINDOWPOSY],20\r\n"
                           "[BUTTONVERTICAL],2\r\n"
                           "[BUTTONHORIZONTAL],2\r\n"
                           "[NUMBEROFPAGE],2\r\n"
                           "[BUTTONWIDTH],100\r\n"
                           "[BUTTONHEIGHT],25\r\n"
                           "[BUTTONPOSX],8\r\n"
                           "[BUTTONPOSY],8\r\n"
                           "[WINDOWCOLOR],8\r\n"
                           "[FONT],Arial\r\n"
                           "[FONTSIZE],10\r\n"
                           "[B]Editor,C:\\EDIT\\EDIT.EXE README.TXT\r\n"
                           "[B]Calculator\r\n"
                           ";not installed yet\r\n"
                           "[D]Reports,C:\\REP\\REP.EXE\r\n"
                           "[NP]More\r\n"
                           "[PP]Back\r\n"
                           "[E]\r\n"
                           "[QR]Reload\r\n"
                           "[Q]Quit\r\n";

// Flattens an entry into tag, caption and command, in that order, so that it compares with a
// braced list of strings. An index outside the table throws a Failure, so the caller keeps to 1 up
// to kEntries.
std::vector<std::string> Entry(const ButtonTable& table, int e) {
    return {table(e).Tag, table(e).Caption, table(e).Command};
}

using Entries = std::vector<std::vector<std::string>>;

// Collects the entries from 1 up to the first one with an empty tag. Anything behind such a gap
// stays unseen, so a test that cares about the rest of the table has to look at it separately.
Entries EntriesOf(const ButtonTable& table) {
    Entries entries;
    // The bound is tested before the tag: with a full table the last step reaches kEntries + 1,
    // and asking the table for that entry would throw.
    for (int e = 1; e <= ButtonTable::kEntries && !table(e).Tag.empty(); ++e) {
        entries.push_back(Entry(table, e));
    }
    return entries;
}

// The comment after [B]Calculator stands where its command would, so that entry keeps an empty
// command and [D]Reports still becomes entry 3 with its own command.
TEST(DatabaseTest, SampleDatabase) {
    ProgramRun run;
    run.Database(kSample);
    run.LoadDatabase();
    const Settings& s = run.form.State().settings;
    EXPECT_EQ(s.WindowPosX.ToNumber(), 600);
    EXPECT_EQ(s.WindowPosY.ToNumber(), 20);
    EXPECT_EQ(s.ButtonVertical.ToNumber(), 2);
    EXPECT_EQ(s.ButtonHorizontal.ToNumber(), 2);
    EXPECT_EQ(s.NumberOfPage.ToNumber(), 2);
    EXPECT_EQ(s.ButtonWidth.ToNumber(), 100);
    EXPECT_EQ(s.ButtonHeight.ToNumber(), 25);
    EXPECT_EQ(s.ButtonPosX.ToNumber(), 8);
    EXPECT_EQ(s.ButtonPosY.ToNumber(), 8);
    // The colour is held as a plain whole number, converted while the file is read; the settings
    // above keep the value as an item, which is turned into a number when asked.
    EXPECT_EQ(s.WindowColor, 8);
    EXPECT_EQ(run.platform.Button(0).fontName, "Arial");
    // 10 points are 13.33 pixels at 96 DPI; the font takes 13, which is 9.75 points.
    EXPECT_EQ(run.platform.window.fontSize, 9.75f);
    EXPECT_EQ(run.platform.Button(0).fontSize, 9.75f);

    const Entries expected = {
        {"[B]", "Editor", "C:\\EDIT\\EDIT.EXE README.TXT"},
        {"[B]", "Calculator", ""},
        {"[D]", "Reports", "C:\\REP\\REP.EXE"},
        {"[NP]", "More", ""},
        {"[PP]", "Back", ""},
        {"[E]", "", ""},
        {"[QR]", "Reload", ""},
        {"[Q]", "Quit", ""},
    };
    EXPECT_EQ(EntriesOf(run.form.State().buttonTable), expected);
    // EntriesOf stops at the first empty tag and so proves nothing about what follows. This loop
    // looks at each entry from 9 to the end, and stops at the first that is not blank rather than
    // repeating the failure.
    for (int e = 9; e <= ButtonTable::kEntries; ++e) {
        ASSERT_EQ(Entry(run.form.State().buttonTable, e), (std::vector<std::string>{"", "", ""}))
            << e;
    }
    EXPECT_TRUE(MessageBoxes(run.platform).empty());
}

// The cases show where the settings end. A closing bracket as third or fourth character ends them,
// as in [B]A and abc], while [P10]Ten has it fifth and is passed over as an ignored item. Ending
// the block does not make an item a tag: abc] opens no entry, because it does not begin with a
// bracket.
TEST(DatabaseTest, SettingsBlock) {
    // In the case where a keyword follows a keyword, [BUTTONHEIGHT] is used twice: as the text of
    // the width and as a keyword that takes 25. In the last case nothing follows the second
    // [BUTTONWIDTH], so the empty value replaces the 7 read before.
    const struct {
        const char* name;
        std::string content;
        std::string buttonWidth; // text form after loading
        std::string buttonHeight;
        Entries entries;
    } cases[] = {
        {"lower-case keywords are ignored items",
         "[buttonwidth],100\r\n[B]A",
         "",
         "",
         {{"[B]", "A", ""}}},
        {"a keyword takes the next keyword as its value, which acts too",
         "[BUTTONWIDTH],[BUTTONHEIGHT],25\r\n[B]A",
         "[BUTTONHEIGHT]",
         "25",
         {{"[B]", "A", ""}}},
        {"a later occurrence wins",
         "[BUTTONWIDTH],1,[BUTTONWIDTH],2\r\n[B]A",
         "2",
         "",
         {{"[B]", "A", ""}}},
        {"comments and blank fields are ignored",
         "; sizes\r\n,,\r\n[BUTTONWIDTH],100\r\n[B]A",
         "100",
         "",
         {{"[B]", "A", ""}}},
        {"abc] ends the block",
         "[BUTTONWIDTH],100\r\nabc]\r\n[BUTTONHEIGHT],25\r\n",
         "100",
         "",
         {{"[BUTTONHEIGHT]", "", "25"}}},
        {"a long first tag is examined as settings",
         "[BUTTONWIDTH],100\r\n[P10]Ten,[BUTTONHEIGHT],25\r\n[B]A,C:\\A.EXE",
         "100",
         "25",
         {{"[B]", "A", "C:\\A.EXE"}}},
        {"no item ends the block", "[BUTTONWIDTH],100\r\n[PAGE10]Ten\r\n", "100", "", {}},
        {"empty file", "", "", "", {}},
        {"a keyword as the last item takes the empty value",
         "[BUTTONWIDTH],7,[BUTTONWIDTH]",
         "",
         "",
         {}},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(c.content);
        run.LoadDatabase();
        // The text form is compared rather than the number, since a width of "[BUTTONHEIGHT]" has
        // no number and a setting that was not given has to show as an empty text.
        EXPECT_EQ(run.form.State().settings.ButtonWidth.TextForm(), c.buttonWidth) << c.name;
        EXPECT_EQ(run.form.State().settings.ButtonHeight.TextForm(), c.buttonHeight) << c.name;
        EXPECT_EQ(EntriesOf(run.form.State().buttonTable), c.entries) << c.name;
    }
}

// Each item of the file must be reported once, in file order, with the role it took. An item that
// serves both as a value and as a keyword is reported as the keyword.
TEST(DatabaseTest, TheObserverHearsWhatEachItemBecame) {
    ProgramRun run;
    DatabaseRecord record;
    // The observer is handed over before the load and filled during it, so the record has to
    // outlive LoadDatabase.
    run.form.ObserveLoad(record);
    run.Database("; head\r\n[BUTTONWIDTH],[WINDOWPOSX],900\r\n[P10]Ten\r\n"
                 "[B]A,C:\\A.EXE,stray\r\n[B]B,;note,C:\\B.EXE,more\r\n[B]C,\" C:\\C.EXE\"\r\n"
                 "abc,[NP]\r\n");
    run.LoadDatabase();
    using R = ItemRole;
    using Why = ItemReason;
    const struct {
        const char* text;
        ItemRole role;
        ItemReason why;
        // The table entry the item belongs to, 0 within the settings. Items that are skipped carry
        // the number of the last tag before them: "more" belongs to entry 2.
        int entry;
        // For a value, the number of its keyword's item, counted from 1; otherwise 0. The 900 has
        // 3 here because [WINDOWPOSX] is the third item, after "; head" and [BUTTONWIDTH].
        int keyword;
    } expected[] = {
        {"; head", R::Ignored, Why::NotAKeyword, 0, 0},
        {"[BUTTONWIDTH]", R::Keyword, Why::None, 0, 0},
        // The value of [BUTTONWIDTH], and a keyword itself, whose value is off the screen.
        {"[WINDOWPOSX]", R::Keyword, Why::None, 0, 0},
        {"900", R::Value, Why::OffScreen, 0, 3},
        {"[P10]Ten", R::Ignored, Why::TagInSettings, 0, 0},
        {"[B]A", R::Tag, Why::None, 1, 0},
        {"C:\\A.EXE", R::Command, Why::None, 1, 0},
        {"stray", R::Skipped, Why::Stray, 1, 0},
        {"[B]B", R::Tag, Why::None, 2, 0},
        {";note", R::Comment, Why::Semicolon, 2, 0},
        {"C:\\B.EXE", R::Skipped, Why::AfterComment, 2, 0},
        {"more", R::Skipped, Why::Stray, 2, 0},
        {"[B]C", R::Tag, Why::None, 3, 0},
        {" C:\\C.EXE", R::Comment, Why::Blank, 3, 0},
        {"abc", R::Skipped, Why::AfterComment, 3, 0},
        {"[NP]", R::Tag, Why::None, 4, 0},
    };
    // Stops the test when the counts differ, since the loop below indexes the record by the length
    // of the expected list.
    ASSERT_EQ(record.items.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const RecordedItem& item = record.items[k];
        const auto& e = expected[k];
        EXPECT_EQ(item.text, e.text) << k + 1;
        EXPECT_EQ(item.role, e.role) << e.text;
        EXPECT_EQ(item.why, e.why) << e.text;
        EXPECT_EQ(item.entry, e.entry) << e.text;
        EXPECT_EQ(item.keyword, e.keyword) << e.text;
    }
    // Index 13 is the fourteenth item, the command with a blank in front. Its text is recorded
    // without the quotes, so only this flag tells that it had them; unquoted, the blank would have
    // been dropped and the item taken as a command.
    EXPECT_EQ(record.items[13].quoted, true);
    EXPECT_EQ(record.items[13].at.line, 6);
    // This 6 counts items, not lines as the one above does: [B]A is the sixth item and the first
    // to end the settings.
    EXPECT_EQ(record.blockEnd, 6);
    EXPECT_TRUE(record.complete);

    // A file that nothing ends is all settings block; one that fails leaves the record
    // incomplete.
    ProgramRun open;
    // The record still holds the sixteen items of the first load. Finding three after this one
    // shows that a load starts the record afresh.
    open.form.ObserveLoad(record);
    open.Database("[BUTTONWIDTH],100\r\n[PAGE10]Ten\r\n");
    open.LoadDatabase();
    // [PAGE10]Ten has its bracket too far back to end the settings, so the load finishes without a
    // block end and yet counts as complete.
    EXPECT_FALSE(record.blockEnded);
    EXPECT_EQ(record.items.size(), 3u);
    EXPECT_TRUE(record.complete);
    ProgramRun failing;
    failing.form.ObserveLoad(record);
    failing.Database("[WINDOWCOLOR],grey\r\n[B]A");
    // The colour "grey" throws in the middle of the load. The record was complete from the run
    // before, so the check below also shows that the mark is withdrawn when a load begins.
    EXPECT_THROW(failing.LoadDatabase(), Failure);
    EXPECT_FALSE(record.complete);
}

// Only the far edges are tested, and the edge itself still passes: 640 is kept and 641 is not,
// while -9999 stays as written. The test is made as each value is read, not on the final position:
// 700 followed by 10 warns once and still ends at 10.
TEST(DatabaseTest, WindowPositionBeyondTheScreenIsReset) {
    // The fake screen is 640 x 480 pixels.
    const struct {
        const char* content;
        double x, y;
        // Number of message boxes expected, one for each value beyond the screen. The lone
        // [WINDOWPOSX] takes the empty value, which counts as 0 and raises none.
        int warnings;
    } cases[] = {
        {"[WINDOWPOSX],640\r\n[WINDOWPOSY],480\r\n[B]A", 640, 480, 0},
        {"[WINDOWPOSX],641\r\n[B]A", 0, 0, 1},
        {"[WINDOWPOSY],481\r\n[B]A", 0, 0, 1},
        {"[WINDOWPOSX],-50\r\n[WINDOWPOSY],-9999\r\n[B]A", -50, -9999, 0},
        {"[WINDOWPOSY],900\r\n[WINDOWPOSX],700\r\n[B]A", 0, 0, 2},
        {"[WINDOWPOSX],700\r\n[WINDOWPOSX],10\r\n[B]A", 10, 0, 1},
        {"[WINDOWPOSX]", 0, 0, 0},
        {"[WINDOWPOSX],100000\r\n[WINDOWPOSY],-100000\r\n[B]A", 0, -100000, 1},
        {"[WINDOWPOSX],\"700\"\r\n[B]A", 0, 0, 1}, // a quoted number compares as a number
        {"[WINDOWPOSX],\" 30 \"\r\n[B]A", 30, 0, 0},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(c.content);
        run.LoadDatabase();
        EXPECT_EQ(run.form.State().settings.WindowPosX.ToNumber(), c.x) << c.content;
        EXPECT_EQ(run.form.State().settings.WindowPosY.ToNumber(), c.y) << c.content;
        ASSERT_EQ(MessageBoxes(run.platform).size(), static_cast<std::size_t>(c.warnings))
            << c.content;
        for (const auto& box : MessageBoxes(run.platform)) {
            EXPECT_EQ(box.text, kBeyondScreenWarning);
            EXPECT_EQ(box.style, 48);
            EXPECT_EQ(box.title, "Warning!");
        }
        EXPECT_FALSE(run.platform.ended) << "the start-up goes on";
    }
}

// A colour with a fraction is rounded to the nearest whole number, and a half goes to the even
// neighbour: 7.5 gives 8 and 6.5 gives 6. An empty [FONT] value replaces the default name by an
// empty one, which is not the same as leaving the keyword out.
TEST(DatabaseTest, ColourAndFontValues) {
    const struct {
        const char* content;
        int windowColor;
        const char* fontName;
        // The fraction of a point is dropped before the size becomes pixels: 10.9 is taken as 10,
        // that is 13 pixels or 9.75 points, where 10.9 itself would make 14.53 pixels. Sizes come
        // out as multiples of 0.75, which a float holds exactly, so the test may compare for
        // equality.
        float fontSize; // realised at 96 DPI
    } cases[] = {
        {"[WINDOWCOLOR],7.5\r\n[B]A", 8, "MS Sans Serif", 8.25f},
        {"[WINDOWCOLOR],6.5\r\n[B]A", 6, "MS Sans Serif", 8.25f},
        {"[WINDOWCOLOR],\"12\"\r\n[B]A", 12, "MS Sans Serif", 8.25f},
        {"[FONTSIZE],10.9\r\n[B]A", 0, "MS Sans Serif", 9.75f},
        {"[FONTSIZE],12\r\n[FONT],Courier New\r\n[B]A", 0, "Courier New", 12.0f},
        {"[FONT],12\r\n[B]A", 0, "12", 8.25f},
        {"[FONT],\r\n[B]A", 0, "", 8.25f},
        // Beyond any font: the platform takes what it can (the Win32 one clamps the size).
        {"[FONTSIZE],100000\r\n[B]A", 0, "MS Sans Serif", 99999.75f},
        {"[FONTSIZE],-3\r\n[B]A", 0, "MS Sans Serif", -3.0f},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(c.content);
        run.LoadDatabase();
        EXPECT_EQ(run.form.State().settings.WindowColor, c.windowColor) << c.content;
        // The font is looked for on button 0, which is there even when no panel gets built, so
        // reading the database is enough for this check.
        EXPECT_EQ(run.platform.Button(0).fontName, c.fontName) << c.content;
        EXPECT_EQ(run.platform.Button(0).fontSize, c.fontSize) << c.content;
    }
}

// The limits of a 16-bit signed integer apply to the colour while it is read: 40000 lies above
// 32767, and -32769 is one below the lowest value.
TEST(DatabaseTest, UnusableSettingValuesAreFailures) {
    // Ten to the power of 400, written out in 401 digits; the largest double is about 1.8 times
    // ten to the power of 308.
    const std::string beyondDouble = "1" + std::string(400, '0');
    // The literals are wrapped in std::string because the braced list needs a single element type,
    // and the joined texts are already strings.
    for (const std::string& content : {
             std::string("[WINDOWCOLOR],40000\r\n[B]A"), std::string("[WINDOWCOLOR],grey\r\n[B]A"),
             std::string("[WINDOWPOSX],left\r\n[B]A"), std::string("[FONTSIZE],big\r\n[B]A"),
             // Beyond a double's range an item is a text, never an infinity.
             "[WINDOWCOLOR]," + beyondDouble + "\r\n[B]A",
             "[WINDOWPOSY]," + beyondDouble + "\r\n[B]A", "[FONTSIZE]," + beyondDouble + "\r\n[B]A",
             std::string("[WINDOWCOLOR],-32769\r\n[B]A"), std::string("[WINDOWCOLOR],1e3\r\n[B]A"),
             std::string("[WINDOWPOSX],\"\"\r\n[B]A"), // a quoted empty text is no number
         }) {
        ProgramRun run;
        run.Database(content);
        EXPECT_THROW(run.LoadDatabase(), Failure) << content;
    }
}

TEST(DatabaseTest, FailuresOfTheFileNameItsLineKeywordAndText) {
    // The twelfth line holds the value at fault; the panel's failures are placed alike.
    const std::string eleven = "; a comment\r\n" + Grid(2, 1, 1, "");
    const struct {
        std::string line;
        const char* report;
    } cases[] = {
        {"[WINDOWCOLOR],grey", "Vontaro.cfg, line 12: the value of [WINDOWCOLOR] must be a whole "
                               "number from 0 to 15; \"grey\" is not a number."},
        {"[WINDOWCOLOR],16", "Vontaro.cfg, line 12: the value of [WINDOWCOLOR] must be a whole "
                             "number from 0 to 15; 16 is not."},
        {"[WINDOWCOLOR],40000", "Vontaro.cfg, line 12: the value of [WINDOWCOLOR] must be a "
                                "whole number from 0 to 15; 40000 is not."},
        {"[BUTTONWIDTH],wide", "Vontaro.cfg, line 12: the value of [BUTTONWIDTH] must be a width "
                               "in pixels; \"wide\" is not a number."},
        {"[FONTSIZE],big", "Vontaro.cfg, line 12: the value of [FONTSIZE] must be a size in "
                           "points; \"big\" is not a number."},
        {"[NUMBEROFPAGE],0", "Vontaro.cfg, line 12: the value of [NUMBEROFPAGE] must be at least "
                             "1 when a page holds buttons; 0 pages give none of the 2 buttons of "
                             "page 1."},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(eleven + c.line + "\r\n[B]A,C:\\X.EXE\r\n");
        std::string report;
        try {
            // Load and not LoadDatabase, because some of these values are only found wanting when
            // the panel is built from them. A page count of 0, for instance, matters only once
            // page 1 is known to hold two buttons.
            run.Load();
        } catch (const Failure& failure) {
            report = failure.what();
            EXPECT_EQ(failure.At().line, 12) << c.line;
        }
        // The report stays empty when nothing is thrown, so this comparison also fails for a value
        // that was wrongly accepted; the line check inside the handler would simply not run.
        EXPECT_EQ(report, c.report) << c.line;
    }
}

// Every option is off unless the file turns it on, and the last occurrence decides. A quoted "1"
// and 1.0 both count as 1, an empty value switches off again, and an empty [HOTKEY] takes back the
// F5 given before it.
TEST(DatabaseTest, OptionKeywords) {
    const struct {
        std::string head;
        bool icons;
        bool reload;
        bool onTop;
        const char* hotkey; // its name, "" for none
        // Defaults to off so that the rows about other options can leave it out.
        bool remember = false;
    } cases[] = {
        {"", false, false, false, ""},
        {"[BUTTONICONS],1\r\n[RELOAD],1\r\n[ONTOP],1\r\n[HOTKEY],ctrl+alt+v\r\n", true, true, true,
         "Ctrl+Alt+V"},
        {"[BUTTONICONS],1\r\n[BUTTONICONS],0\r\n[ONTOP],\"1\"\r\n", false, false, true, ""},
        {"[HOTKEY],F5\r\n[HOTKEY],\"\"\r\n[RELOAD],1.0\r\n", false, true, false, ""},
        {"[REMEMBERPOSITION],1\r\n", false, false, false, "", true},
        {"[REMEMBERPOSITION],1\r\n[REMEMBERPOSITION],\r\n", false, false, false, "", false},
        // The keywords in small letters are ignored items, as any other.
        {"[buttonicons],1\r\n[hotkey],nonsense\r\n", false, false, false, ""},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(c.head + "[B]A,C:\\X.EXE\r\n");
        run.LoadDatabase();
        const Settings& s = run.form.State().settings;
        EXPECT_EQ(s.ButtonIcons, c.icons) << c.head;
        EXPECT_EQ(s.Reload, c.reload) << c.head;
        EXPECT_EQ(s.OnTop, c.onTop) << c.head;
        // The name is built from the parsed combination and not copied from the file, so
        // ctrl+alt+v comes back as Ctrl+Alt+V.
        EXPECT_EQ(s.SummonKey ? s.SummonKey->Name() : "", c.hotkey) << c.head;
        EXPECT_EQ(s.RememberPosition, c.remember) << c.head;
        // Confirms that the option lines were used up as settings: had one of them opened an
        // entry, [B]A would not be the first.
        EXPECT_EQ(Entry(run.form.State().buttonTable, 1),
                  (std::vector<std::string>{"[B]", "A", "C:\\X.EXE"}));
    }
}

// A switch can fail in two ways, each with its own code: 2 and -1 are numbers but neither 0 nor 1,
// while "yes" is no number at all. A hotkey fails when its last part is no usable key, as in
// Ctrl+Alt, or when a letter or digit stands without Ctrl, Alt or Win.
TEST(DatabaseTest, OptionValuesThatCannotBeUsedAreReportedAtTheValue) {
    const struct {
        const char* line;
        const char* code;
        const char* report;
    } cases[] = {
        {"[BUTTONICONS],2", "not-a-switch",
         "Vontaro.cfg, line 2: the value of [BUTTONICONS] must be 0 (no icons) or 1 (icons); 2 "
         "is neither."},
        {"[RELOAD],yes", "not-a-number",
         "Vontaro.cfg, line 2: the value of [RELOAD] must be 0 (no reload) or 1 (reload when the "
         "file changes); \"yes\" is not a number."},
        {"[ONTOP],-1", "not-a-switch",
         "Vontaro.cfg, line 2: the value of [ONTOP] must be 0 (an ordinary window) or 1 (above "
         "ordinary windows); -1 is neither."},
        {"[REMEMBERPOSITION],yes", "not-a-number",
         "Vontaro.cfg, line 2: the value of [REMEMBERPOSITION] must be 0 (where the file puts the "
         "window) or 1 (where the user last moved it); \"yes\" is not a number."},
        {"[HOTKEY],Ctrl+Alt", "bad-hotkey",
         "Vontaro.cfg, line 2: the value of [HOTKEY] must be a key combination such as "
         "Ctrl+Alt+V: any of Ctrl, Alt, Shift and Win, then a letter, a digit or F1 to F24; "
         "\"Ctrl+Alt\" is not one: \"Alt\" is no letter, digit or F1 to F24."},
        {"[HOTKEY],7", "bad-hotkey",
         "Vontaro.cfg, line 2: the value of [HOTKEY] must be a key combination such as "
         "Ctrl+Alt+V: any of Ctrl, Alt, Shift and Win, then a letter, a digit or F1 to F24; "
         "\"7\" is not one: a letter or digit needs Ctrl, Alt or Win with it."},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(std::string("; options\r\n") + c.line + "\r\n[B]A\r\n");
        std::string report;
        std::string code;
        try {
            run.LoadDatabase();
        } catch (const Failure& failure) {
            report = failure.what();
            code = failure.Code();
        }
        EXPECT_EQ(report, c.report) << c.line;
        EXPECT_EQ(code, c.code) << c.line;
    }
}

// The item after a tag decides. Another tag opens the next entry, a comment leaves the command
// empty and has everything up to the next tag skipped, and any other item is the command, even an
// empty one: in [B]A,,C:\A.EXE the path comes too late and is skipped. Tag and caption part at the
// first closing bracket, so Page [2] keeps its own.
TEST(DatabaseTest, EntryRules) {
    const struct {
        const char* name;
        // A std::string and not a pointer, because one case holds NUL bytes. Its length of 15 is
        // given outright, as the literal would otherwise be cut off at the first NUL.
        std::string content;
        Entries entries;
    } cases[] = {
        {"comment after a tag skips the command",
         "[B]Calc\r\n;not installed\r\nC:\\CALC.EXE\r\n[B]B,C:\\B.EXE",
         {{"[B]", "Calc", ""}, {"[B]", "B", "C:\\B.EXE"}}},
        {"tag then tag", "[B]A\r\n[B]B,C:\\B.EXE", {{"[B]", "A", ""}, {"[B]", "B", "C:\\B.EXE"}}},
        {"blank-leading quoted command is a comment", "[B]A,\" C:\\A.EXE\"", {{"[B]", "A", ""}}},
        {"last item a tag",
         "[B]A,C:\\A.EXE\r\n[Q]Quit",
         {{"[B]", "A", "C:\\A.EXE"}, {"[Q]", "Quit", ""}}},
        {"tag without a closing bracket",
         "[B]A\r\n[B Notes,C:\\N.EXE",
         {{"[B]", "A", ""}, {"[B Notes", "", "C:\\N.EXE"}}},
        {"bracket only at the end", "[E]\r\n[B]", {{"[E]", "", ""}, {"[B]", "", ""}}},
        {"stray items are skipped",
         "[B]A,C:\\A.EXE,stray,words\r\n\r\nmore",
         {{"[B]", "A", "C:\\A.EXE"}}},
        {"an empty command field", "[B]A,,C:\\A.EXE", {{"[B]", "A", ""}}},
        {"a numeric command keeps its text form", "[B]A,120", {{"[B]", "A", "120"}}},
        {"unquoted comma in a caption", "[B]Notes, daily,NOTEPAD.EXE", {{"[B]", "Notes", "daily"}}},
        {"quoted comma in a caption",
         "\"[B]Notes, daily\",NOTEPAD.EXE",
         {{"[B]", "Notes, daily", "NOTEPAD.EXE"}}},
        {"a keyword among the entries is a tag",
         "[B]A\r\n[WINDOWCOLOR],3",
         {{"[B]", "A", ""}, {"[WINDOWCOLOR]", "", "3"}}},
        {"caption keeps a second bracket", "[P2]Page [2],x", {{"[P2]", "Page [2]", "x"}}},
        {"an unterminated quote takes the rest of the file as one tag item",
         "[B]A\r\n\"[B]Open,C:\\X.EXE\r\n[B]Two",
         {{"[B]", "A", ""}, {"[B]", "Open,C:\\X.EXE\r\n[B]Two", ""}}},
        {"NUL bytes belong to the items",
         std::string("[B]A\0B,C:\\\0.EXE", 15),
         {{"[B]", std::string("A\0B", 3), std::string("C:\\\0.EXE", 8)}}},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(c.content);
        run.LoadDatabase();
        EXPECT_EQ(EntriesOf(run.form.State().buttonTable), c.entries) << c.name;
        // Holds for [WINDOWCOLOR],3 as well: once the settings have ended, the keyword is an
        // ordinary tag with 3 as its command and must leave the colour at 0.
        EXPECT_EQ(run.form.State().settings.WindowColor, 0) << c.name;
    }
}

// A missing file is no Failure: the user gets one warning and the start-up ends. A name given on
// the command line replaces the usual one without falling back on it, as the third case shows,
// where Vontaro.cfg is present.
TEST(DatabaseTest, MissingDatabaseFileEndsTheStartUp) {
    const struct {
        const char* name;
        const char* storedName;
        const char* arguments;
    } cases[] = {
        {"no file", "OTHER.CFG", ""},
        {"name differs in case", "vontaro.cfg", ""},
        {"command line names a missing file", "Vontaro.cfg", "TOOLS.CFG"},
        {"command line names a subdirectory", "TOOLS.CFG", "SUB\\TOOLS.CFG"},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database("[B]A", c.storedName);
        // Added for each case so that the last one cannot fail for want of the file: SUB\TOOLS.CFG
        // exists, as does TOOLS.CFG beside it, and the name is still not accepted with a directory
        // in it.
        run.platform.AddFile("C:\\APPS\\SUB\\TOOLS.CFG", "[B]A");
        run.platform.commandArguments = c.arguments;
        EXPECT_TRUE(run.Load()) << c.name;
        ASSERT_EQ(MessageBoxes(run.platform).size(), 1u) << c.name;
        EXPECT_EQ(MessageBoxes(run.platform)[0].text, kMissingDatabaseWarning) << c.name;
        EXPECT_EQ(MessageBoxes(run.platform)[0].title, "Warning!");
        // The single button is the one that exists without a panel, so none was made from the
        // database.
        EXPECT_EQ(run.platform.buttons.Count(), 1u) << c.name;
    }
}

TEST(DatabaseTest, DatabaseNamedOnTheCommandLineAndInARootDirectory) {
    ProgramRun run;
    run.Locator("[Path]\r\nD:\\\r\n");
    run.platform.AddFile("D:\\TOOLS.CFG", "[B]Tools,D:\\T.EXE");
    run.platform.commandArguments = "TOOLS.CFG";
    run.LoadDatabase();
    EXPECT_EQ(run.form.State().CurrentPath, "D:\\");
    EXPECT_EQ(EntriesOf(run.form.State().buttonTable), (Entries{{"[B]", "Tools", "D:\\T.EXE"}}));
}

TEST(DatabaseTest, StoreAndTableLimits) {
    // Builds entries of two items each, a tag and a command. A thousand of them make 2000 items,
    // far below the 10000 the store takes, so the failure at 1001 comes from the table and not
    // from the store.
    const auto entries = [](int count) {
        std::string content;
        for (int e = 1; e <= count; ++e) {
            content += "[B]" + std::to_string(e) + ",C:\\X.EXE\r\n";
        }
        return content;
    };
    {
        ProgramRun run;
        run.Database(entries(1000));
        run.LoadDatabase();
        EXPECT_EQ(run.form.State().buttonTable(1000).Caption, "1000");
    }
    {
        ProgramRun run;
        run.Database(entries(1001));
        EXPECT_THROW(run.LoadDatabase(), Failure);
    }
    {
        ProgramRun run;
        // Each comma closes an empty item, so 9999 of them put [B]Last at item 10000. The empty
        // items are ignored as settings and the tag still becomes entry 1.
        run.Database(std::string(9999, ',') + "[B]Last");
        run.LoadDatabase();
        EXPECT_EQ(run.form.State().buttonTable(1).Caption, "Last") << "item 10000 fits the store";
    }
    {
        ProgramRun run;
        // One comma more makes the tag item 10001, which is refused although the table is still
        // empty.
        run.Database(std::string(10000, ',') + "[B]Beyond");
        EXPECT_THROW(run.LoadDatabase(), Failure);
    }
}

// The lower bounds differ: the table begins at 1, while the store also has a slot 0 and reaches up
// to the number it was made with. The extreme integers are there because index arithmetic, such as
// taking 1 from INT_MIN, would overflow if done before the range is tested.
TEST(DatabaseTest, TablesAndStoresRefuseWhatLiesOutsideThem) {
    ButtonTable table;
    ItemStore<Value> store(10001, "Vontaro.cfg");
    store.Set(10001, Value("last"));
    const struct {
        int index;
        bool inTable, inStore;
    } cases[] = {
        {INT_MIN, false, false}, {-1, false, false},    {0, false, true},
        {1, true, true},         {1000, true, true},    {1001, false, true},
        {10001, false, true},    {10002, false, false}, {INT_MAX, false, false},
    };
    for (const auto& c : cases) {
        if (c.inTable) {
            EXPECT_EQ(table(c.index).Tag, "") << c.index;
        } else {
            EXPECT_THROW(table(c.index), Failure) << c.index;
        }
        if (c.inStore) {
            EXPECT_NO_THROW(store(c.index)) << c.index;
        } else {
            EXPECT_THROW(store(c.index), Failure) << c.index;
            EXPECT_THROW(store.Set(c.index, Value()), Failure) << c.index;
        }
    }
    // Written before the loop and read after it, so the refused writes just beyond the end have
    // left the last slot as it was.
    EXPECT_EQ(store(10001).TextForm(), "last");
    EXPECT_TRUE(store(5000).IsEmpty()) << "a slot never written is empty";
}

// The file is stored first and then made unreadable. As it does exist, this is a thrown Failure
// and not the warning for a missing database.
TEST(DatabaseTest, UnreadableDatabaseFileIsAFailure) {
    ProgramRun run;
    run.Database("[B]A");
    run.platform.MakeUnreadable("C:\\APPS\\Vontaro.cfg");
    EXPECT_THROW(run.LoadDatabase(), Failure);
}

} // namespace
} // namespace vontaro::test
