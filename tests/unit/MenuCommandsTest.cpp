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

TEST(MenuCommandsTest, HelpAndConfigureStartTheirProgramsOnFullPaths) {
    const struct {
        std::uint32_t platformId;
        const char* windowsDirectory;
        const char* programPath;
        const char* database;
        const char* help;
        const char* configure;
        const char* viewer; // the program file of the help command
    } cases[] = {
        {1, "C:\\WINDOWS", "C:\\APPS\\", "", "\"C:\\WINDOWS\\WinHelp.exe\" C:\\APPS\\Vontaro.hlp",
         "\"C:\\WINDOWS\\Notepad.exe\" C:\\APPS\\Vontaro.cfg", "C:\\WINDOWS\\WinHelp.exe"},
        {2, "C:\\WINNT", "C:\\APPS\\", "TOOLS.CFG",
         "\"C:\\WINNT\\Winhlp32.exe\" C:\\APPS\\Vontaro.hlp",
         "\"C:\\WINNT\\Notepad.exe\" C:\\APPS\\TOOLS.CFG", "C:\\WINNT\\Winhlp32.exe"},
        {0, "C:\\WINDOWS", "C:\\APPS\\", "", "\"C:\\APPS\\Vontaro.hlp\"",
         "\"C:\\WINDOWS\\Notepad.exe\" C:\\APPS\\Vontaro.cfg", "C:\\APPS\\Vontaro.hlp"},
        {2, "D:\\My Windows", "C:\\Program Files\\Vontaro\\", "my tools.cfg",
         "\"D:\\My Windows\\Winhlp32.exe\" C:\\Program Files\\Vontaro\\Vontaro.hlp",
         "\"D:\\My Windows\\Notepad.exe\" C:\\Program Files\\Vontaro\\my tools.cfg",
         "D:\\My Windows\\Winhlp32.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.help);
        Menu run(c.platformId, c.windowsDirectory, c.programPath, c.database);
        EXPECT_EQ(run.Choose(MenuItem::Help),
                  (std::vector<std::string>{std::string("WinExec ") + c.help + " show 1"}));
        run.platform.calls.clear();
        EXPECT_EQ(run.Choose(MenuItem::Configure),
                  (std::vector<std::string>{std::string("WinExec ") + c.configure + " show 1"}));
        ASSERT_EQ(Starts(run.platform).size(), 2u);
        EXPECT_EQ(Starts(run.platform)[0].program, c.viewer);
        EXPECT_EQ(Starts(run.platform)[1].program,
                  std::string(c.windowsDirectory) + "\\Notepad.exe");
        EXPECT_TRUE(run.platform.messageBoxes.empty());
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
