/*
 * Runs the menu commands of a loaded program against a fake platform and compares the events it
 * records, in order, with the expected ones. The Menu fixture sets up the platform and its files,
 * loads the program and then hands back the events of one chosen command at a time. The tests
 * cover the command lines that are started, the fallbacks and warnings of Help, and the life of
 * the About window up to the program's end.
 */
#include "Fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vontaro::test {
namespace {

// The blank lines and leading spaces count, because the window's lines are compared as a whole.
const std::vector<std::string> kAboutLines = {"", "  Vontaro V1.02  April 1997.", "",
                                              "  The ultimate startup utility!"};

// A program loaded from a one-button database. programPath must end in a backslash, since file
// names are appended to it directly; an empty database name stands for Vontaro.cfg.
struct Menu : ProgramRun {
    Menu(std::uint32_t platformId, const std::string& windowsDirectory,
         const std::string& programPath = "C:\\APPS\\", const std::string& database = "") {
        // Platform id, directories, arguments and files all have to be in place before Load, which
        // reads the locator file and the database it leads to.
        platform.platformId = platformId;
        platform.windowsDirectory = windowsDirectory;
        platform.AddDirectory(windowsDirectory);
        platform.commandArguments = database;
        platform.AddFile(windowsDirectory + "\\Vontaro.ini", "[Path]\r\n" + programPath + "\r\n");
        platform.AddFile(programPath + (database.empty() ? "Vontaro.cfg" : database),
                         Grid(1, 1, 1, "[B]One,C:\\X.EXE\r\n"));
        EXPECT_FALSE(Load());
        platform.events.clear();
    }
    // What the command did.
    std::vector<FakeEvent> Choose(MenuItem item) {
        // One run can choose several items. Clearing first keeps the events of an earlier command
        // out of the result, so a second About can be compared on its own.
        platform.events.clear();
        form.MenuClick(item);
        return platform.events;
    }
};

// The quotes go around the Notepad path alone; the database path follows without them, even with
// blanks in it as in the third case.
TEST(MenuCommandsTest, ConfigureOpensTheDatabaseInNotepadOnFullPaths) {
    const struct {
        const char* windowsDirectory;
        const char* programPath;
        const char* database;
        const char* configure;
    } cases[] = {
        {"C:\\WINDOWS", "C:\\APPS\\", "", "\"C:\\WINDOWS\\Notepad.exe\" C:\\APPS\\Vontaro.cfg"},
        {"C:\\WINNT", "C:\\APPS\\", "TOOLS.CFG", "\"C:\\WINNT\\Notepad.exe\" C:\\APPS\\TOOLS.CFG"},
        {"D:\\My Windows", "C:\\Program Files\\Vontaro\\", "my tools.cfg",
         "\"D:\\My Windows\\Notepad.exe\" C:\\Program Files\\Vontaro\\my tools.cfg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configure);
        Menu run(2, c.windowsDirectory, c.programPath, c.database);
        // The start is expected to carry the directory without its final backslash: "C:\APPS\"
        // becomes "C:\APPS".
        const std::string programDirectory(c.programPath, std::strlen(c.programPath) - 1);
        EXPECT_EQ(run.Choose(MenuItem::Configure),
                  (std::vector<FakeEvent>{Start(std::string(c.windowsDirectory) + "\\Notepad.exe",
                                                c.configure, programDirectory)}));
    }
}

// Help takes the viewer on Vontaro.hlp only where both are there, else the guide Vontaro.html
// through the shell, else says what is missing. Each case names the files there are: the help
// file, the viewer, the guide, and a guide that no program opens.
TEST(MenuCommandsTest, HelpOpensWhatThereIsOrSaysWhatIsMissing) {
    // Ends the two warnings about a missing guide. It names C:\APPS\, so a case that uses it must
    // have that programPath; the same goes for the guide event below.
    const std::string missingGuide = "\r\n\r\nVontaro.html, the user's guide, comes with Vontaro: "
                                     "install it again, or unpack it from the zip into C:\\APPS\\";
    const FakeEvent guide = ShellOpened{"open", "C:\\APPS\\Vontaro.html", "", "C:\\APPS"};
    const struct {
        std::uint32_t platformId;
        const char* windowsDirectory;
        const char* programPath;
        std::string files;
        std::optional<FakeEvent> done; // what Help starts or opens, if anything
        std::string warning;
    } cases[] = {
        {1, "C:\\WINDOWS", "C:\\APPS\\", "hlp viewer html",
         Start("C:\\WINDOWS\\WinHelp.exe", "\"C:\\WINDOWS\\WinHelp.exe\" C:\\APPS\\Vontaro.hlp",
               "C:\\APPS"),
         ""},
        {2, "D:\\My Windows", "C:\\Program Files\\Vontaro\\", "hlp viewer",
         Start("D:\\My Windows\\Winhlp32.exe",
               "\"D:\\My Windows\\Winhlp32.exe\" C:\\Program Files\\Vontaro\\Vontaro.hlp",
               "C:\\Program Files\\Vontaro"),
         ""},
        {2, "C:\\WINDOWS", "C:\\APPS\\", "hlp html", guide, ""},
        {2, "C:\\WINDOWS", "C:\\APPS\\", "viewer html", guide, ""},
        {0, "C:\\WINDOWS", "C:\\APPS\\", "hlp viewer html", guide, ""},
        {2, "C:\\WINDOWS", "C:\\APPS\\", "viewer", std::nullopt,
         "There is no help file in C:\\APPS\\" + missingGuide},
        {2, "C:\\WINDOWS", "C:\\APPS\\", "hlp", std::nullopt,
         "Windows has no viewer for C:\\APPS\\Vontaro.hlp" + missingGuide},
        {2, "C:\\WINDOWS", "C:\\APPS\\", "html unopenable", guide,
         "Cannot open the user's guide C:\\APPS\\Vontaro.html\r\n\r\nWindows has no program for "
         "web pages, or it could not start."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.platformId) + " " + c.programPath + ": " + c.files);
        Menu run(c.platformId, c.windowsDirectory, c.programPath);
        // A plain substring search, which works because none of the words used in the table is
        // part of another.
        const auto has = [&](const char* file) { return c.files.find(file) != std::string::npos; };
        // Id 1 looks for WinHelp.exe and id 2 for Winhlp32.exe. The case with id 0 also gets
        // Winhlp32.exe and a help file, yet expects the guide, so it shows that the viewer is not
        // used there.
        const std::string viewer = c.platformId == 1 ? "WinHelp.exe" : "Winhlp32.exe";
        const std::string page = std::string(c.programPath) + "Vontaro.html";
        if (has("hlp")) {
            run.platform.AddFile(std::string(c.programPath) + "Vontaro.hlp", "?_");
        }
        if (has("viewer")) {
            run.platform.AddFile(std::string(c.windowsDirectory) + "\\" + viewer, "MZ");
        }
        if (has("html")) {
            run.platform.AddFile(page, "<!DOCTYPE html>");
        }
        if (has("unopenable")) {
            // Keyed by the full path of the guide, so that opening this page is answered with a
            // failure.
            run.platform.shellAnswers[page] = {ShellAnswer::Outcome::NoProgram, "No program."};
        }
        // The order matters when a case has both: the unopenable guide is first handed to the
        // shell, and the warning follows from its answer.
        std::vector<FakeEvent> done;
        if (c.done) {
            done.push_back(*c.done);
        }
        if (!c.warning.empty()) {
            done.push_back(Warning(c.warning));
        }
        EXPECT_EQ(run.Choose(MenuItem::Help), done);
        EXPECT_FALSE(run.platform.ended) << "Help never ends the program";
    }
}

// The second choice shows the window again without loading it. If it printed again as well, the
// four lines would be there twice and the comparison with kAboutLines would fail.
TEST(MenuCommandsTest, AboutTwiceShowsOneWindowPrintedOnce) {
    Menu run(2, "C:\\WINDOWS");
    using Kind = AboutEvent::Kind;
    EXPECT_EQ(run.Choose(MenuItem::About),
              (std::vector<FakeEvent>{AboutEvent{Kind::Loaded}, AboutEvent{Kind::Shown}}));
    EXPECT_EQ(run.Choose(MenuItem::About), (std::vector<FakeEvent>{AboutEvent{Kind::Shown}}));
    EXPECT_EQ(run.platform.about.lines, kAboutLines);
    EXPECT_EQ(run.platform.about.loads, 1);
    EXPECT_TRUE(run.platform.about.visible);
}

TEST(MenuCommandsTest, AboutAfterCloseIsPrintedAfresh) {
    Menu run(2, "C:\\WINDOWS");
    run.Choose(MenuItem::About);
    // Closing unloads the window, not just hides it, so the next About has to load and print
    // again.
    run.form.CmdCloseClick();
    EXPECT_FALSE(run.platform.about.loaded);
    EXPECT_TRUE(run.platform.about.lines.empty()) << "the text goes with the window";
    run.Choose(MenuItem::About);
    // The counter runs on across windows: one load before the close and one after it.
    EXPECT_EQ(run.platform.about.loads, 2);
    EXPECT_EQ(run.platform.about.lines, kAboutLines);
    EXPECT_TRUE(run.platform.about.visible);
}

TEST(MenuCommandsTest, ExitEndsWithTheAboutWindowOpen) {
    Menu run(2, "C:\\WINDOWS");
    run.Choose(MenuItem::About);
    // MenuClick is called directly because ending the program arrives as an exception. The events
    // of About are still in the list, so only the last one is compared.
    EXPECT_THROW(run.form.MenuClick(MenuItem::Exit), ProgramEnded);
    EXPECT_EQ(run.platform.events.back(), FakeEvent(ProgramEnd{}));
}

} // namespace
} // namespace vontaro::test
