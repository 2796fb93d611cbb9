#include "Fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vontaro::test {
namespace {

const std::vector<std::string> kAboutLines = {"", "  Vontaro V1.02  April 1997.", "",
                                              "  The ultimate startup utility!"};

struct Menu : ProgramRun {
    Menu(std::uint32_t platformId, const std::string& windowsDirectory,
         const std::string& programPath = "C:\\APPS\\", const std::string& database = "") {
        platform.platformId = platformId;
        platform.windowsDirectory = windowsDirectory;
        platform.AddDirectory(windowsDirectory);
        platform.commandArguments = database;
        platform.AddFile(windowsDirectory + "\\Vontaro.ini", "[Path]\r\n" + programPath + "\r\n");
        platform.AddFile(programPath + (database.empty() ? "Vontaro.cfg" : database),
                         Grid(1, 1, 1, "[B]One,C:\\X.EXE\r\n"));
        EXPECT_FALSE(Load());
        platform.calls.clear();
    }
    std::vector<std::string> Choose(MenuItem item) {
        form.MenuClick(item);
        return platform.calls;
    }
};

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
        EXPECT_EQ(run.Choose(MenuItem::Configure),
                  (std::vector<std::string>{std::string("WinExec ") + c.configure + " show 1"}));
        EXPECT_TRUE(run.platform.messageBoxes.empty());
    }
}

// Help takes the viewer on Vontaro.hlp only where both are there, else the guide Vontaro.html
// through the shell, else says what is missing.
TEST(MenuCommandsTest, HelpOpensWhatThereIsOrSaysWhatIsMissing) {
    const struct {
        const char* name;
        std::uint32_t platformId;
        const char* windowsDirectory;
        const char* programPath;
        bool helpFile, viewer, guide, guideOpens;
        const char* call; // what Help starts or opens, if anything
        const char* warning;
    } cases[] = {
        {"Windows 95 viewer", 1, "C:\\WINDOWS", "C:\\APPS\\", true, true, true, true,
         "WinExec \"C:\\WINDOWS\\WinHelp.exe\" C:\\APPS\\Vontaro.hlp show 1", nullptr},
        {"NT viewer, blanks in the paths", 2, "D:\\My Windows", "C:\\Program Files\\Vontaro\\",
         true, true, false, true,
         "WinExec \"D:\\My Windows\\Winhlp32.exe\" C:\\Program Files\\Vontaro\\Vontaro.hlp show 1",
         nullptr},
        {"help file but no viewer", 2, "C:\\WINDOWS", "C:\\APPS\\", true, false, true, true,
         "OpenDocument C:\\APPS\\Vontaro.html", nullptr},
        {"viewer but no help file", 2, "C:\\WINDOWS", "C:\\APPS\\", false, true, true, true,
         "OpenDocument C:\\APPS\\Vontaro.html", nullptr},
        {"a platform without a viewer", 0, "C:\\WINDOWS", "C:\\APPS\\", true, true, true, true,
         "OpenDocument C:\\APPS\\Vontaro.html", nullptr},
        {"neither file", 2, "C:\\WINDOWS", "C:\\APPS\\", false, true, false, true, nullptr,
         "There is no help file in C:\\APPS\\\r\n\r\nVontaro.html, the user's guide, comes with "
         "Vontaro: install it again, or unpack it from the zip into C:\\APPS\\"},
        {"help file without viewer or guide", 2, "C:\\WINDOWS", "C:\\APPS\\", true, false, false,
         true, nullptr,
         "Windows has no viewer for C:\\APPS\\Vontaro.hlp\r\n\r\nVontaro.html, the user's guide, "
         "comes with Vontaro: install it again, or unpack it from the zip into C:\\APPS\\"},
        {"no program for web pages", 2, "C:\\WINDOWS", "C:\\APPS\\", false, false, true, false,
         "OpenDocument C:\\APPS\\Vontaro.html",
         "Cannot open the user's guide C:\\APPS\\Vontaro.html\r\n\r\nWindows has no program for "
         "web pages, or it could not start."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Menu run(c.platformId, c.windowsDirectory, c.programPath);
        const std::string viewer = c.platformId == 1 ? "WinHelp.exe" : "Winhlp32.exe";
        const std::string guide = std::string(c.programPath) + "Vontaro.html";
        if (c.helpFile) {
            run.platform.AddFile(std::string(c.programPath) + "Vontaro.hlp", "?_");
        }
        if (c.viewer) {
            run.platform.AddFile(std::string(c.windowsDirectory) + "\\" + viewer, "MZ");
        }
        if (c.guide) {
            run.platform.AddFile(guide, "<!DOCTYPE html>");
        }
        if (!c.guideOpens) {
            run.platform.failingDocuments.insert(guide);
        }
        std::vector<std::string> calls;
        if (c.call) {
            calls.push_back(c.call);
        }
        if (c.warning) {
            calls.push_back(std::string("MessageBox ") + c.warning);
        }
        EXPECT_EQ(run.Choose(MenuItem::Help), calls);
        if (c.warning) {
            ASSERT_EQ(run.platform.messageBoxes.size(), 1u);
            EXPECT_EQ(run.platform.messageBoxes[0].text, c.warning);
            EXPECT_EQ(run.platform.messageBoxes[0].style, 48);
            EXPECT_EQ(run.platform.messageBoxes[0].title, "Warning!");
        } else {
            EXPECT_TRUE(run.platform.messageBoxes.empty());
        }
        EXPECT_FALSE(run.platform.ended) << "Help never ends the program";
    }
}

TEST(MenuCommandsTest, AboutTwiceShowsOneWindowPrintedOnce) {
    Menu run(2, "C:\\WINDOWS");
    run.Choose(MenuItem::About);
    EXPECT_EQ(run.Choose(MenuItem::About),
              (std::vector<std::string>{"LoadAbout", "ShowAbout", "ShowAbout"}));
    EXPECT_EQ(run.platform.about.lines, kAboutLines);
    EXPECT_EQ(run.platform.about.loads, 1);
    EXPECT_TRUE(run.platform.about.visible);
}

TEST(MenuCommandsTest, AboutAfterCloseIsPrintedAfresh) {
    Menu run(2, "C:\\WINDOWS");
    run.Choose(MenuItem::About);
    run.form.CmdCloseClick();
    EXPECT_FALSE(run.platform.about.loaded);
    EXPECT_TRUE(run.platform.about.lines.empty()) << "the text goes with the window";
    run.Choose(MenuItem::About);
    EXPECT_EQ(run.platform.about.loads, 2);
    EXPECT_EQ(run.platform.about.lines, kAboutLines);
    EXPECT_TRUE(run.platform.about.visible);
}

TEST(MenuCommandsTest, ExitEndsWithTheAboutWindowOpen) {
    Menu run(2, "C:\\WINDOWS");
    run.Choose(MenuItem::About);
    EXPECT_THROW(run.form.MenuClick(MenuItem::Exit), ProgramEnded);
    EXPECT_EQ(run.platform.calls.back(), "EndProgram");
}

} // namespace
} // namespace vontaro::test
