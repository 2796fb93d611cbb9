// The checker on small broken databases: each finding at its item, with its severity, and the
// exit status the console program gives for them.
#include "check/Checker.h"

#include "Fixture.h"
#include "check/AccessKey.h"
#include "check/HostDrives.h"
#include "check/Report.h"
#include "check/Svg.h"
#include "database/Database.h"
#include "database/DatabaseRecord.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vontaro::check {
namespace {

// Drive C: with the directories and files a test names; any other drive does not exist.
class Drives final : public HostDrives {
public:
    // The answer is definite for each letter. Drives about which nothing is known are tested by
    // passing Check a null pointer instead of this object.
    std::optional<bool> DriveExists(char letter) const override { return letter == 'C'; }
    // The set compares whole strings, so a directory is found just in the spellings listed. That
    // is why the directories below C: stand there both with and without their closing backslash.
    bool DirectoryExists(const std::string& path) const override {
        return directories.contains(path);
    }
    // Upper and lower case differ here, unlike on a Windows disk: C:\TOOLS\MY.exe is found,
    // C:\TOOLS\MY.EXE is not. A new file must be listed in the spelling that the checker asks for.
    bool FileExists(const std::string& path) const override { return files.contains(path); }

    std::set<std::string> directories = {"C:\\", "C:\\TOOLS\\", "C:\\TOOLS",
                                         "C:\\TOOLS\\MY TOOLS\\", "C:\\TOOLS\\MY TOOLS"};
    std::set<std::string> files = {"C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\MY.exe",
                                   "C:\\TOOLS\\notes.txt"};
};

// Two rows, one column, two pages: entries 1 to 4 are shown.
std::string Head(const std::string& more = "") {
    return "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],2\r\n"
           "[BUTTONWIDTH],100\r\n[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n[BUTTONPOSY],8\r\n" +
           more;
}
// Four entries after the head that check clean: a program, next page, back, quit.
constexpr char kClean[] = "[B]&Edit,C:\\TOOLS\\EDIT.EXE notes.txt\r\n[NP]&Next\r\n"
                          "[PP]&Back\r\n[Q]&Quit\r\n";

// Runs the checker as for a file Vontaro.cfg on a 640 x 480 screen. With drives null the checker
// knows nothing about the disks, and findings that need a look at them, such as a missing program,
// do not arise.
CheckResult Check(const std::string& content, const HostDrives* drives) {
    CheckInput input;
    input.fileName = "Vontaro.cfg";
    input.programPath = "C:\\VONTARO\\";
    input.bytes = content;
    input.screenWidth = 640;
    input.screenHeight = 480;
    input.drives = drives;
    return CheckDatabase(input);
}

TEST(CheckerTest, BrokenDatabases) {
    const Drives drives;
    // Each case names one finding that must be among those of its file. Other findings may stand
    // beside it; EveryFindingInOnePass compares complete lists.
    const struct {
        const char* name;
        std::string content;
        // True hands the checker the fake drives, false a null pointer. The findings about missing
        // directories, drives and programs need true.
        bool drivesKnown;
        const char* code;
        int line;
        // Counted from 1 at the place the finding is about, with blanks before a value skipped. In
        // "[WINDOWCOLOR],grey" the keyword takes 13 columns and the comma the 14th, so the value
        // is at 15; in "[WINDOWCOLOR], 16" the blank moves it to 16.
        int column;
        Severity severity;
        // The exit status without strictness, taken from all findings of the file and not just the
        // named one. The caption split by its comma is a warning and still gives 1, because the
        // status also counts what else is found there.
        int status;
    } cases[] = {
        {"colour that is a word", Head("[WINDOWCOLOR],grey\r\n") + kClean, false, "not-a-number", 8,
         15, Severity::Error, 1},
        {"colour beyond the palette", Head("[WINDOWCOLOR], 16\r\n") + kClean, false, "out-of-range",
         8, 16, Severity::Error, 1},
        {"colour beyond 16 bits", Head("[WINDOWCOLOR],40000\r\n") + kClean, false, "overflow", 8,
         15, Severity::Error, 1},
        {"width that is a word", Head("[BUTTONWIDTH],wide\r\n") + kClean, false, "not-a-number", 8,
         15, Severity::Error, 1},
        {"no pages", Head("[NUMBEROFPAGE],0\r\n") + kClean, false, "no-pages", 8, 16,
         Severity::Error, 1},
        {"a page past entry 1000", Head("[BUTTONVERTICAL],1001\r\n") + kClean, false,
         "page-past-entries", 8, 18, Severity::Error, 1},
        {"more than 1000 entries",
         Head() +
             [] {
                 std::string entries;
                 for (int e = 0; e < 1001; ++e) {
                     entries += "[B]x\r\n";
                 }
                 return entries;
             }(),
         false, "too-many-entries", 1008, 1, Severity::Error, 1},
        {"more than 10000 items", std::string(10000, ',') + "[B]x", false, "too-many-items", 1,
         10001, Severity::Error, 1},
        {"command without a drive", Head() + "[B]Notes,NOTEPAD.EXE\r\n", false,
         "no-drive-or-directory", 8, 10, Severity::Error, 1},
        {"command without a backslash", Head() + "[B]Notes,C:NOTEPAD.EXE\r\n", false,
         "no-directory", 8, 10, Severity::Error, 1},
        {"directory that does not exist", Head() + "[B]Old,\"C:\\OLD\\OLD.EXE\"\r\n", true,
         "no-such-directory", 8, 8, Severity::Error, 1},
        {"drive that does not exist", Head() + "[B]Net,Q:\\NET.EXE\r\n", true, "no-such-drive", 8,
         8, Severity::Error, 1},
        {"page tag without its bracket", Head() + "[B]A\r\n[P2 Next\r\n", false,
         "page-tag-unclosed", 9, 1, Severity::Error, 1},
        {"page number beyond 16 bits", Head() + "[B]A\r\n[P40000]Far\r\n", false,
         "page-number-overflow", 9, 1, Severity::Error, 1},
        {"program that does not exist", Head() + "[B]Gone,C:\\TOOLS\\GONE.EXE /x\r\n", true,
         "program-not-found", 8, 9, Severity::Warning, 0},
        // MY.EXE matches only the part before a blank; the press starts the program named.
        {"program missing behind one at a blank",
         Head() + "[B]Mine,C:\\TOOLS\\MY TOOLS\\REC.EXE /x\r\n", true, "program-not-found", 8, 9,
         Severity::Warning, 0},
        {"settings block that nothing ends", Head() + "[BUTTON]Long\r\n", false, "no-entries", 8, 1,
         Severity::Warning, 0},
        {"first entry swallowed by the block", Head() + "[P10]Ten\r\n" + kClean, false,
         "entry-in-settings", 8, 1, Severity::Warning, 0},
        {"keyword after the block", Head() + kClean + "[WINDOWCOLOR],7\r\n", false,
         "keyword-in-entries", 12, 1, Severity::Warning, 0},
        {"keyword in small letters", Head("  [windowcolor],7\r\n") + kClean, false, "keyword-case",
         8, 3, Severity::Warning, 0},
        {"unknown tag", Head() + "[b]Edit,C:\\TOOLS\\EDIT.EXE\r\n", false, "unknown-tag", 8, 1,
         Severity::Warning, 0},
        {"command behind a blank", Head() + "[B]Edit,\" C:\\TOOLS\\EDIT.EXE\"\r\n", false,
         "command-comment", 8, 9, Severity::Warning, 0},
        {"command behind a comment", Head() + "[B]Edit,;new,C:\\TOOLS\\EDIT.EXE\r\n", false,
         "command-comment", 8, 14, Severity::Warning, 0},
        {"page that nothing reaches", Head() + "[B]A\r\n[Q]B\r\n[PP]C\r\n[Q]D\r\n", false,
         "unreachable-page", 10, 1, Severity::Warning, 0},
        {"entries on no page", Head() + kClean + "[B]Fifth\r\n", false, "entry-on-no-page", 12, 1,
         Severity::Warning, 0},
        {"page beyond the pages", Head() + "[P3]Three\r\n", false, "page-beyond", 8, 1,
         Severity::Warning, 0},
        {"two access keys alike", Head() + "[B]&Edit\r\n[B]&Erase\r\n", false,
         "duplicate-access-key", 9, 1, Severity::Warning, 0},
        {"switch that is neither 0 nor 1", Head("[BUTTONICONS],on\r\n") + kClean, false,
         "not-a-number", 8, 15, Severity::Error, 1},
        {"hotkey that is no combination", Head("[HOTKEY],Ctrl+Alt+Space\r\n") + kClean, false,
         "bad-hotkey", 8, 10, Severity::Error, 1},
        {"option keyword in small letters", Head("[reload],1\r\n") + kClean, false, "keyword-case",
         8, 1, Severity::Warning, 0},
        {"window off the screen", "[WINDOWPOSX],700\r\n" + Head() + kClean, false, "off-screen", 1,
         14, Severity::Warning, 0},
        // What the reader and the loader drop, fold or read otherwise than written.
        {"quote never closed", Head() + "[B]A,\"C:\\TOOLS\\EDIT.EXE\r\n[Q]&Quit\r\n", false,
         "unclosed-quote", 8, 6, Severity::Warning, 0},
        {"text after a closing quote", Head() + "[B]Docs,\"C:\\TOOLS\\EDIT.EXE\"  notes.txt\r\n",
         false, "text-after-quote", 8, 30, Severity::Warning, 0},
        {"keyword and value in one item", Head("[WINDOWCOLOR] 7\r\n") + kClean, false,
         "keyword-with-value", 8, 1, Severity::Warning, 0},
        {"misspelt keyword", Head("[WINDOWCOLR],7\r\n") + kClean, false, "unknown-keyword", 8, 1,
         Severity::Warning, 0},
        {"line that begins with no tag",
         Head() + "[B]A,C:\\TOOLS\\EDIT.EXE\r\n{B]Calc,C:\\X.EXE\r\n", false, "no-tag", 9, 1,
         Severity::Warning, 0},
        {"mistyped tag taken for a setting", Head() + "{B]Calc,C:\\X.EXE\r\n" + kClean, false,
         "no-tag", 8, 1, Severity::Warning, 0},
        {"mistyped tag taken for a command", Head() + "[Q]&Quit\r\n{B]Calc\r\n", false, "no-tag", 9,
         1, Severity::Warning, 0},
        {"[B] without a command line", Head() + "[B]Mail C:\\TOOLS\\EDIT.EXE\r\n", false,
         "no-command", 8, 1, Severity::Warning, 0},
        {"caption split by its comma", Head() + "[B]Notes, daily,C:\\TOOLS\\EDIT.EXE\r\n", false,
         "caption-comma", 8, 11, Severity::Warning, 1},
        {"[E] with a caption and a command", Head() + "[Q]&Quit\r\n[E]Spare,C:\\X.EXE\r\n", false,
         "empty-with-content", 9, 1, Severity::Warning, 0},
        {"empty file", "", false, "empty-file", 1, 1, Severity::Warning, 0},
        {"settings without buttons",
         "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],1\r\n", false, "no-buttons",
         3, 16, Severity::Warning, 0},
        {"access key of the menu", Head() + "[B]&Mail,C:\\TOOLS\\EDIT.EXE\r\n", false,
         "menu-access-key", 8, 1, Severity::Warning, 0},
        // Whole-file findings point where the missing keyword goes: the end of the settings.
        {"no columns", "[BUTTONVERTICAL],2\r\n[NUMBEROFPAGE],1\r\n" + std::string(kClean), false,
         "empty-pages", 3, 1, Severity::Warning, 0},
        {"no [NUMBEROFPAGE]",
         "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n" + std::string(kClean), false, "no-pages",
         3, 1, Severity::Error, 1},
        // What the user sees of the window on a 640 x 480 screen: it is 121 x 109 pixels.
        {"window's left edge off the screen", "[WINDOWPOSX],-20\r\n" + Head() + kClean, false,
         "window-off-screen", 1, 14, Severity::Warning, 0},
        {"window's right edge off the screen", "[WINDOWPOSX],600\r\n" + Head() + kClean, false,
         "window-off-screen", 1, 14, Severity::Warning, 0},
        {"window at the screen's right edge", "[WINDOWPOSX],640\r\n" + Head() + kClean, false,
         "off-screen", 1, 14, Severity::Warning, 0},
        {"window's top edge off the screen", "[WINDOWPOSY], -1\r\n" + Head() + kClean, false,
         "window-off-screen", 1, 15, Severity::Warning, 0},
        {"window's bottom edge off the screen", "[WINDOWPOSY],400\r\n" + Head() + kClean, false,
         "window-off-screen", 1, 14, Severity::Warning, 0},
        {"window wider than the screen",
         Head("[BUTTONHORIZONTAL],2\r\n[BUTTONWIDTH],400\r\n") + kClean, false, "window-too-large",
         9, 15, Severity::Warning, 0},
        {"button higher than the screen", Head("[BUTTONHEIGHT],500\r\n") + kClean, false,
         "button-too-large", 8, 16, Severity::Warning, 0},
        {"buttons of no width", Head("[BUTTONWIDTH],0\r\n") + kClean, false, "button-invisible", 8,
         15, Severity::Warning, 0},
        {"buttons of a negative height", Head("[BUTTONHEIGHT],-25\r\n") + kClean, false,
         "button-invisible", 8, 16, Severity::Warning, 0},
        {"gap that puts the buttons outside", Head("[BUTTONPOSX],-200\r\n") + kClean, false,
         "button-invisible", 8, 14, Severity::Warning, 0},
        // Characters that look like the syntax's own, and what the window does with them.
        {"typographic quotes around a command",
         Head() + "[B]Cmd,\xE2\x80\x9C"
                  "C:\\TOOLS\\EDIT.EXE\xE2\x80\x9D\r\n",
         false, "typographic-quote", 8, 8, Severity::Error, 1},
        {"typographic quotes around a caption",
         Head() + "\xE2\x80\x9C[B]Notes, daily\xE2\x80\x9D,C:\\TOOLS\\EDIT.EXE\r\n" + kClean, false,
         "typographic-quote", 8, 1, Severity::Warning, 0},
        {"typographic quotes in a caption that its comma cut",
         Head() + "[B]\xE2\x80\x9CNotes, daily\xE2\x80\x9D,C:\\TOOLS\\EDIT.EXE\r\n" + kClean, false,
         "typographic-quote", 8, 4, Severity::Warning, 0},
        {"byte-order mark where two files were joined",
         Head() + kClean + "\xEF\xBB\xBF[B]Late,C:\\TOOLS\\EDIT.EXE\r\n", false, "byte-order-mark",
         12, 1, Severity::Warning, 0},
        {"no-break space before a command", Head() + "[B]Cmd,\xC2\xA0" + "C:\\TOOLS\\EDIT.EXE\r\n",
         false, "no-break-space", 8, 8, Severity::Error, 1},
        {"no-break space before a tag", Head() + kClean + "\xC2\xA0[B]Late,C:\\TOOLS\\EDIT.EXE\r\n",
         false, "no-break-space", 12, 1, Severity::Warning, 0},
        {"one ANSI byte in a UTF-8 file",
         Head() + "[B]Caf\xC3\xA9,C:\\TOOLS\\EDIT.EXE\r\n[B]Th\xE9,C:\\TOOLS\\EDIT.EXE\r\n", false,
         "ansi-in-utf8", 9, 6, Severity::Warning, 0},
        {"& before a blank", Head() + "[B]Registry & Backup,C:\\TOOLS\\EDIT.EXE\r\n", false,
         "access-key-blank", 8, 1, Severity::Warning, 0},
        {"comment whose comma ends the settings", "; tools, [E]xtras\r\n" + Head() + kClean, false,
         "comment-comma", 1, 10, Severity::Warning, 0},
        {"comment whose comma makes a button", Head() + "[B]A\r\n; old, [B]B\r\n[Q]C\r\n", false,
         "comment-comma", 9, 8, Severity::Warning, 0},
        {"keyword without its bracket",
         "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE,2\r\n" + std::string(kClean),
         false, "no-pages", 3, 1, Severity::Error, 1},
        {"caption with a doubled comma", Head() + "[B]Notes,,C:\\TOOLS\\EDIT.EXE\r\n", false,
         "caption-comma", 8, 10, Severity::Warning, 0},
        {"page named in words", Head() + "[B]A\r\n[Page 2]Next\r\n", false, "page-beyond", 9, 1,
         Severity::Warning, 0},
        {"summon key that Windows keeps", Head("[HOTKEY],Alt+F4\r\n") + kClean, false,
         "hotkey-taken", 8, 10, Severity::Warning, 0},
        {"summon key that programs use", Head("[HOTKEY],Ctrl+C\r\n") + kClean, false,
         "hotkey-taken", 8, 10, Severity::Warning, 0},
        {"summon key of F1 alone", Head("[HOTKEY],F1\r\n") + kClean, false, "hotkey-taken", 8, 10,
         Severity::Warning, 0},
        {"variable as the program", Head() + "[B]Notes,%WINDIR%\\NOTEPAD.EXE\r\n", false,
         "variable", 8, 10, Severity::Error, 1},
        {"variable among the arguments",
         Head() + "[B]Edit,C:\\TOOLS\\EDIT.EXE %USERPROFILE%\\a.txt\r\n", true, "variable", 8, 9,
         Severity::Warning, 0},
        {"document as a command", Head() + "[B]Notes,C:\\TOOLS\\notes.txt\r\n", true, "document", 8,
         10, Severity::Note, 0},
        {"folder as a command", Head() + "[B]Tools,C:\\TOOLS\\\r\n", true, "folder", 8, 10,
         Severity::Note, 0},
        {"font name longer than a font holds",
         Head("[FONT],A Very Long Font Face Name That Is Too Long\r\n") + kClean, false,
         "font-name-long", 8, 8, Severity::Warning, 0},
    };
    for (const auto& c : cases) {
        const CheckResult result = Check(c.content, c.drivesKnown ? &drives : nullptr);
        // Points into result.findings, which lives until the end of this round of the loop. The
        // search stops at the first finding with the code, so where a code occurs twice, the
        // position of the earlier one is checked.
        const Finding* found = nullptr;
        for (const Finding& finding : result.findings) {
            if (finding.code == c.code) {
                found = &finding;
                break;
            }
        }
        // Fatal, since the checks below read through the pointer. It ends the whole test, so the
        // cases after a missing finding are not run.
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->at.line, c.line) << c.name << ": " << found->message;
        EXPECT_EQ(found->at.column, c.column) << c.name << ": " << found->message;
        EXPECT_EQ(found->severity, c.severity) << c.name;
        EXPECT_EQ(ExitStatus(Summarize(result.findings), false), c.status) << c.name;
        // Strict turns a warning into status 1 as well. A note does not count even then, so the
        // document and the folder keep their status 0.
        EXPECT_EQ(ExitStatus(Summarize(result.findings), true),
                  c.severity == Severity::Note ? c.status : 1)
            << c.name << ", strict";
        // This covers the findings that the case does not name too: lines and columns start at 1,
        // so a 0 would mean that a finding was made without a place.
        for (const Finding& finding : result.findings) {
            EXPECT_TRUE(finding.at.line > 0 && finding.at.column > 0)
                << c.name << ": " << finding.code << " has no position";
        }
    }
}

