#include "Fixture.h"

#include <gtest/gtest.h>

namespace vontaro::test {
namespace {

using namespace std::string_literals;

// ReadIni on a locator file in C:\WINDOWS, with the directories C:\TOOLS\LAUNCH, C:\A,B and
// three names holding control characters under C:\A.
struct LocatorCase {
    const char* name;
    std::string content;
    std::string programPath; // after ReadIni
    std::string currentPath; // after ReadIni; empty when ChangeDirPath did not run
    bool invalidPathWarning; // ReadIni's ChangeDirPath ended the program
};

TEST(LocatorTest, ReadIniFindsTheProgramDirectory) {
    const LocatorCase cases[] = {
        {"two lines", "[Path]\r\nC:\\TOOLS\\LAUNCH\\\r\n", "C:\\TOOLS\\LAUNCH\\",
         "C:\\TOOLS\\LAUNCH", false},
        {"one line", "[Path],C:\\TOOLS\\LAUNCH\\", "C:\\TOOLS\\LAUNCH\\", "C:\\TOOLS\\LAUNCH",
         false},
        {"items around, second marker ignored",
         "; launcher\r\nx,y\r\n[Path]\r\nC:\\TOOLS\\LAUNCH\\,more\r\n[Path]\r\nC:\\OTHER\\\r\n",
         "C:\\TOOLS\\LAUNCH\\", "C:\\TOOLS\\LAUNCH", false},
        {"no final backslash", "[Path]\r\nC:\\TOOLS\\LAUNCH", "C:\\TOOLS\\LAUNCH",
         "C:\\TOOLS\\LAUNCH", false},
        {"quoted directory with a comma", "[Path]\r\n\"C:\\A,B\\\"", "C:\\A,B\\", "C:\\A,B", false},
        {"unquoted comma cuts the directory", "[Path]\r\nC:\\A,B\\", "C:\\A", "", true},
        {"root directory", "[Path]\r\nC:\\", "C:\\", "C:\\", false},
        {"lower-case marker", "[path]\r\nC:\\TOOLS\\LAUNCH\\", "", "", false},
        {"marker is the last item", "x\r\n[Path]", "", "", true},
        {"directory does not exist", "[Path]\r\nC:\\NOWHERE\\", "C:\\NOWHERE\\", "", true},
        {"drive does not exist", "[Path]\r\nQ:\\TOOLS\\", "Q:\\TOOLS\\", "", true},
        {"not a path", "[Path]\r\nlauncher", "launcher", "", true},
        // Windows would cut every path built on it at the NUL: the fake does too.
        {"NUL after the directory", "[Path]\r\nC:\\TOOLS\\LAUNCH\\\0x\\"s,
         "C:\\TOOLS\\LAUNCH\\\0x\\"s, "", true},
        {"NUL at the end", "[Path]\r\nC:\\TOOLS\\LAUNCH\\\0"s, "C:\\TOOLS\\LAUNCH\\\0"s, "", true},
        // Directories that the fake holds, though Windows would not.
        {"tab", "[Path]\r\nC:\\A\tB\\", "C:\\A\tB\\", "", true},
        {"escape", "[Path]\r\nC:\\A\x1b\\", "C:\\A\x1b\\", "", true},
        // DEL is no control character to Windows' file names.
        {"DEL", "[Path]\r\nC:\\A\x7f\\", "C:\\A\x7f\\", "C:\\A\x7f", false},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.platform.AddDirectory("C:\\TOOLS\\LAUNCH");
        run.platform.AddDirectory("C:\\A,B");
        for (const char* odd : {"C:\\A\tB", "C:\\A\x1b", "C:\\A\x7f"}) {
            run.platform.AddDirectory(odd);
        }
        run.Locator(c.content);
        run.form.MakeNewLine();
        run.form.GetWinDir();
        bool ended = false;
        try {
            run.form.ReadIni();
        } catch (const ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(run.form.State().ProgramPath, c.programPath) << c.name;
        EXPECT_EQ(run.form.State().CurrentPath, c.currentPath) << c.name;
        EXPECT_EQ(ended, c.invalidPathWarning) << c.name;
        if (c.invalidPathWarning) {
            ASSERT_EQ(MessageBoxes(run.platform).size(), 1u) << c.name;
            EXPECT_EQ(MessageBoxes(run.platform)[0].text, kInvalidPathWarning);
            EXPECT_EQ(MessageBoxes(run.platform)[0].style, 48);
            EXPECT_EQ(MessageBoxes(run.platform)[0].title, "Warning!");
        } else {
            EXPECT_TRUE(MessageBoxes(run.platform).empty()) << c.name;
        }
    }
}

// A program directory beyond the legacy code page, from a UTF-8 and a UTF-16 locator file: found
// where the process code page is UTF-8; where it is the legacy one, what is left of its name is
// an invalid path, even though a directory of that name would exist.
TEST(LocatorTest, ProgramDirectoryBeyondTheCodePage) {
    const std::string utf8 = "C:\\\xE5\xB7\xA5\xE5\x85\xB7\\"; // two CJK characters
    const std::string utf16("\xFF\xFE[\0P\0a\0t\0h\0]\0\r\0\n\0C\0:\0\\\0\xE5\x5D\x77\x51\\\0", 30);
    for (const bool utf8CodePage : {true, false}) {
        for (const std::string& locator : {"[Path]\r\n" + utf8, utf16}) {
            SCOPED_TRACE(std::string(utf8CodePage ? "UTF-8" : "legacy") + " code page, " +
                         (locator == utf16 ? "UTF-16" : "UTF-8") + " locator");
            ProgramRun run;
            run.platform.utf8CodePage = utf8CodePage;
            run.platform.AddFile(utf8 + "Vontaro.cfg", Grid(1, 1, 1, "[B]One,C:\\X.EXE\r\n"));
            run.platform.AddDirectory("C:\\\x1A\x1A");
            run.Locator(locator);
            const bool ended = run.Load();
            EXPECT_EQ(ended, !utf8CodePage);
            if (utf8CodePage) {
                EXPECT_EQ(run.form.State().ProgramPath, utf8);
                EXPECT_EQ(run.form.State().CurrentPath, utf8.substr(0, utf8.size() - 1));
                EXPECT_TRUE(run.platform.Button(1).visible);
            } else {
                ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
                EXPECT_EQ(MessageBoxes(run.platform)[0].text, kInvalidPathWarning);
            }
        }
    }
}

TEST(LocatorTest, ChangeDirPathMakesDriveThenDirectoryCurrent) {
    ProgramRun run;
    run.platform.AddDirectory("D:\\TOOLS\\LAUNCH");
    run.Locator("[Path]\r\nD:\\TOOLS\\LAUNCH\\\r\n");
    run.form.GetWinDir();
    run.form.ReadIni();
    EXPECT_EQ(run.platform.events,
              (std::vector<FakeEvent>{Drive("D"), Directory("D:\\TOOLS\\LAUNCH\\")}));
    EXPECT_EQ(run.platform.currentDrive, 'D');
    EXPECT_EQ(run.form.State().CurrentPath, "D:\\TOOLS\\LAUNCH");
}

TEST(LocatorTest, StartUpEndsWithTheWarningOfEachBadLocator) {
    const struct {
        const char* name;
        std::string locatorName;
        std::string content;
        std::string warning;
    } cases[] = {
        {"name differs in case", "vontaro.ini", "[Path]\r\nC:\\APPS\\",
         "Missing Vontaro.ini in C:\\WINDOWS"},
        {"no marker: the loader's ChangeDirPath fails", "Vontaro.ini", "[path]\r\nC:\\APPS\\",
         kInvalidPathWarning},
        {"marker beyond the store", "Vontaro.ini", std::string(100 * 2, ',') + "[Path],C:\\APPS\\",
         kInvalidPathWarning},
        {"marker in the store's last slot", "Vontaro.ini",
         std::string(99, ',') + "[Path],C:\\APPS\\", kInvalidPathWarning},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.platform.AddFile("C:\\APPS\\Vontaro.cfg", "[B]A,C:\\A.EXE");
        run.Locator(c.content, c.locatorName);
        EXPECT_TRUE(run.Load()) << c.name;
        ASSERT_EQ(MessageBoxes(run.platform).size(), 1u) << c.name;
        EXPECT_EQ(MessageBoxes(run.platform)[0].text, c.warning) << c.name;
        EXPECT_EQ(run.platform.buttons.Count(), 1u) << c.name;
    }
}

// The Windows directory's locator file, then the user's in %APPDATA%\Vontaro; the program
// directory that each names exists, so the one read shows in ProgramPath.
TEST(LocatorTest, SearchOrderOfTheTwoLocatorFiles) {
    const std::string appData = "C:\\Users\\Ann\\AppData\\Roaming";
    const std::string machine = "[Path]\r\nC:\\MACHINE\\\r\n";
    const std::string user = "[Path]\r\nC:\\USER\\\r\n";
    const struct {
        const char* name;
        std::string applicationData; // as the platform tells it
        const char* machineName;     // the Windows directory's file, or none
        const char* userName;        // the file in appData\Vontaro, or none
        std::string programPath;     // empty: the start-up ended with the missing warning
    } cases[] = {
        {"the Windows directory's alone", appData, "Vontaro.ini", nullptr, "C:\\MACHINE\\"},
        {"the user's alone", appData, nullptr, "Vontaro.ini", "C:\\USER\\"},
        {"both: the Windows directory's wins", appData, "Vontaro.ini", "Vontaro.ini",
         "C:\\MACHINE\\"},
        {"neither", appData, nullptr, nullptr, ""},
        {"the user's under another case", appData, nullptr, "vontaro.ini", ""},
        {"the Windows directory's under another case, the user's taken", appData, "VONTARO.INI",
         "Vontaro.ini", "C:\\USER\\"},
        {"no application-data directory", "", nullptr, "Vontaro.ini", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        run.platform.applicationDataDirectory = c.applicationData;
        run.platform.AddFile("C:\\MACHINE\\Vontaro.cfg", "[B]A,C:\\A.EXE");
        run.platform.AddFile("C:\\USER\\Vontaro.cfg", "[B]A,C:\\A.EXE");
        if (c.machineName != nullptr) {
            run.Locator(machine, c.machineName);
        }
        if (c.userName != nullptr) {
            run.platform.AddFile(appData + "\\Vontaro\\" + c.userName, user);
        }
        const bool ended = run.Load();
        EXPECT_EQ(ended, c.programPath.empty());
        EXPECT_EQ(run.form.State().ProgramPath, c.programPath);
        if (c.programPath.empty()) {
            ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
            EXPECT_EQ(MessageBoxes(run.platform)[0].text, "Missing Vontaro.ini in C:\\WINDOWS");
            EXPECT_EQ(MessageBoxes(run.platform)[0].style, 48);
            EXPECT_EQ(MessageBoxes(run.platform)[0].title, "Warning!");
        } else {
            EXPECT_TRUE(MessageBoxes(run.platform).empty());
            EXPECT_EQ(run.form.State().CurrentPath,
                      c.programPath.substr(0, c.programPath.size() - 1));
        }
    }
}

// The user's locator file is read by the same rules: a marker in another case names nothing,
// and the loader's ChangeDirPath then ends the start-up; an unreadable one is a failure.
TEST(LocatorTest, TheUsersLocatorFileIsReadAsTheWindowsDirectorysIs) {
    const std::string appData = "D:\\Profiles\\Ann";
    const std::string userLocator = appData + "\\Vontaro\\Vontaro.ini";
    {
        ProgramRun run;
        run.platform.applicationDataDirectory = appData;
        run.platform.AddFile("C:\\APPS\\Vontaro.cfg", "[B]A,C:\\A.EXE");
        run.platform.AddFile(userLocator, "[path]\r\nC:\\APPS\\\r\n");
        EXPECT_TRUE(run.Load());
        ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
        EXPECT_EQ(MessageBoxes(run.platform)[0].text, kInvalidPathWarning);
    }
    {
        ProgramRun run;
        run.platform.applicationDataDirectory = appData;
        run.platform.AddFile(userLocator, "[Path]\r\nC:\\APPS\\\r\n");
        run.platform.MakeUnreadable(userLocator);
        run.form.GetWinDir();
        EXPECT_THROW(run.form.ReadIni(), Failure);
    }
}

TEST(LocatorTest, MarkerInSlotNinetyNineStillWorks) {
    ProgramRun run;
    run.Database("[B]A,C:\\A.EXE");
    // 98 empty items put the marker in slot 99 and the directory in slot 100, the last one that is
    // kept.
    run.Locator(std::string(98, ',') + "[Path],C:\\APPS\\");
    EXPECT_FALSE(run.Load());
    EXPECT_EQ(run.form.State().ProgramPath, "C:\\APPS\\");
}

TEST(LocatorTest, UnreadableLocatorFileIsAFailure) {
    ProgramRun run;
    run.Locator("[Path]\r\nC:\\APPS\\");
    run.platform.MakeUnreadable("C:\\WINDOWS\\Vontaro.ini");
    run.form.GetWinDir();
    // The file is there but cannot be read, so ReadIni throws; a missing file gives a warning box
    // and an orderly end instead.
    EXPECT_THROW(run.form.ReadIni(), Failure);
}

} // namespace
} // namespace vontaro::test
