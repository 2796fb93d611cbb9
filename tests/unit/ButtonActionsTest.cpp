/*
 * Exercises what a press of a panel button does: starting a program, opening a document through
 * the shell, turning the page, quitting or restarting. The tests write a small database, run the
 * start-up on the fake platform and call CmdBoxClick, then compare the events that the platform
 * recorded, the current drive and directory, and the page state. Order matters in this setup: the
 * database, code page and arguments have to be in place before Load, and the event list is cleared
 * after it where a test compares the whole list. Failed attempts are recorded as events too, so
 * the lists show how far a press got before it stopped.
 */
#include "Fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vontaro::test {
namespace {

// This text names the default database and program directory, so it fits the runs that use
// Vontaro.cfg in C:\APPS\; a run with another database has to spell out its own message.
constexpr char kCatchAll[] = "File Not Found!\r\n\r\nVerify your Vontaro.cfg in C:\\APPS\\";

// Two pages of two buttons; button 1 carries the entry under test. The program directory is
// C:\APPS\; C:\TOOLS, C:\PROGRAM FILES\APP and D:\DOCS exist too.
struct Press : ProgramRun {
    // The constructor loads the program itself, so a test that must set arguments, a code page or
    // another database first uses ProgramRun directly. An entry may hold several lines:
    // "[NP]Next\r\n[B]Two\r\n[PP]Back" fills buttons 1 to 3, and the filler entries follow it.
    explicit Press(const std::string& entry, int pages = 2) {
        std::string entries = entry + "\r\n";
        // Fills the grid up to its last button: with 2 pages it adds entries 2 to 4, with 5 pages
        // entries 2 to 10. If the tested entry spans several lines, the list grows longer than the
        // grid and the numbers in the filler captions no longer match their positions.
        for (int e = 2; e <= 2 * pages; ++e) {
            // Appended piece by piece: MinGW's GCC 12 warns of an overlap in the concatenation.
            entries += "[B]Button ";
            entries += std::to_string(e);
            entries += ",C:\\X.EXE\r\n";
        }
        Database(Grid(2, 1, pages, entries));
        platform.AddDirectory("C:\\TOOLS");
        platform.AddDirectory("C:\\PROGRAM FILES\\APP");
        platform.AddDirectory("D:\\DOCS");
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // start-up is noted here and the test runs on.
        EXPECT_FALSE(Load());
        // Drops what the start-up recorded, so that the tests can compare the complete list with
        // what the press did.
        platform.events.clear();
    }
    // Presses button index; true when the program ended.
    bool Click(std::int16_t index = 1) {
        try {
            form.CmdBoxClick(index);
            return false;
        } catch (const ProgramEnded&) {
            return true;
        }
    }
};

// In these cases the directory made current ends at the last backslash before the line's last
// space. "C:\PROGRAM FILES\APP\APP.EXE" is thus cut to "C:\PROGRAM" and gives "C:\", while
// "C:\TOOLS\EDIT.EXE D:\DOCS\A.TXT" still gives "C:\TOOLS\". The full command line is handed over
// unchanged in both.
TEST(ButtonActionsTest, LaunchRuleMakesTheProgramsDirectoryCurrent) {
    // The way back to the program directory, which closes each successful launch: first the drive,
    // then the directory.
    const FakeEvent back[] = {Drive("C"), Directory("C:\\APPS\\")};
    const struct {
        const char* command;
        std::vector<FakeEvent> events;
    } cases[] = {
        {"C:\\TOOLS\\EDIT.EXE NOTES.TXT",
         {Drive("C"), Directory("C:\\TOOLS\\"),
          Start("C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\EDIT.EXE NOTES.TXT", "C:\\TOOLS"), back[0],
          back[1]}},
        {"C:\\TOOLS\\EDIT.EXE",
         {Drive("C"), Directory("C:\\TOOLS\\"),
          Start("C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS"), back[0], back[1]}},
        {"C:\\TOOLS\\EDIT.EXE D:\\DOCS\\A.TXT",
         {Drive("C"), Directory("C:\\TOOLS\\"),
          Start("C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\EDIT.EXE D:\\DOCS\\A.TXT", "C:\\TOOLS"), back[0],
          back[1]}},
        {"C:\\PROGRAM FILES\\APP\\APP.EXE",
         {Drive("C"), Directory("C:\\"),
          Start("C:\\PROGRAM.exe", "C:\\PROGRAM FILES\\APP\\APP.EXE", "C:\\"), back[0], back[1]}},
        {"C:\\X.EXE",
         {Drive("C"), Directory("C:\\"), Start("C:\\X.EXE", "C:\\X.EXE", "C:\\"), back[0],
          back[1]}},
        // A directory that exists with no such program: started all the same, no message.
        {"d:\\docs\\NOAPP.EXE /x",
         {Drive("d"), Directory("d:\\docs\\"),
          Start("d:\\docs\\NOAPP.EXE", "d:\\docs\\NOAPP.EXE /x", "D:\\DOCS"), back[0], back[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Press run(std::string("[B]Run,") + c.command);
        EXPECT_FALSE(run.Click());
        EXPECT_EQ(run.platform.events, c.events);
        // The state after the press is checked besides the events, since an event records that a
        // change was asked for, not that it took effect.
        EXPECT_EQ(run.platform.currentDrive, 'C');
        EXPECT_EQ(run.platform.CurrentDirectory(), "C:\\APPS");
        EXPECT_EQ(run.form.State().CurrentPath, "C:\\APPS");
    }
}

// Writes the event structures out in full where the other tests use helpers such as Drive and
// Start, so a mistake in a helper cannot hide here. The cases also show that a failed drive change
// is recorded before the message box, that "[P1]" on page 1 shows the page again, and that "[PP]"
// on page 1 records nothing.
TEST(ButtonActionsTest, PressesRecordWhatTheyDidAsEvents) {
    using Kind = DirectoryChange::Kind;
    const struct {
        const char* entry;
        std::vector<FakeEvent> events;
    } cases[] = {
        {"[B]Run,C:\\TOOLS\\EDIT.EXE /x",
         {DirectoryChange{Kind::Drive, "C"}, DirectoryChange{Kind::Directory, "C:\\TOOLS\\"},
          StartEvent{"C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\EDIT.EXE /x", 1, "C:\\TOOLS"},
          DirectoryChange{Kind::Drive, "C"}, DirectoryChange{Kind::Directory, "C:\\APPS\\"}}},
        {"[B]Run,Q:\\GONE.EXE",
         {DirectoryChange{Kind::Drive, "Q"}, RecordedMessageBox{kCatchAll, 0, std::nullopt}}},
        // A first character beyond ASCII is no drive letter, and is asked for whole.
        {"[B]Run,\xE2\x80\x9C"
         "C:\\X.EXE\xE2\x80\x9D",
         {DirectoryChange{Kind::Drive, "\xE2\x80\x9C"},
          RecordedMessageBox{kCatchAll, 0, std::nullopt}}},
        {"[B]Run,\xC3\xA9:\\X.EXE",
         {DirectoryChange{Kind::Drive, "\xC3\xA9"},
          RecordedMessageBox{kCatchAll, 0, std::nullopt}}},
        {"[NP]Next", {PageShownEvent{2}}},
        {"[P1]Again", {PageShownEvent{1}}},
        {"[PP]Back", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Press run(c.entry);
        run.platform.events.clear();
        run.Click();
        EXPECT_EQ(run.platform.events, c.events);
    }
}

// A press hands Windows the program file (FileOfCommand), the command line as written, in the
// directory that the launch rule made current.
TEST(ButtonActionsTest, PressStartsTheProgramThatTheCommandLineNames) {
    const std::string mine = "C:\\ACC\\PROG\\MY TOOLS\\RECORDER.EXE";
    const std::string app = "C:\\PROGRAM FILES\\APP\\APP.EXE";
    const struct {
        std::string command;
        std::vector<std::string> files;
        std::string program;
        std::string directory;
    } cases[] = {
        {mine + " mine", {mine, "C:\\ACC\\PROG\\MY.EXE"}, mine, "C:\\ACC\\PROG\\MY TOOLS"},
        {app, {app, "C:\\PROGRAM.EXE"}, app, "C:\\"},
        {"C:\\TOOLS\\EDIT NOTES.TXT", {"C:\\TOOLS\\EDIT.exe"}, "C:\\TOOLS\\EDIT.exe", "C:\\TOOLS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Press run("[B]Run," + c.command);
        // The launch changes to this directory before it starts anything; were it absent, the
        // press would end in the catch-all message.
        run.platform.AddDirectory(c.directory);
        // The files appear after the start-up has run, so the press itself has to look them up.
        for (const std::string& file : c.files) {
            run.platform.AddFile(file, "MZ");
        }
        EXPECT_FALSE(run.Click());
        // Stops the test when nothing was started, because the lines below index the first start.
        ASSERT_EQ(Starts(run.platform).size(), 1u);
        EXPECT_EQ(Starts(run.platform)[0].program, c.program);
        EXPECT_EQ(Starts(run.platform)[0].commandLine, c.command) << "the command line as written";
        EXPECT_EQ(Starts(run.platform)[0].directory, c.directory);
        EXPECT_TRUE(MessageBoxes(run.platform).empty());
    }
}

// A document, shortcut or folder goes to the shell's "open", the rest of the line its
// parameters, in the directory that the launch rule made current; programs start as before.
TEST(ButtonActionsTest, DocumentsFoldersAndShortcutsOpenThroughTheShell) {
    const struct {
        std::string command;
        std::vector<std::string> files;
        std::vector<std::string> folders;
        std::vector<FakeEvent> launch; // the start or the open, after the directory changes
    } cases[] = {
        {"C:\\DOCS\\README.TXT",
         {"C:\\DOCS\\README.TXT"},
         {},
         {ShellOpened{"open", "C:\\DOCS\\README.TXT", "", "C:\\DOCS"}}},
        {"C:\\MY DOCS\\Read me.html #top",
         {"C:\\MY DOCS\\Read me.html"},
         {},
         {ShellOpened{"open", "C:\\MY DOCS\\Read me.html", "#top", "C:\\MY DOCS"}}},
        {"C:\\LINKS\\Editor.lnk D:\\DOCS\\A.TXT",
         {"C:\\LINKS\\Editor.lnk"},
         {},
         {ShellOpened{"open", "C:\\LINKS\\Editor.lnk", "D:\\DOCS\\A.TXT", "C:\\LINKS"}}},
        {"C:\\LINKS\\Site.url",
         {"C:\\LINKS\\Site.url"},
         {},
         {ShellOpened{"open", "C:\\LINKS\\Site.url", "", "C:\\LINKS"}}},
        {"C:\\TOOLS\\Reports",
         {},
         {"C:\\TOOLS\\Reports"},
         {ShellOpened{"open", "C:\\TOOLS\\Reports", "", "C:\\TOOLS"}}},
        // A program, and a program that is not there, start as they always did.
        {"C:\\TOOLS\\RUN.BAT x",
         {"C:\\TOOLS\\RUN.BAT"},
         {},
         {StartEvent{"C:\\TOOLS\\RUN.BAT", "C:\\TOOLS\\RUN.BAT x", 1, "C:\\TOOLS"}}},
        {"C:\\TOOLS\\GONE.EXE",
         {},
         {},
         {StartEvent{"C:\\TOOLS\\GONE.EXE", "C:\\TOOLS\\GONE.EXE", 1, "C:\\TOOLS"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Press run("[B]Open," + c.command);
        for (const std::string& folder : c.folders) {
            run.platform.AddDirectory(folder);
        }
        for (const std::string& file : c.files) {
            run.platform.AddFile(file, "");
        }
        run.platform.events.clear();
        EXPECT_FALSE(run.Click());
        // Keeps the launches and leaves out the directory changes, which the launch rule test
        // covers. Comparing the whole filtered list also proves that a command is not both opened
        // by the shell and started as a program.
        std::vector<FakeEvent> launch;
        for (const FakeEvent& event : run.platform.events) {
            if (std::holds_alternative<ShellOpened>(event) ||
                std::holds_alternative<StartEvent>(event)) {
                launch.push_back(event);
            }
        }
        EXPECT_EQ(launch, c.launch);
        EXPECT_TRUE(MessageBoxes(run.platform).empty());
        EXPECT_EQ(run.platform.CurrentDirectory(), "C:\\APPS") << "the program directory again";
    }
}

// A file type with no program says so under "Warning!", naming the file; a failure gives
// Windows' reason. Either way the press goes on to the program directory.
TEST(ButtonActionsTest, DocumentThatNothingOpensIsWarnedAbout) {
    const std::string document = "C:\\DOCS\\NOTES.XYZ";
    const struct {
        ShellAnswer::Outcome outcome;
        const char* reason;
        const char* warning;
    } cases[] = {
        {ShellAnswer::Outcome::NoProgram, "No application is associated.",
         "Cannot open C:\\DOCS\\NOTES.XYZ!\r\n\r\nWindows has no program for files of its kind. "
         "Choose one with \"Open with\" in Windows, and this button opens the file with it."},
        {ShellAnswer::Outcome::Failed, "Access is denied.",
         "Cannot open C:\\DOCS\\NOTES.XYZ!\r\n\r\nAccess is denied."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        Press run("[B]Notes," + document);
        // The file has to be there for the press to take the shell's route; a missing name such as
        // GONE.EXE in the test above is started as a program instead.
        run.platform.AddFile(document, "");
        run.platform.shellAnswers[document] = {c.outcome, c.reason};
        EXPECT_FALSE(run.Click());
        EXPECT_EQ(
            MessageBoxes(run.platform),
            (std::vector<RecordedMessageBox>{{c.warning, kMessageBoxExclamation, "Warning!"}}));
        EXPECT_EQ(run.platform.CurrentDirectory(), "C:\\APPS");
    }
}

// A line of tens of thousands of words asks the file system about as many runs of it as fit in
// a path, not about every word end: the press answers at once.
TEST(ButtonActionsTest, PressOnAHugeLineAsksOnlyAboutRunsThatCanBePaths) {
    // Counts the questions put to the file system and passes them on, so the press behaves as on
    // the ordinary fake platform.
    struct CountingPlatform : FakePlatform {
        PathKind KindOfPath(const std::string& path) override {
            ++questions;
            return FakePlatform::KindOfPath(path);
        }
        std::size_t questions = 0;
    };
    RecordedRun<CountingPlatform> run;
    run.platform.AddFile("C:\\TOOLS\\EDIT.EXE", "MZ");
    std::string command = "C:\\TOOLS\\EDIT.EXE";
    // Makes a line of 17 + 2 * 80000 = 160017 bytes with 80001 word ends, each of which could be
    // the end of a program name with spaces in it.
    for (int word = 0; word < 80'000; ++word) {
        command += " w";
    }
    run.InstallDatabase("C:\\APPS\\", "Vontaro.cfg", Grid(1, 1, 1, "[B]Long," + command + "\r\n"));
    ASSERT_FALSE(run.Load());
    // The start-up may have asked about paths as well; the limit below is for the press alone.
    run.platform.questions = 0;
    run.form.CmdBoxClick(1);
    // Each further word adds two bytes, so the runs of at most kMaxPathBytes bytes number about
    // (kMaxPathBytes - 17) / 2 + 1. That is a little under the limit, which leaves room for a few
    // other questions, while asking at each word end would take 80001.
    EXPECT_LE(run.platform.questions, kMaxPathBytes / 2);
    ASSERT_EQ(Starts(run.platform).size(), 1u);
    EXPECT_EQ(Starts(run.platform)[0].program, "C:\\TOOLS\\EDIT.EXE");
    EXPECT_EQ(Starts(run.platform)[0].commandLine, command);
}

// Characters beyond the legacy code page: kept where the process code page is UTF-8; where it
// is the legacy one, the caption shows what the code page has and the command line is started
// nowhere, since what is left of it names other files.
TEST(ButtonActionsTest, CommandLineBeyondTheCodePageIsStartedWhole) {
    const std::string tools = "\xE5\xB7\xA5\xE5\x85\xB7"; // two CJK characters
    const std::string command = "C:\\TOOLS\\EDIT.EXE C:\\START\\" + tools + ".TXT";
    for (const bool utf8CodePage : {true, false}) {
        SCOPED_TRACE(utf8CodePage ? "UTF-8 code page" : "legacy code page");
        ProgramRun run;
        // Set before Load, so that the start-up already reads the database under this code page.
        run.platform.utf8CodePage = utf8CodePage;
        run.platform.AddDirectory("C:\\TOOLS");
        run.Database(Grid(1, 1, 1, "[B]Open " + tools + "," + command + "\r\n"));
        ASSERT_FALSE(run.Load());
        run.platform.events.clear();
        run.form.CmdBoxClick(1);
        if (utf8CodePage) {
            EXPECT_EQ(run.platform.Button(1).caption, "Open " + tools);
            ASSERT_EQ(Starts(run.platform).size(), 1u);
            EXPECT_EQ(Starts(run.platform)[0].commandLine, command);
            EXPECT_TRUE(MessageBoxes(run.platform).empty());
            continue;
        }
        // The space before the lost characters stays, and the warning below quotes the caption in
        // this shortened form.
        EXPECT_EQ(run.platform.Button(1).caption, "Open ");
        EXPECT_TRUE(Starts(run.platform).empty());
        EXPECT_EQ(run.platform.events,
                  (std::vector<FakeEvent>{Warning(
                      "Cannot start \"Open \" (entry 1)!\r\n\r\nIts command line holds "
                      "characters that cannot reach the program: characters beyond the code "
                      "page of this Windows (Windows 10 version 1903 and later have them all), "
                      "or bytes of the file that form no character.")}))
            << "no drive or directory changed either";
    }
}

// A failed launch is not rolled back. The first character counts as the drive, so "NOTEPAD.EXE"
// asks for drive N: without one the drive stays C, with one the press fails a step later and N
// stays current. "C:NOTEPAD.EXE" has no backslash, and fails before a directory is asked for.
// "D:\MISSING\APP.EXE" reaches drive D, then fails on the directory and leaves D current.
TEST(ButtonActionsTest, FailedLaunchShowsTheCatchAllAndStartsNothing) {
    const struct {
        const char* command;
        bool driveN;
        std::vector<FakeEvent> events;
        char drive;
    } cases[] = {
        {"NOTEPAD.EXE", false, {Drive("N")}, 'C'},
        {"NOTEPAD.EXE", true, {Drive("N")}, 'N'},
        {"C:NOTEPAD.EXE", false, {Drive("C")}, 'C'},
        {"D:\\MISSING\\APP.EXE", false, {Drive("D"), Directory("D:\\MISSING\\")}, 'D'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Press run(std::string("[B]Run,") + c.command);
        if (c.driveN) {
            // The root directory is what gives the fake platform a drive N.
            run.platform.AddDirectory("N:\\");
        }
        EXPECT_FALSE(run.Click());
        std::vector<FakeEvent> events = c.events;
        // The box must be the last event: nothing was started, and there is no return to the
        // program directory.
        events.push_back(Box(kCatchAll));
        EXPECT_EQ(run.platform.events, events);
        EXPECT_EQ(run.platform.currentDrive, c.drive);
    }
}

// The program argument selects TOOLS.CFG, and the message must name that file, not the default
// one.
TEST(ButtonActionsTest, CatchAllNamesTheDatabaseAndTheProgramDirectory) {
    ProgramRun run;
    run.platform.commandArguments = "TOOLS.CFG";
    run.Database(Grid(1, 1, 1, "[B]Run,NOTEPAD.EXE\r\n"), "TOOLS.CFG");
    ASSERT_FALSE(run.Load());
    run.form.CmdBoxClick(1);
    ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
    EXPECT_EQ(MessageBoxes(run.platform)[0].text,
              "File Not Found!\r\n\r\nVerify your TOOLS.CFG in C:\\APPS\\");
}

// Tags are case-sensitive: "[b]", "[p2]", "[np]" and "[q]" are not the upper-case tags and are
// ignored. A "[B]" entry without a command does nothing either, whether or not the comma is there.
// None of them counts as an error, so no box appears.
TEST(ButtonActionsTest, OtherTagsAndEmptyCommandsDoNothing) {
    for (const char* entry : {"[B]Empty", "[B]Empty,", "[D]Off,C:\\X.EXE", "[b]Run,C:\\X.EXE",
                              "[p2]Low,C:\\X.EXE", "[np]Low", "[q]Low", "[X]Other,C:\\X.EXE"}) {
        SCOPED_TRACE(entry);
        Press run(entry);
        EXPECT_FALSE(run.Click());
        EXPECT_TRUE(run.platform.events.empty());
        // Catches a lower-case page tag being accepted: "[p2]" would move to page 2.
        EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, 1);
    }
}

TEST(ButtonActionsTest, PageTagsCarryTheirNumber) {
    const struct {
        const char* tag;
        std::int16_t target; // -1: the press fails before the jump
        int page;
    } cases[] = {
        {"[P2]", 2, 2},
        {"[P 3]", 3, 3},
        {"[P2.5]", 2, 2},
        {"[P3.5]", 4, 4},
        {"[P]", 0, 1},
        {"[PX]", 0, 1},
        {"[P 1 0]", 10, 5},
        {"[P+4x]", 4, 4},
        {"[P-2]", -2, 1},
        {"[P4]junk", 4, 4},
        {"[P.5]", 0, 1},
        {"[P40000]", -1, 1},
        {"[P2", -1, 1},
        {"[P-32769]", -1, 1},
        {"[P99999999999999999999999999999999999999]", -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Entry 2: as the first entry, a tag whose "]" is not fourth would not end the settings.
        Press run(std::string("[B]First\r\n") + c.tag, 5);
        EXPECT_FALSE(run.Click(2));
        // JumpTarget is 0 after a failed press as well as after "[P]", so this check cannot tell
        // the two apart; the count of message boxes below does.
        EXPECT_EQ(run.form.State().JumpTarget, c.target == -1 ? 0 : c.target)
            << "a failed press writes no page number";
        EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, c.page);
        EXPECT_EQ(MessageBoxes(run.platform).size(), c.target == -1 ? 1u : 0u);
    }
}

// Button 3 is the first button of page 2, so the second press happens on the page that the first
// one reached. The events are not cleared in between, and the final list covers both presses in
// order.
TEST(ButtonActionsTest, PageButtonsMoveThePage) {
    Press run("[NP]Next\r\n[B]Two\r\n[PP]Back");
    EXPECT_FALSE(run.Click());
    EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, 2);
    EXPECT_FALSE(run.Click(3));
    EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, 1)
        << "[PP] is the previous page, not a page number";
    EXPECT_EQ(run.platform.events, (std::vector<FakeEvent>{PageShownEvent{2}, PageShownEvent{1}}))
        << "nothing started, nothing shown but the pages";
}

TEST(ButtonActionsTest, QuitEndsAndRestartStartsTheProgramAgainFirst) {
    Press quit("[Q]Quit");
    EXPECT_TRUE(quit.Click());
    // A plain quit records the end alone, without the release of the database that a restart
    // records.
    EXPECT_EQ(quit.platform.events, (std::vector<FakeEvent>{ProgramEnd{}}));

    ProgramRun restart;
    restart.platform.commandArguments = "TOOLS.CFG";
    // The program directory holds a space here, so the restart has to quote the program's path in
    // the command line and still pass the argument on after it.
    restart.Locator("[Path]\r\nC:\\Program Files\\Vontaro\\\r\n");
    restart.platform.AddFile("C:\\Program Files\\Vontaro\\TOOLS.CFG",
                             Grid(1, 1, 1, "[QR]Restart\r\n"));
    ASSERT_FALSE(restart.Load());
    restart.platform.events.clear();
    // ProgramRun has no Click wrapper, so the exception that ends the program arrives here
    // directly.
    EXPECT_THROW(restart.form.CmdBoxClick(1), ProgramEnded);
    // The new panel takes the database over: the claim on it goes before the start.
    EXPECT_EQ(restart.platform.events,
              (std::vector<FakeEvent>{DatabaseReleased{},
                                      Start("C:\\Program Files\\Vontaro\\Vontaro.exe",
                                            "\"C:\\Program Files\\Vontaro\\Vontaro.exe\" TOOLS.CFG",
                                            "C:\\Program Files\\Vontaro"),
                                      ProgramEnd{}}));
}

// The program may end only once its successor has started. When the start fails, the database
// given up beforehand is claimed again before the warning appears, and the program runs on.
TEST(ButtonActionsTest, RestartThatCannotStartWarnsAndKeepsThisInstance) {
    Press run("[QR]Restart");
    const std::string restart = "\"C:\\APPS\\Vontaro.exe\" Vontaro.cfg";
    // Failing starts are looked up by the whole command line, so the quotes and the argument have
    // to match exactly.
    run.platform.failingStarts.insert(restart);
    const FakeEvent start = Start("C:\\APPS\\Vontaro.exe", restart, "C:\\APPS");
    EXPECT_FALSE(run.Click()) << "the only launcher must not end";
    // This panel claims its database again.
    EXPECT_EQ(run.platform.events,
              (std::vector<FakeEvent>{
                  DatabaseReleased{}, start, DatabaseClaimed{"C:\\APPS\\Vontaro.cfg"},
                  Warning("Cannot restart Vontaro!\r\n\r\nCould not start " + restart)}));

    // Whatever made it fail may pass: the next press restarts and ends as ever.
    run.platform.failingStarts.clear();
    // Leaves the second press alone in the list, which then must hold no second claim and no
    // warning.
    run.platform.events.clear();
    EXPECT_TRUE(run.Click());
    EXPECT_EQ(run.platform.events,
              (std::vector<FakeEvent>{DatabaseReleased{}, start, ProgramEnd{}}));
}

// Unlike a failed restart, a failed start from a "[B]" button shows nothing, and the press still
// goes back to the program directory.
TEST(ButtonActionsTest, FailedStartsOfOtherPressesStayUnreported) {
    Press run("[B]Run,C:\\TOOLS\\EDIT.EXE");
    run.platform.failingStarts.insert("C:\\TOOLS\\EDIT.EXE");
    EXPECT_FALSE(run.Click());
    EXPECT_TRUE(MessageBoxes(run.platform).empty());
    EXPECT_EQ(run.platform.events.back(), Directory("C:\\APPS\\"))
        << "the program directory is current again";
}

// A page of 20 by 30 has 600 buttons, so page 2 would cover entries 601 to 1200, while the button
// table ends at 1000. The press fails on the way and the page change is not undone: CurrentPage is
// already 2 and the buttons of page 1 are hidden.
TEST(ButtonActionsTest, PressIntoAPagePastTheLastEntryShowsTheCatchAll) {
    ProgramRun run;
    run.Database(Grid(20, 30, 2, "[NP]Next\r\n" + Buttons(999)));
    ASSERT_FALSE(run.Load());
    run.form.CmdBoxClick(1);
    ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
    EXPECT_EQ(MessageBoxes(run.platform)[0].text, kCatchAll);
    EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, 2);
    EXPECT_FALSE(run.platform.Button(1).visible);
}

// The directory disappears after the start-up, so the launch itself succeeds and the failure comes
// on the way back. Without its own directory the program does not carry on: it shows the invalid
// path warning instead of the catch-all, and ends.
TEST(ButtonActionsTest, LostProgramDirectoryAfterAStartEndsWithTheInvalidPathWarning) {
    Press run("[B]Run,C:\\TOOLS\\EDIT.EXE");
    run.platform.RemoveDirectory("C:\\APPS");
    EXPECT_TRUE(run.Click());
    EXPECT_EQ(run.platform.events,
              (std::vector<FakeEvent>{
                  Drive("C"), Directory("C:\\TOOLS\\"),
                  Start("C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS"), Drive("C"),
                  Directory("C:\\APPS\\"), Warning(kInvalidPathWarning), ProgramEnd{}}));
}

} // namespace
} // namespace vontaro::test