// A position as the start-up places it on the checker's 640 x 480 screen, its one work area:
// one whose title bar lies off it is warned about and moved, as the program itself does on that
// screen, and the finding says where the window opens. The window is 121 1/3 x 109 pixels, its
// title bar 26 pixels high.
TEST(CheckerTest, OffScreenPositionsAreThoseTheStartUpMoves) {
    // The limits follow from the window's size. The far end of the advice is 640 - 121 = 519 and
    // 480 - 109 = 371. At x = -122 the right edge is at -2/3 and nothing shows; at -121 a third of
    // a pixel is left. At y = -26 the title bar ends at 0, just above the screen; at -25 its last
    // row is visible.
    const struct {
        const char* name;
        int x, y;
        // Complete and in order. The code off-screen is for a position that the start-up moves,
        // window-off-screen for one that it leaves although part of the window lies outside.
        std::vector<std::string> findings; // line and code of each finding of the position
        const char* opensAt;               // in the message of the last; nullptr: none said
    } cases[] = {
        {"inside", 100, 100, {}, nullptr},
        {"the far end of the advice", 519, 371, {}, nullptr},
        {"the far corner", 640, 480, {"1 off-screen"}, "opens the window at 0,0:"},
        {"at the very right edge", 640, 100, {"1 off-screen"}, "opens the window at 0,100:"},
        {"one pixel inside the right edge", 639, 100, {"1 window-off-screen"}, nullptr},
        {"negative, the title bar left of the screen",
         -122,
         100,
         {"1 off-screen"},
         "opens the window at 0,100:"},
        {"negative, part of the title bar shown", -121, 100, {"1 window-off-screen"}, nullptr},
        {"the title bar above the top", 100, -26, {"2 off-screen"}, "opens the window at 100,0:"},
        {"the title bar's last pixel on the screen", 100, -25, {"2 window-off-screen"}, nullptr},
        // The loader moves the first, the placement the second: two warnings.
        {"beyond the screen, then above it",
         700,
         -100,
         {"1 off-screen", "2 off-screen"},
         "opens the window at 0,0:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string database = "[WINDOWPOSX]," + std::to_string(c.x) + "\r\n[WINDOWPOSY]," +
                                     std::to_string(c.y) + "\r\n" + Head() + kClean;
        const CheckResult result = Check(database, nullptr);
        std::vector<std::string> findings;
        const Finding* last = nullptr;
        for (const Finding& finding : result.findings) {
            // Matches both codes, since "window-off-screen" contains "off-screen". Findings on
            // other subjects are passed over.
            if (finding.code.find("off-screen") != std::string::npos) {
                findings.push_back(std::to_string(finding.at.line) + " " + finding.code);
                // The last finding is kept because a position can be moved twice. For 700,-100 the
                // x is corrected first and then the y, and the place where the window ends up,
                // 0,0, is looked for in the second message.
                last = &finding;
                EXPECT_EQ(finding.message.find("lets pass"), std::string::npos) << finding.message;
            }
        }
        EXPECT_EQ(findings, c.findings);
        if (c.opensAt != nullptr) {
            ASSERT_NE(last, nullptr);
            EXPECT_NE(last->message.find(c.opensAt), std::string::npos) << last->message;
            // The finding has to quote the text of the warning, so that a user can recognise the
            // message box he gets from it.
            EXPECT_NE(last->message.find("Your Windows is beyond the current screen Size!"),
                      std::string::npos)
                << last->message;
        }

        // The program on the same screen: one warning for each off-screen finding, and the
        // window where the finding says.
        test::ProgramRun program;
        // The platform measures in twips, 15 to the pixel here, so 640 x 480 pixels become 9600 x
        // 7200.
        program.platform.screenWidthTwips = 640 * 15;
        program.platform.screenHeightTwips = 480 * 15;
        // A single work area as large as the screen. With a smaller one, or a second one beside
        // it, the program could place the window elsewhere than the checker says.
        program.platform.workAreas = {{0, 0, 640 * 15, 480 * 15}};
        // Taken from the checker's own default, so that both sides use the same height when they
        // decide whether the title bar is still on the screen.
        program.platform.titleBarHeightTwips = CheckInput{}.titleBarHeightTwips;
        program.Database(database);
        ASSERT_FALSE(program.Load());
        const auto warnings = test::MessageBoxes(program.platform);
        // The whole strings are counted, so "1 window-off-screen" is left out: the checker
        // mentions such a position, but the program opens there without a message box. The case
        // 700,-100 counts two.
        EXPECT_EQ(
            static_cast<std::size_t>(
                std::count(c.findings.begin(), c.findings.end(), std::string("1 off-screen")) +
                std::count(c.findings.begin(), c.findings.end(), std::string("2 off-screen"))),
            warnings.size());
        if (c.opensAt != nullptr) {
            // Turns the window's real place back into pixels and searches for it in the message.
            // The colon closes the number: without it, "at 0,10" would also be found in "at
            // 0,100:".
            const std::string at = "at " + FormatNumber(program.platform.window.left / 15) + "," +
                                   FormatNumber(program.platform.window.top / 15) + ":";
            EXPECT_NE(last->message.find(at), std::string::npos) << last->message;
        }
    }
}

// Codes and lines of every finding, with "!" after the one that Vontaro stops at.
std::vector<std::string> Outline(const CheckResult& result) {
    // Gives strings such as "8 not-a-number!" or "9 program-not-found", in the order in which the
    // checker returned the findings. Columns and severities are left out.
    std::vector<std::string> outline;
    for (const Finding& finding : result.findings) {
        outline.push_back(std::to_string(finding.at.line) + " " + finding.code +
                          (finding.stopsStartup ? "!" : ""));
    }
    return outline;
}

// One bad value must not hide the mistakes after it, although the program itself gets no further.
// The checker goes on past it, and the findings that would merely result from the missing setting
// must not appear.
TEST(CheckerTest, EveryFindingInOnePass) {
    const Drives drives;
    const struct {
        const char* name;
        std::string content;
        std::vector<std::string> outline;
    } cases[] = {
        {"a bad value before a missing program",
         Head("[WINDOWCOLOR],grey\r\n") + "[B]Gone,C:\\TOOLS\\GONE.EXE\r\n[Q]&Quit\r\n",
         {"8 not-a-number!", "9 program-not-found"}},
        {"one bad switch hides the next",
         Head("[BUTTONICONS],yes\r\n[RELOAD],2\r\n") + kClean,
         {"8 not-a-number!", "9 not-a-switch"}},
        // A setting taken out is unset: the warnings and failures of that are no mistakes.
        {"a width that is a word", Head("[BUTTONWIDTH],wide\r\n") + kClean, {"8 not-a-number!"}},
        {"a page count that is a word",
         Head("[NUMBEROFPAGE],many\r\n") + kClean,
         {"8 not-a-number!"}},
        {"a page past entry 1000 and a colour beyond the palette",
         Head("[BUTTONVERTICAL],1001\r\n[WINDOWCOLOR],16\r\n") + kClean,
         {"8 page-past-entries", "9 out-of-range!"}},
        {"a comment that ends the settings",
         "; tools, [E]xtras\r\n" + Head() + kClean,
         {"1 comment-comma", "1 empty-pages"}},
    };
    for (const auto& c : cases) {
        const CheckResult result = Check(c.content, &drives);
        // Whole lists are compared, so an extra finding fails a case as much as a missing one.
        // With the width that is a word, for instance, a second finding about buttons without a
        // width would show up here.
        EXPECT_EQ(Outline(result), c.outline) << c.name;
        // In these cases the status is 1 exactly where a finding carries the "!" that Outline
        // adds. The remaining case has two warnings and gives 0.
        const bool stops = std::any_of(c.outline.begin(), c.outline.end(),
                                       [](const std::string& line) { return line.ends_with("!"); });
        EXPECT_EQ(ExitStatus(Summarize(result.findings), false), stops ? 1 : 0) << c.name;
    }
}

TEST(CheckerTest, AdviceThatWorks) {
    const Drives drives;
    const struct {
        const char* name;
        std::string content;
        const char* code;
        // A part of the message, not all of it. The rest may be reworded freely, but this text
        // must appear character for character.
        const char* advice; // what the finding says to write
    } cases[] = {
        {"two quoted items", Head() + "[B]Ini,\"C:\\TOOLS\\EDIT.EXE\" \"C:\\WINDOWS\\WIN.INI\"\r\n",
         "text-after-quote", "\"C:\\TOOLS\\EDIT.EXE C:\\WINDOWS\\WIN.INI\""},
        {"a doubled comma", Head() + "[B]Notes,,C:\\TOOLS\\EDIT.EXE\r\n", "caption-comma",
         "delete one comma, [B]Notes,C:\\TOOLS\\EDIT.EXE"},
        {"a caption's comma", Head() + "[B]Notes, daily,C:\\TOOLS\\EDIT.EXE\r\n", "caption-comma",
         "\"[B]Notes, daily\",C:\\TOOLS\\EDIT.EXE"},
        {"a keyword without its bracket",
         "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE,2\r\n" + std::string(kClean),
         "no-pages", "write [NUMBEROFPAGE]"},
        {"a keyword in small letters",
         "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n"
         "[numberofpage],2\r\n" +
             std::string(kClean),
         "no-pages", "\"[numberofpage]\" here was meant as [NUMBEROFPAGE]"},
        {"a keyword with its value",
         "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n"
         "[NUMBEROFPAGE] 2\r\n" +
             std::string(kClean),
         "no-pages", "write [NUMBEROFPAGE],2"},
        {"a page named in words", Head() + "[B]A\r\n[Page 2]Next\r\n", "page-beyond", "write [P2]"},
        {"a page beyond the pages", Head() + "[P3]Three\r\n", "page-beyond",
         "raise [NUMBEROFPAGE] to 3"},
        {"& before a blank", Head() + "[B]Registry & Backup,C:\\TOOLS\\EDIT.EXE\r\n",
         "access-key-blank", "\"Registry && Backup\""},
        {"a comment with a comma", "; tools, [E]xtras\r\n" + Head() + kClean, "comment-comma",
         "7 keywords below it make buttons"},
        {"a folder", Head() + "[B]Tools,C:\\TOOLS\\\r\n", "folder",
         "opens it in a File Explorer window"},
        {"a long font name",
         Head("[FONT],A Very Long Font Face Name That Is Too Long\r\n") + kClean, "font-name-long",
         "asks Windows for \"A Very Long Font Face Name That\""},
    };
    for (const auto& c : cases) {
        const CheckResult result = Check(c.content, &drives);
        const Finding* found = nullptr;
        for (const Finding& finding : result.findings) {
            // Goes through all findings without a break, because the two checks below apply to
            // each message. If a code occurs more than once, the last finding with it is the one
            // compared.
            found = finding.code == c.code ? &finding : found;
            // No advice writes a doubled quote, and no folder becomes a program.
            EXPECT_EQ(finding.message.find("\"\""), std::string::npos) << c.name;
            EXPECT_EQ(finding.message.find("\\.exe"), std::string::npos) << c.name;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_NE(found->message.find(c.advice), std::string::npos)
            << c.name << ": " << found->message;
    }
}

// Hand-edited databases as their finding tells how to mend them: the mended file checks clean.
TEST(CheckerTest, FollowedAdviceLeavesNoFinding) {
    // Each case is checked twice: the broken file must give the advice, and the file changed
    // accordingly must give no finding at all, not even a note. Advice that trades one mistake for
    // another fails here.
    const Drives drives;
    // kClean with its previous page button written otherwise.
    const auto back = [](const std::string& tag) {
        // Only the tag of the third entry varies. With [PP] the result is the text of kClean,
        // which is why the case of the tag in small letters is mended to Head() + kClean.
        return "[B]&Edit,C:\\TOOLS\\EDIT.EXE notes.txt\r\n[NP]&Next\r\n" + tag +
               "&Back\r\n[Q]&Quit\r\n";
    };
    // The same settings as Head() except for nine pages instead of two. It stands for the advice
    // to raise [NUMBEROFPAGE] to 9, after which [P9] names a page that exists.
    const std::string nine = "[BUTTONVERTICAL],2\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],9\r\n"
                             "[BUTTONWIDTH],100\r\n[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n"
                             "[BUTTONPOSY],8\r\n";
    // Completes a file whose first entry the case writes itself: with these three, the four places
    // on the two pages are filled and both pages can be reached.
    const std::string pages = "[NP]&Next\r\n[PP]&Back\r\n[Q]&Quit\r\n";
    const struct {
        const char* name;
        std::string broken;
        const char* code;
        const char* advice;
        // Written out by hand and not derived from the message, so a case whose advice changes
        // needs a new text here as well.
        std::string mended; // the file with the advice followed
    } cases[] = {
        {"page 0", Head() + back("[P0]"), "page-beyond", "such as [P1]", Head() + back("[P1]")},
        {"a negative page", Head() + back("[P-1]"), "page-beyond", "write [P1]",
         Head() + back("[P1]")},
        {"a page in words", Head() + back("[Page 1]"), "page-beyond", "write [P1]",
         Head() + back("[P1]")},
        {"a page in words beyond the pages", Head() + back("[Page 9]"), "page-beyond",
         "write [P9] and raise [NUMBEROFPAGE] to 9 at least", nine + back("[P9]")},
        {"a page number no page holds", Head() + back("[Page 99999]"), "page-beyond",
         "such as [P1]", Head() + back("[P1]")},
        {"a page beyond the pages", Head() + back("[P9]"), "page-beyond",
         "raise [NUMBEROFPAGE] to 9 at least", nine + back("[P9]")},
        {"a tag in small letters", Head() + back("[pp]"), "unknown-tag",
         "tags are written in capitals, [PP]", Head() + kClean},
        {"a page tag in small letters", Head() + back("[p1]"), "unknown-tag",
         "tags are written in capitals, [P1]", Head() + back("[P1]")},
        {"a caption's comma", Head() + "[B]&Edit, daily,C:\\TOOLS\\EDIT.EXE\r\n" + pages,
         "caption-comma", "\"[B]&Edit, daily\",C:\\TOOLS\\EDIT.EXE",
         Head() + "\"[B]&Edit, daily\",C:\\TOOLS\\EDIT.EXE\r\n" + pages},
        {"a comment's comma", "; tools, [E]xtras\r\n" + Head() + kClean, "comment-comma",
         "without the comma", "; tools [E]xtras\r\n" + Head() + kClean},
        {"a keyword with its value", Head("[WINDOWCOLOR] 7\r\n") + kClean, "keyword-with-value",
         "[WINDOWCOLOR],7", Head("[WINDOWCOLOR],7\r\n") + kClean},
    };
    for (const auto& c : cases) {
        const CheckResult broken = Check(c.broken, &drives);
        // Finds the first finding with the code by comparing its code member. The iterator belongs
        // to broken.findings, so broken has to outlive it.
        const auto found = std::ranges::find(broken.findings, std::string(c.code), &Finding::code);
        ASSERT_NE(found, broken.findings.end()) << c.name;
        EXPECT_NE(found->message.find(c.advice), std::string::npos)
            << c.name << ": " << found->message;
        const CheckResult mended = Check(c.mended, &drives);
        // The conditional in the message guards front(), which must not be called on an empty
        // vector.
        EXPECT_TRUE(mended.findings.empty())
            << c.name << ": " << (mended.findings.empty() ? "" : mended.findings.front().message);
    }
}

TEST(CheckerTest, FindingsShowTheFileOwnCharacters) {
    // "é" in UTF-8 is shown as it stands, in the text, in JSON and in the picture of the page.
    const CheckResult result = Check(
        Head("[WINDOWCOLOR],\xC3\xA9\r\n") + "[B]Caf\xC3\xA9,C:\\TOOLS\\EDIT.EXE\r\n", nullptr);
    // Fatal, because front() is read right after it.
    ASSERT_FALSE(result.findings.empty());
    EXPECT_NE(result.findings.front().message.find("\"\xC3\xA9\" is not a number"),
              std::string::npos)
        << result.findings.front().message;
    const std::string text = TextReport("Vontaro.cfg", result.findings);
    const std::string json = JsonReport("Vontaro.cfg", result.findings);
    EXPECT_NE(text.find("\"\xC3\xA9\" is not a number"), std::string::npos) << text;
    EXPECT_NE(json.find("\"\xC3\xA9\\\" is not a number"), std::string::npos) << json;
    // The same colour value stops the start-up, and the JSON report has to carry that as a field.
    EXPECT_NE(json.find("\"stops_startup\": true"), std::string::npos) << json;
    // The pages are worked out in spite of the bad colour, so a picture can be drawn for a
    // database that the program itself would not load.
    ASSERT_FALSE(result.pages.empty());
    // The angle brackets on both sides tie the caption to the text of an element: it must stand
    // there whole and not split or escaped.
    EXPECT_NE(PageSvg(result.pages.front()).find(">Caf\xC3\xA9<"), std::string::npos);
    // The drive of a command line is its first character, not its first byte.
    const Drives drives;
    // The letter takes two bytes, C3 84. Cutting the name after one byte would leave half a
    // character in the message.
    const CheckResult drive = Check(Head() + "[B]Net,\xC3\x84:\\NET.EXE\r\n", &drives);
    ASSERT_FALSE(drive.findings.empty());
    EXPECT_NE(drive.findings.front().message.find("names drive \xC3\x84:,"), std::string::npos)
        << drive.findings.front().message;
}

// Builds the bytes of a UTF-16 file: the byte-order mark FF FE, then each unit with its low byte
// first. U+5DE5 becomes E5 5D, and an ASCII letter such as B becomes 42 00. The zero bytes are
// kept, because the string is extended by single characters and not from a C string.
std::string Utf16LittleEndian(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST(CheckerTest, ColumnsCountCharactersAsAnEditorShowsThem) {
    // The command stands after "[B]Caf\u00e9 \u5de5\u5177,": column 12 in characters, 17 in
    // the bytes of UTF-8.
    const std::string head = Head();
    // The same place in four encodings. The ANSI case has "ab" instead of the two Chinese
    // characters, so its command is at column 12 too: 3 for the tag, 4 for the word, a blank, 2
    // letters and the comma make 11.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"UTF-8", head + "[B]Caf\xC3\xA9 \xE5\xB7\xA5\xE5\x85\xB7,NOTEPAD.EXE\r\n"},
        {"UTF-8 with its byte-order mark",
         "\xEF\xBB\xBF" + head + "[B]Caf\xC3\xA9 \xE5\xB7\xA5\xE5\x85\xB7,NOTEPAD.EXE\r\n"},
        {"UTF-16", Utf16LittleEndian(std::u16string(head.begin(), head.end()) +
                                     u"[B]Caf\u00e9 \u5de5\u5177,NOTEPAD.EXE\r\n")},
        {"ANSI", head + "[B]Caf\xE9 ab,NOTEPAD.EXE\r\n"},
    };
    for (const auto& c : cases) {
        // No drives are needed: a command without drive and directory is recognised from its text.
        const CheckResult result = Check(c.content, nullptr);
        ASSERT_FALSE(result.findings.empty()) << c.name;
        EXPECT_EQ(result.findings.front().code, "no-drive-or-directory") << c.name;
        EXPECT_EQ(result.findings.front().at.line, 8) << c.name;
        // A byte-order mark takes no column and no line, and two bytes of UTF-16 count as one
        // character. Counting bytes would give 17 for the plain UTF-8 file.
        EXPECT_EQ(result.findings.front().at.column, 12) << c.name;
    }
}

TEST(CheckerTest, UnusualButCorrectDatabasesStayClean) {
    const Drives drives;
    // 20 rows by 5 columns make 100 places on a page, and ten pages use up the 1000 entries
    // exactly. The buttons are small so that the 20 rows, 400 pixels in all, fit on the screen of
    // 480.
    std::string thousand = "[BUTTONVERTICAL],20\r\n[BUTTONHORIZONTAL],5\r\n[NUMBEROFPAGE],10\r\n"
                           "[BUTTONWIDTH],40\r\n[BUTTONHEIGHT],20\r\n[BUTTONPOSX],2\r\n"
                           "[BUTTONPOSY],2\r\n";
    for (int e = 1; e <= 1000; ++e) {
        // The place on the page, from 1 to 100: entry 100 has place 100, entry 101 has place 1
        // again.
        const int place = (e - 1) % 100 + 1;
        // Place 100 leads to the next page, except on the last one, where entry 1000 is an
        // ordinary button. Place 99 leads back, except on the first page. So each page can be
        // reached, and no button leads beyond the ends.
        thousand += place == 100 && e < 1000 ? "[NP]&Next\r\n"
                    : place == 99 && e > 100
                        ? "[PP]&Back\r\n"
                        : "[B]Edit " + std::to_string(e) + ",C:\\TOOLS\\EDIT.EXE " +
                              std::to_string(e) + ".txt\r\n";
    }
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"comments everywhere",
         "; my tools\r\n" + Head("; colours\r\n[WINDOWCOLOR],7\r\n;\r\n\r\n") +
             "[B]&Edit,C:\\TOOLS\\EDIT.EXE notes.txt,; the editor\r\n; next: the pages\r\n"
             "[NP]&Next,;more\r\n\r\n[PP]&Back\r\n[Q]&Quit ; bye\r\n; the end\r\n"},
        {"quoted captions with commas",
         Head() + "\"[B]&Edit, the notes\",C:\\TOOLS\\EDIT.EXE notes.txt\r\n"
                  "\"[NP]Next, &please\"\r\n\"[PP]&Back, once\",\r\n\"[Q]&Quit, now\"\r\n"},
        {"a summon key of its own and a font name that fits",
         Head("[HOTKEY],Ctrl+Alt+V\r\n[FONT],Segoe UI Semilight Condensed\r\n") + kClean},
        {"a byte-order mark and typographic quotes where they change nothing",
         Head("\xEF\xBB\xBF; joined here\r\n\xE2\x80\x9Cgrey\xE2\x80\x9D window\r\n") +
             "[B]&Edit,C:\\TOOLS\\EDIT.EXE notes.txt\r\n"
             "\xEF\xBB\xBF; and here, \xE2\x80\x9Cthe end\xE2\x80\x9D\r\n"
             "[NP]&Next\r\n[PP]&Back\r\n[Q]&Quit\r\n"},
        {"no-break spaces inside a caption and before a comment",
         Head() + "[B]&Edit\xC2\xA0notes,C:\\TOOLS\\EDIT.EXE notes.txt\r\n\xC2\xA0; the pages\r\n"
                  "[NP]&Next\r\n[PP]&Back\r\n[Q]&Quit\r\n"},
        {"typographic quotes and an ampersand that are meant",
         Head() + "[B]The \xE2\x80\x9C"
                  "best\xE2\x80\x9D &editor,C:\\TOOLS\\EDIT.EXE\r\n"
                  "[NP]&Next\r\n[B]Fish && Chips,C:\\TOOLS\\EDIT.EXE\r\n[PP]&Back\r\n"},
        {"UTF-16", Utf16LittleEndian([&] {
             // Copying character by character into 16-bit units is correct just because this text
             // is pure ASCII. The copy is made from a named string, so that both iterators belong
             // to the same object.
             const std::string text = Head() + kClean;
             return std::u16string(text.begin(), text.end());
         }())},
        {"a thousand entries", thousand},
    };
    for (const auto& c : cases) {
        const CheckResult result = Check(c.content, &drives);
        // GoogleTest evaluates the streamed message only when the check fails, that is, when there
        // is a finding. On an empty list front() is thus not called.
        EXPECT_TRUE(result.findings.empty()) << c.name << ": " << result.findings.front().code
                                             << " " << result.findings.front().message;
        // Without this, a checker that gave up early and returned nothing would pass as having
        // found nothing.
        EXPECT_FALSE(result.pages.empty()) << c.name;
    }
}

