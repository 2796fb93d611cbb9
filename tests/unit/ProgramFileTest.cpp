#include "platform/ProgramFile.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vontaro {
namespace {

// The program file of a command line among the files that exist: never one at a blank of a
// longer path, the longest run of words where the launch rule's own program does not exist.
TEST(ProgramFileTest, TheFileTheCommandLineNames) {
    using Files = std::set<std::string>;
    const std::string app = "C:\\Program Files\\App\\app.exe";
    const std::string mine = "C:\\acc\\prog\\my tools\\recorder.exe";
    const struct {
        std::string command;
        Files files;
        std::string program;
    } cases[] = {
        {"C:\\WINDOWS\\NOTEPAD.EXE", {}, "C:\\WINDOWS\\NOTEPAD.EXE"},
        {"C:\\WINDOWS\\NOTEPAD C:\\A.TXT",
         {"C:\\WINDOWS\\NOTEPAD.exe"},
         "C:\\WINDOWS\\NOTEPAD.exe"},
        {"C:\\TOOLS\\EDIT.EXE ONE TWO", {"C:\\TOOLS\\EDIT.EXE"}, "C:\\TOOLS\\EDIT.EXE"},
        {mine + " mine", {mine, "C:\\acc\\prog\\my.exe"}, mine},
        {mine + " mine", {"C:\\acc\\prog\\my.exe"}, mine},
        {app, {app, "C:\\Program.exe"}, app},
        {app + " -x", {app, "C:\\Program.exe"}, app},
        {"C:\\My Apps\\my app.exe D:\\DOCS\\A.TXT",
         {"C:\\My Apps\\my app.exe"},
         "C:\\My Apps\\my app.exe"},
        // Nothing there to start: the launch rule's own program, which Windows cannot start.
        {app, {}, "C:\\Program.exe"},
        {"\"C:\\Program Files\\App\\app\" -x",
         {"C:\\Program.exe"},
         "C:\\Program Files\\App\\app.exe"},
        {"\"C:\\Unclosed\\app.exe", {}, "C:\\Unclosed\\app.exe"},
        {"C:\\DIR.D\\TOOL", {}, "C:\\DIR.D\\TOOL.exe"},
        {"", {}, ".exe"},
    };
    for (const auto& c : cases) {
        const auto exists = [&](const std::string& path) { return c.files.contains(path); };
        EXPECT_EQ(ProgramFile(c.command, exists), c.program) << c.command;
    }
}

} // namespace
} // namespace vontaro
