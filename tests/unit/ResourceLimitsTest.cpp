// Databases that ask for more than the program can give: huge grids and page counts, huge
// files and items, and bytes that are no text at all. Each has one decided outcome.
#include "Fixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace vontaro::test {
namespace {

int ButtonsMade(const ProgramRun& run) {
    return static_cast<int>(run.platform.buttons.Count()) - 1; // without the template
}

std::string Digits(int count) {
    return "1" + std::string(static_cast<std::size_t>(count) - 1, '0');
}

TEST(ResourceLimitsTest, HugeGridsMakeAtMostAThousandButtons) {
    enum class Outcome { Shown, FailsAtEntry1001, Fails };
    const struct {
        const char* name;
        std::string head;
        Outcome outcome;
        int made;
    } cases[] = {
        {"a billion rows",
         "[BUTTONVERTICAL],1000000000\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],1\r\n",
         Outcome::FailsAtEntry1001, 1000},
        {"a billion pages",
         "[BUTTONVERTICAL],3\r\n[BUTTONHORIZONTAL],2\r\n[NUMBEROFPAGE],1000000000\r\n",
         Outcome::Shown, 1000},
        {"rows times columns beyond a double's range",
         "[BUTTONVERTICAL]," + Digits(300) + "\r\n[BUTTONHORIZONTAL]," + Digits(300) +
             "\r\n[NUMBEROFPAGE],1\r\n",
         Outcome::FailsAtEntry1001, 1000},
        {"no pages of infinitely many buttons: nothing made, page 1 fails",
         "[BUTTONVERTICAL]," + Digits(300) + "\r\n[BUTTONHORIZONTAL]," + Digits(300) +
             "\r\n[NUMBEROFPAGE],0\r\n",
         Outcome::Fails, 0},
        {"minus a billion rows: an empty page",
         "[BUTTONVERTICAL],-1000000000\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],1\r\n",
         Outcome::Shown, 0},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(c.head + Buttons(3));
        std::string failure;
        try {
            EXPECT_FALSE(run.Load()) << c.name;
        } catch (const Failure& f) {
            failure = f.what();
        }
        EXPECT_EQ(ButtonsMade(run), c.made) << c.name;
        switch (c.outcome) {
        case Outcome::Shown:
            EXPECT_EQ(failure, "") << c.name;
            break;
        case Outcome::FailsAtEntry1001:
            // Reported at the rows of the file's first line, which make the page too large.
            EXPECT_TRUE(failure.starts_with("Vontaro.cfg, line 1: the value of [BUTTONVERTICAL]"))
                << c.name << ": " << failure;
            EXPECT_NE(failure.find("reaches past entry 1000"), std::string::npos)
                << c.name << ": " << failure;
            EXPECT_TRUE(run.platform.Button(1000).visible) << c.name;
            break;
        case Outcome::Fails:
            EXPECT_NE(failure, "") << c.name;
            break;
        }
        EXPECT_TRUE(MessageBoxes(run.platform).empty()) << c.name;
    }
}

TEST(ResourceLimitsTest, LaterPageReachingPastTheTableFailsAtEntry1001) {
    // Page 2 holds buttons 601 to 1200; only 1 to 1000 exist.
    ProgramRun run;
    run.Database(Grid(600, 1, 2, "[NP]Next\r\n" + Buttons(999)));
    ASSERT_FALSE(run.Load());
    run.form.CmdBoxClick(1);
    ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
    EXPECT_EQ(ButtonsMade(run), 1000);
    for (const int i : {601, 1000}) {
        EXPECT_TRUE(run.platform.Button(i).visible) << i;
        EXPECT_EQ(run.platform.Button(i).caption, "Button " + std::to_string(i - 1)) << i;
    }
    EXPECT_EQ(run.form.ButtonPanel().State().FirstIndex.ToNumber(), 601);
}

TEST(ResourceLimitsTest, JumpsAcrossABillionPagesAreBounded) {
    // A page number is a 16-bit number: the farthest jump moves 32766 pages, to buttons that
    // were never made, and ends with the catch-all report.
    ProgramRun run;
    // A first tag as long as [P32767] would not end the settings block.
    run.Database(Grid(3, 2, 1000000000, "[B]First\r\n[P32767]Far\r\n"));
    ASSERT_FALSE(run.Load());
    run.form.CmdBoxClick(2);
    EXPECT_EQ(run.form.ButtonPanel().State().CurrentPage, 32767);
    ASSERT_EQ(MessageBoxes(run.platform).size(), 1u);
    EXPECT_EQ(MessageBoxes(run.platform)[0].style, kMessageBoxOk);
    EXPECT_FALSE(run.platform.Button(1).visible) << "page 1 was hidden before the move";
}

// Start-ups on files that are large or hold no text: what each shows.
TEST(ResourceLimitsTest, LargeAndBinaryFiles) {
    std::mt19937 random(20240501);
    std::string noise(64 * 1024, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random() & 0xFF);
    }
    const std::string megabyte(1024 * 1024, 'x');
    const struct {
        const char* name;
        std::string content;
        int entries;       // entries recorded
        std::string first; // caption of entry 1
    } cases[] = {
        // No item ends the settings block: no settings, no entries, an empty window.
        {"NUL bytes", std::string(4096, '\0'), 0, ""},
        {"a 1 MB comment", ";" + megabyte, 0, ""},
        // Noise holds no keyword, so the panel has no rows; its bracketed items are entries.
        {"binary noise", noise, -1, ""},
        {"a 1 MB caption",
         "[BUTTONVERTICAL],1\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],1\r\n[B]" + megabyte +
             ",C:\\X.EXE",
         1, megabyte},
        {"a 1 MB command",
         "[BUTTONVERTICAL],1\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],1\r\n"
         "[B]Long,C:\\" +
             megabyte,
         1, "Long"},
        {"16 MiB of one item, the most the Win32 platform reads", std::string(16 << 20, 'y'), 0,
         ""},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.Database(c.content);
        ASSERT_FALSE(run.Load()) << c.name;
        EXPECT_TRUE(MessageBoxes(run.platform).empty()) << c.name;
        if (c.entries >= 0) {
            EXPECT_EQ(run.form.State().buttonTable(c.entries + 1).Tag, "") << c.name;
            if (c.entries > 0) {
                EXPECT_EQ(run.form.State().buttonTable(c.entries).Tag, "[B]") << c.name;
                EXPECT_EQ(run.platform.Button(1).caption, c.first) << c.name;
            }
        } else {
            EXPECT_EQ(ButtonsMade(run), 0) << c.name;
            EXPECT_EQ(run.form.State().settings.ButtonVertical.TextForm(), "") << c.name;
        }
    }
}

} // namespace
} // namespace vontaro::test