TEST(CheckerTest, CleanDatabaseHasNoFindingsAndEveryPage) {
    const Drives drives;
    const CheckResult result = Check(Head("[WINDOWCOLOR],7\r\n") + kClean, &drives);
    EXPECT_TRUE(result.findings.empty()) << result.findings.front().message;
    ASSERT_EQ(result.pages.size(), 2u);
    // The window's outer size and the buttons in pixels, as the panel gave them in twips.
    EXPECT_EQ(result.pages[0].width, 116 + 80.0 / 15);
    EXPECT_EQ(result.pages[0].backColor, 0xC0C0C0u);
    // Fatal, because button 1 is read below.
    ASSERT_EQ(result.pages[1].buttons.size(), 2u);
    // The index is the entry's number in the whole database, not its place on the page: the second
    // button of page 2 is entry 4.
    EXPECT_EQ(result.pages[1].buttons[1].index, 4);
    EXPECT_EQ(result.pages[1].buttons[1].left, 8);
    // The gap of 8 from [BUTTONPOSY] and one button height of 25 make 33 for the second row.
    EXPECT_EQ(result.pages[1].buttons[1].top, 33);
}

TEST(CheckerTest, EachPressStartsFromThePageAsShown) {
    // One run serves every press: after "Next" has shown page 2, "Back" on page 1 must still
    // find page 1 shown, where it does nothing; page 2 is then shown and pressed as any other.
    CheckInput input;
    input.fileName = "Vontaro.cfg";
    input.programPath = "C:\\VONTARO\\";
    input.bytes = Head() + "[NP]&Next\r\n[PP]&Back\r\n[B]&Edit,D:\\EDIT\\EDIT.EXE\r\n"
                           "[B]&Notes,D:NOTES\\NOTES.EXE\r\n";
    // Asks for a finding on what each button does when pressed. The database has no mistakes that
    // can be told without drives, so these notes are all that comes back.
    input.verbose = true;
    std::vector<std::string> notes;
    // The loop may use a member of the returned temporary directly: binding the member to the
    // range's reference keeps the whole result alive until the loop ends.
    for (const Finding& finding : CheckDatabase(input).findings) {
        notes.push_back(finding.message);
    }
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "entry 1, page 1, row 1, column 1: shows page 2",
                         "entry 2, page 1, row 2, column 1: does nothing",
                         "entry 3, page 2, row 1, column 1: starts D:\\EDIT\\EDIT.EXE in "
                         "D:\\EDIT\\",
                         "entry 4, page 2, row 2, column 1: starts D:NOTES\\NOTES.EXE in D:NOTES\\",
                     }));
}

