/*
 * Drives one button of a loaded form through its menu and through direct commands, and compares
 * the events that the fake platform recorded with the expected ones. MenuRun builds a fresh
 * program around one database entry, loads it and empties the event list, so that a case sees just
 * what its own action caused. Done has to set the menu's answer before it opens the menu, because
 * the choice is carried out within that one call. The tests of direct commands go past the menu
 * and read the platform's events themselves.
 */
#include "Fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vontaro::test {
namespace {

using Command = ButtonCommand;

// One button carrying the entry under test, in a program directory C:\APPS\, and the files
// C:\TOOLS\EDIT.EXE and C:\TOOLS\NOTES.TXT.
struct MenuRun : ProgramRun {
    explicit MenuRun(const std::string& entry) {
        Database(Grid(1, 1, 1, entry + "\r\n"));
        platform.AddFile("C:\\TOOLS\\EDIT.EXE", "MZ");
        platform.AddFile("C:\\TOOLS\\NOTES.TXT", "");
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which GoogleTest
        // does not allow in a constructor. A load that goes wrong is therefore reported, and the
        // case still runs on.
        EXPECT_FALSE(Load());
        // The load leaves events of its own. Done clears the list again, but the tests that call
        // CmdBoxCommand read it directly and depend on this line.
        platform.events.clear();
    }
    // The events of a command, with the directory changes of the launch rule left out.
    std::vector<FakeEvent> Done(std::optional<Command> choice) {
        // No value stands for a menu that is closed without a choice: it is still recorded as
        // shown, and nothing follows it.
        platform.buttonMenuChoice = choice;
        platform.events.clear();
        form.CmdBoxMenu(1);
        std::vector<FakeEvent> done;
        for (const FakeEvent& event : platform.events) {
            if (!std::holds_alternative<DirectoryChange>(event)) {
                done.push_back(event);
            }
        }
        return done;
    }
};

// A [B] entry's menu offers what makes sense for what it starts; other buttons have none.
TEST(ButtonMenuTest, TheMenuOffersWhatTheEntryCanDo) {
    const std::vector<Command> all{Command::Press, Command::RunAsAdministrator,
                                   Command::OpenFileLocation, Command::CopyCommandLine};
    // Events compare by their whole content, so the order of the offered commands counts as well
    // as their presence. The document and the folder lack the start as administrator; the two
    // programs that cannot be found lack the file location too.
    const struct {
        std::string entry;
        std::optional<std::vector<Command>> offered; // nothing: no menu at all
    } cases[] = {
        {"[B]Edit,C:\\TOOLS\\EDIT.EXE C:\\TOOLS\\NOTES.TXT", all},
        {"[B]Notes,C:\\TOOLS\\NOTES.TXT",
         std::vector{Command::Press, Command::OpenFileLocation, Command::CopyCommandLine}},
        {"[B]Tools,C:\\TOOLS",
         std::vector{Command::Press, Command::OpenFileLocation, Command::CopyCommandLine}},
        {"[B]Gone,C:\\TOOLS\\GONE.EXE", std::vector{Command::Press, Command::CopyCommandLine}},
        {"[B]Lost,C:\\TOOLS\\\x1A.EXE", std::vector{Command::Press, Command::CopyCommandLine}},
        {"[B]Nothing", std::nullopt},
        {"[Q]Quit,C:\\TOOLS\\EDIT.EXE", std::nullopt},
        {"[D]Off,C:\\TOOLS\\EDIT.EXE", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        MenuRun run(c.entry);
        const std::vector<FakeEvent> done = run.Done(std::nullopt);
        if (c.offered) {
            EXPECT_EQ(done, (std::vector<FakeEvent>{ButtonMenuShown{1, *c.offered}}));
        } else {
            // An empty list is stricter than a menu without commands: not even a ButtonMenuShown
            // may be recorded.
            EXPECT_EQ(done, std::vector<FakeEvent>{});
        }
    }
}

// Each choice of the menu, and the shell's answers to a start as administrator.
TEST(ButtonMenuTest, EachChoiceDoesWhatItSays) {
    const std::string edit = "C:\\TOOLS\\EDIT.EXE C:\\TOOLS\\NOTES.TXT";
    const std::vector<Command> all{Command::Press, Command::RunAsAdministrator,
                                   Command::OpenFileLocation, Command::CopyCommandLine};
    const FakeEvent menu = ButtonMenuShown{1, all};
    const struct {
        const char* what;
        Command choice;
        // Without a value the platform's answers stay untouched and the fake gives its usual one.
        std::optional<ShellAnswer::Outcome> answer;
        std::vector<FakeEvent> done;
    } cases[] = {
        {"press",
         Command::Press,
         std::nullopt,
         {menu, Start("C:\\TOOLS\\EDIT.EXE", edit, "C:\\TOOLS")}},
        {"as administrator",
         Command::RunAsAdministrator,
         std::nullopt,
         {menu, ShellOpened{"runas", "C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\NOTES.TXT", "C:\\TOOLS"}}},
        // The user said no to Windows' question: nothing more is said.
        {"as administrator, refused",
         Command::RunAsAdministrator,
         ShellAnswer::Outcome::Cancelled,
         {menu, ShellOpened{"runas", "C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\NOTES.TXT", "C:\\TOOLS"}}},
        {"as administrator, failed",
         Command::RunAsAdministrator,
         ShellAnswer::Outcome::Failed,
         {menu, ShellOpened{"runas", "C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\NOTES.TXT", "C:\\TOOLS"},
          Warning("Cannot start C:\\TOOLS\\EDIT.EXE as administrator!\r\n\r\nNot allowed.")}},
        {"file location",
         Command::OpenFileLocation,
         std::nullopt,
         {menu, Start("C:\\WINDOWS\\explorer.exe", "explorer.exe /select,\"C:\\TOOLS\\EDIT.EXE\"",
                      "C:\\APPS")}},
        {"copy", Command::CopyCommandLine, std::nullopt, {menu, CopiedToClipboard{edit}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun run("[B]Edit," + edit);
        if (c.answer) {
            // The answer is filed under the program's path alone, without its arguments. The
            // refused case gets the text "Not allowed." as well, and its expected events show that
            // the text must not reach the user.
            run.platform.shellAnswers["C:\\TOOLS\\EDIT.EXE"] = {*c.answer, "Not allowed."};
        }
        EXPECT_EQ(run.Done(c.choice), c.done);
        // Done leaves directory changes out of its result, so a launch that stayed in C:\TOOLS
        // would go unnoticed without this look at the final directory.
        EXPECT_EQ(run.platform.CurrentDirectory(), "C:\\APPS") << "the program directory again";
    }
}

// Shift+Enter starts a program as administrator; on a document, or a button of another kind,
// it presses as Enter does.
TEST(ButtonMenuTest, ShiftEnterRunsAProgramAsAdministratorAndPressesTheRest) {
    const struct {
        std::string entry;
        FakeEvent launch;
    } cases[] = {
        {"[B]Edit,C:\\TOOLS\\EDIT.EXE /x",
         ShellOpened{"runas", "C:\\TOOLS\\EDIT.EXE", "/x", "C:\\TOOLS"}},
        {"[B]Notes,C:\\TOOLS\\NOTES.TXT",
         ShellOpened{"open", "C:\\TOOLS\\NOTES.TXT", "", "C:\\TOOLS"}},
        {"[B]Gone,C:\\TOOLS\\GONE.EXE",
         Start("C:\\TOOLS\\GONE.EXE", "C:\\TOOLS\\GONE.EXE", "C:\\TOOLS")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        MenuRun run(c.entry);
        run.form.CmdBoxCommand(1, Command::RunAsAdministrator);
        std::vector<FakeEvent> launches;
        // Only the two kinds of launch are kept. A command given directly shows no menu, and
        // message boxes are checked on their own below.
        for (const FakeEvent& event : run.platform.events) {
            if (std::holds_alternative<ShellOpened>(event) ||
                std::holds_alternative<StartEvent>(event)) {
                launches.push_back(event);
            }
        }
        EXPECT_EQ(launches, std::vector<FakeEvent>{c.launch});
        EXPECT_TRUE(MessageBoxes(run.platform).empty());
    }
    // A failure of the launch rule is the press's catch-all, as for Enter.
    MenuRun bad("[B]Bad,NOTEPAD.EXE");
    bad.form.CmdBoxCommand(1, Command::RunAsAdministrator);
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(MessageBoxes(bad.platform).size(), 1u);
    EXPECT_EQ(MessageBoxes(bad.platform)[0].style, kMessageBoxOk);
}

TEST(ButtonMenuTest, ABusyClipboardIsWarnedAbout) {
    MenuRun run("[B]Edit,C:\\TOOLS\\EDIT.EXE");
    run.platform.clipboardBusy = true;
    run.form.CmdBoxCommand(1, Command::CopyCommandLine);
    // The unfiltered list is compared: the warning is the one event, so nothing was copied and no
    // directory was changed on the way.
    EXPECT_EQ(run.platform.events,
              (std::vector<FakeEvent>{Warning("Cannot copy the command line!\r\n\r\nAnother "
                                              "program keeps the clipboard open. Try again in a "
                                              "moment.")}));
}

} // namespace
} // namespace vontaro::test
