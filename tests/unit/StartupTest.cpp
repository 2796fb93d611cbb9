/*
 * Checks the start-up, first by single steps and then as a whole. The early tests set one fact of
 * the fake system, call the one form method that reads it and look at the form's state, with a new
 * ProgramRun for each case so that nothing carries over. The last two run Load from end to end: it
 * returns true when the start-up ended the program and false when the panel is up.
 */
#include "Fixture.h"

#include <gtest/gtest.h>

namespace vontaro::test {
namespace {

// Without arguments the default name is used. Any other text is taken as it stands: quotes, inner
// spaces and the trailing space all stay in the name.
TEST(StartupTest, CommandLineNamesTheDatabase) {
    const struct {
        const char* arguments;
        const char* databaseName;
    } cases[] = {
        {"", "Vontaro.cfg"},
        {"TOOLS.CFG", "TOOLS.CFG"},
        {"\"my tools.cfg\"", "\"my tools.cfg\""},
        {"a b  c ", "a b  c "},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.platform.commandArguments = c.arguments;
        run.form.CommandLine();
        EXPECT_EQ(run.form.State().DatabaseName, c.databaseName) << c.arguments;
    }
}

// Divides the screen's twips by the twips per pixel, so 15360 / 12 gives 1280. The last case needs
// rounding to the nearest number: 7199.6 / 15 is 479.97, which cutting off would turn into 479.
TEST(StartupTest, ScreenSizeInPixels) {
    const struct {
        double widthTwips, heightTwips, twipsX, twipsY;
        int width, height;
    } cases[] = {
        {9600, 7200, 15, 15, 640, 480},
        {15360, 11520, 15, 15, 1024, 768},
        {15360, 11520, 12, 12, 1280, 960},
        {9600.4, 7199.6, 15, 15, 640, 480},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.platform.screenWidthTwips = c.widthTwips;
        run.platform.screenHeightTwips = c.heightTwips;
        run.platform.twipsPerPixelX = c.twipsX;
        run.platform.twipsPerPixelY = c.twipsY;
        run.form.GetScreenSize();
        EXPECT_EQ(run.form.State().ScreenWidthPixels, c.width);
        EXPECT_EQ(run.form.State().ScreenHeightPixels, c.height);
    }
}

TEST(StartupTest, WindowsDirectoryAndPlatformAsTheSystemTellsThem) {
    // The 303-character path is longer than MAX_PATH, so a fixed buffer of that size would cut it
    // short. The elements are spelled as std::string because a braced list in a for loop needs one
    // common type.
    for (const std::string& directory :
         {std::string("C:\\WINDOWS"), "C:\\" + std::string(300, 'W'), std::string()}) {
        ProgramRun run;
        run.platform.windowsDirectory = directory;
        run.form.GetWinDir();
        EXPECT_EQ(run.form.State().WinDir, directory);
    }
    // 0 when Windows cannot tell its version.
    for (const std::uint32_t id : {0u, 1u, 2u}) {
        ProgramRun run;
        run.platform.platformId = id;
        run.form.GetWindowsVersion();
        EXPECT_EQ(run.form.State().WindowsPlatform.ToNumber(), id);
    }
}

TEST(StartupTest, MissingLocatorFileIsTheOnlyThingTheUserSees) {
    ProgramRun run;
    // The database is there, so the missing locator file alone is what ends the start-up.
    run.platform.AddFile("C:\\APPS\\Vontaro.cfg", "[BUTTONVERTICAL],1\r\n[B]A,C:\\A.EXE\r\n");
    EXPECT_TRUE(run.Load());
    // Set before the locator file is looked for, so it holds its value even though the start-up
    // ends early.
    EXPECT_EQ(run.form.State().NewLine, "\r\n");
    ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
    EXPECT_EQ(MessageBoxes(run.platform)[0].text, "Missing Vontaro.ini in C:\\WINDOWS");
    EXPECT_EQ(MessageBoxes(run.platform)[0].style, 48);
    EXPECT_EQ(MessageBoxes(run.platform)[0].title, "Warning!");
    // The end has to be the last event: nothing may reach the platform after it.
    EXPECT_EQ(run.platform.events.back(), FakeEvent(ProgramEnd{}));
    EXPECT_EQ(run.platform.buttons.Count(), 1u) << "only the template exists";
    EXPECT_EQ(run.platform.window.width, 1770) << "the panel was never set up";
}

TEST(StartupTest, WholeSequenceShowsPageOne) {
    ProgramRun run;
    run.Database("[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],1\r\n"
                 "[B]Editor,C:\\EDIT\\EDIT.EXE\r\n[B]Calc\r\n");
    EXPECT_FALSE(run.Load());
    EXPECT_TRUE(MessageBoxes(run.platform).empty());
    EXPECT_EQ(run.form.State().CurrentPath, "C:\\APPS");
    EXPECT_EQ(run.form.State().WindowsPlatform.ToNumber(), 2);
    EXPECT_EQ(run.platform.Button(1).caption, "Editor");
    // An entry without a command still gets a visible button.
    EXPECT_TRUE(run.platform.Button(2).visible);
}

} // namespace
} // namespace vontaro::test