TEST(CheckerTest, FindingsWithoutDrivesStayWithinWhatIsKnown) {
    // Unknown drives: a missing directory or program cannot be told, so neither is reported.
    const CheckResult result =
        Check(Head() + "[B]Old,C:\\OLD\\OLD.EXE\r\n[B]Gone,C:\\TOOLS\\GONE.EXE\r\n", nullptr);
    // With the drives known, BrokenDatabases gets no-such-directory for a program in C:\OLD and
    // program-not-found for GONE.EXE.
    EXPECT_TRUE(result.findings.empty()) << result.findings.front().message;
}

TEST(CheckerTest, EveryKeywordOfTheListActsAsOne) {
    // The checker's keyword tests use the list that the loader compares with: each listed
    // keyword is recorded as a keyword with its value, and a case variant as an ignored item.
    for (const SettingKeyword& row : kSettingsBlock) {
        const std::string_view keyword = row.keyword;
        test::ProgramRun run;
        DatabaseRecord record;
        // The observer has to be set before the load, since the record is filled while the
        // database is read.
        run.form.ObserveLoad(record);
        std::string lower(keyword);
        // Changes just the first letter after the bracket, [WINDOWCOLOR] to [wINDOWCOLOR]. The
        // arithmetic holds for A to Z, so a listed keyword must have a capital there.
        lower[1] = static_cast<char>(lower[1] - 'A' + 'a');
        // A keyword that takes a key combination gets a valid one; for the others 1 is a value
        // they accept.
        const char* value = row.taking == Taking::Combination ? "Ctrl+1" : "1";
        // The file has five items: the keyword, its value, the variant, the 2 behind it and the
        // tag. The tag ends the settings.
        run.Database(std::string(keyword) + "," + value + "\r\n" + lower + ",2\r\n[B]A\r\n");
        run.LoadDatabase();
        // Fatal, because the items are read by index below. Item 3, the value after the variant,
        // is counted here but its role is left open.
        ASSERT_EQ(record.items.size(), 5u) << keyword;
        EXPECT_EQ(record.items[0].role, ItemRole::Keyword) << keyword;
        EXPECT_EQ(record.items[1].role, ItemRole::Value) << keyword;
        EXPECT_EQ(record.items[2].role, ItemRole::Ignored) << keyword;
        EXPECT_EQ(record.items[4].role, ItemRole::Tag) << keyword;
        EXPECT_TRUE(record.complete);
        EXPECT_EQ(run.form.State().settings.Sources.at(std::string(keyword)).valueAt.line, 1)
            << keyword;
    }
}

TEST(CheckerTest, AccessKeys) {
    const struct {
        const char* caption;
        const char* before;
        const char* key;
        const char* after;
        // Kept apart from key, which is the character as the caption shows it. For "Ne&xt page >>"
        // the underlined x gives the access key X, and a blank after & is underlined but gives
        // none.
        std::optional<std::string> accessKey;
    } cases[] = {
        {"&Notepad", "", "N", "otepad", "N"},
        {"Ne&xt page >>", "Ne", "x", "t page >>", "X"},
        {"Fish && Chips", "Fish & Chips", "", "", std::nullopt},
        {"Trailing &", "Trailing &", "", "", std::nullopt},
        {"", "", "", "", std::nullopt},
        // A key beyond ASCII is one whole character; a blank is underlined but no key.
        {"Caf&\xC3\xA9 bar", "Caf", "\xC3\xA9", " bar", "\xC3\xA9"},
        {"Registry & Backup", "Registry ", " ", "Backup", std::nullopt},
    };
    for (const auto& c : cases) {
        // The three parts joined are the caption as it is displayed: a single & before a character
        // disappears, && becomes one &, and an & at the very end stays as it is.
        const CaptionParts parts = SplitCaption(c.caption);
        EXPECT_EQ(parts.before, c.before) << c.caption;
        EXPECT_EQ(parts.key, c.key) << c.caption;
        EXPECT_EQ(parts.after, c.after) << c.caption;
        EXPECT_EQ(AccessKeyOf(c.caption), c.accessKey) << c.caption;
    }
}

} // namespace
} // namespace vontaro::check
