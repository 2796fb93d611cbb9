#include "platform/ProgramFile.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>

namespace vontaro {

void PrintTo(const CommandFile& file, std::ostream* out) {
    *out << '{' << file.path << ", kind " << static_cast<int>(file.kind) << ", parameters "
         << file.parameters << '}';
}

namespace {

using Entries = std::map<std::string, PathKind>;
using Kind = CommandFileKind;

// The file of a command line among the files and folders that exist: never one at a blank of a
// longer path, the longest run of words where the launch rule's own program does not exist, and
// of the kind that decides whether it is started or opened.
TEST(ProgramFileTest, TheFileTheCommandLineNamesAndItsKind) {
    constexpr PathKind kFile = PathKind::File;
    constexpr PathKind kFolder = PathKind::Folder;
    const std::string app = "C:\\Program Files\\App\\app.exe";
    const std::string mine = "C:\\acc\\prog\\my tools\\recorder.exe";
    const struct {
        std::string command;
        Entries entries;
        CommandFile file;
    } cases[] = {
        {"C:\\WINDOWS\\NOTEPAD.EXE", {}, {"C:\\WINDOWS\\NOTEPAD.EXE", Kind::None, ""}},
        {"C:\\WINDOWS\\NOTEPAD C:\\A.TXT",
         {{"C:\\WINDOWS\\NOTEPAD.exe", kFile}},
         {"C:\\WINDOWS\\NOTEPAD.exe", Kind::Program, "C:\\A.TXT"}},
        {"C:\\TOOLS\\EDIT.EXE ONE  TWO",
         {{"C:\\TOOLS\\EDIT.EXE", kFile}},
         {"C:\\TOOLS\\EDIT.EXE", Kind::Program, "ONE  TWO"}},
        {mine + " mine",
         {{mine, kFile}, {"C:\\acc\\prog\\my.exe", kFile}},
         {mine, Kind::Program, "mine"}},
        {mine + " mine", {{"C:\\acc\\prog\\my.exe", kFile}}, {mine, Kind::None, "mine"}},
        {app, {{app, kFile}, {"C:\\Program.exe", kFile}}, {app, Kind::Program, ""}},
        {app + " -x", {{app, kFile}, {"C:\\Program.exe", kFile}}, {app, Kind::Program, "-x"}},
        {"C:\\My Apps\\my app.exe D:\\DOCS\\A.TXT",
         {{"C:\\My Apps\\my app.exe", kFile}},
         {"C:\\My Apps\\my app.exe", Kind::Program, "D:\\DOCS\\A.TXT"}},
        // Nothing there to start: the launch rule's own program, which Windows cannot start.
        {app, {}, {"C:\\Program.exe", Kind::None, "Files\\App\\app.exe"}},
        {"\"C:\\Program Files\\App\\app\" -x",
         {{"C:\\Program.exe", kFile}, {"C:\\Program Files\\App\\app.exe", kFile}},
         {"C:\\Program Files\\App\\app.exe", Kind::Program, "-x"}},
        {"\"C:\\Program Files\\App\\app\" -x",
         {{"C:\\Program.exe", kFile}},
         {"C:\\Program Files\\App\\app.exe", Kind::None, "-x"}},
        {"\"C:\\Unclosed\\app.exe", {}, {"C:\\Unclosed\\app.exe", Kind::None, ""}},
        {"C:\\DIR.D\\TOOL", {}, {"C:\\DIR.D\\TOOL.exe", Kind::None, ""}},
        {"", {}, {"", Kind::None, ""}},
        // Each of the program extensions, in any case.
        {"C:\\T\\A.COM", {{"C:\\T\\A.COM", kFile}}, {"C:\\T\\A.COM", Kind::Program, ""}},
        {"C:\\T\\a.bat x", {{"C:\\T\\a.bat", kFile}}, {"C:\\T\\a.bat", Kind::Program, "x"}},
        {"C:\\T\\a.Cmd", {{"C:\\T\\a.Cmd", kFile}}, {"C:\\T\\a.Cmd", Kind::Program, ""}},
        {"C:\\T\\a.pif", {{"C:\\T\\a.pif", kFile}}, {"C:\\T\\a.pif", Kind::Program, ""}},
        // Any other file is a document, shortcuts included; an extension of a folder's name
        // is no program's.
        {"C:\\docs\\readme.txt",
         {{"C:\\docs\\readme.txt", kFile}},
         {"C:\\docs\\readme.txt", Kind::Document, ""}},
        {"C:\\My Docs\\Read me.html",
         {{"C:\\My Docs\\Read me.html", kFile}},
         {"C:\\My Docs\\Read me.html", Kind::Document, ""}},
        {"C:\\Links\\App.lnk /a",
         {{"C:\\Links\\App.lnk", kFile}},
         {"C:\\Links\\App.lnk", Kind::Document, "/a"}},
        {"C:\\Links\\Site.url",
         {{"C:\\Links\\Site.url", kFile}},
         {"C:\\Links\\Site.url", Kind::Document, ""}},
        {"C:\\T\\setup.exe.txt",
         {{"C:\\T\\setup.exe.txt", kFile}},
         {"C:\\T\\setup.exe.txt", Kind::Document, ""}},
        {"C:\\docs\\README",
         {{"C:\\docs\\README", kFile}},
         {"C:\\docs\\README", Kind::Document, ""}},
        // A program without its extension comes before a file or folder of the bare name.
        {"C:\\T\\tool",
         {{"C:\\T\\tool.exe", kFile}, {"C:\\T\\tool", kFolder}},
         {"C:\\T\\tool.exe", Kind::Program, ""}},
        // Folders, with and without a final backslash, blanks in their names.
        {"C:\\docs", {{"C:\\docs", kFolder}}, {"C:\\docs", Kind::Folder, ""}},
        {"C:\\docs\\", {{"C:\\docs\\", kFolder}}, {"C:\\docs\\", Kind::Folder, ""}},
        {"C:\\My Documents\\Old.d",
         {{"C:\\My Documents\\Old.d", kFolder}},
         {"C:\\My Documents\\Old.d", Kind::Folder, ""}},
        {"\"C:\\My Documents\" x",
         {{"C:\\My Documents", kFolder}},
         {"C:\\My Documents", Kind::Folder, "x"}},
    };
    for (const auto& c : cases) {
        const auto kindOf = [&](const std::string& path) {
            const auto found = c.entries.find(path);
            return found == c.entries.end() ? PathKind::Missing : found->second;
        };
        EXPECT_EQ(FileOfCommand(c.command, kindOf), c.file) << c.command;
    }
}

// A line far longer than any path asks about the runs that a path can be, and no others.
TEST(ProgramFileTest, ALongLineAsksOnlyOfRunsThatCanBePaths) {
    const std::string program = "C:\\TOOLS\\EDIT.EXE";
    for (const std::size_t words : {40'000u, 80'000u}) {
        std::string command = program;
        for (std::size_t w = 0; w < words; ++w) {
            command += " w";
        }
        std::size_t asked = 0;
        std::size_t longest = 0;
        const auto kindOf = [&](const std::string& path) {
            ++asked;
            longest = std::max(longest, path.size());
            return path == program ? PathKind::File : PathKind::Missing;
        };
        const CommandFile file = FileOfCommand(command, kindOf);
        EXPECT_EQ(file.path, program);
        EXPECT_EQ(file.kind, CommandFileKind::Program);
        EXPECT_EQ(file.parameters.size(), command.size() - program.size() - 1);
        // One question for each word end within the bound, each word two characters long.
        EXPECT_LE(asked, (kMaxPathBytes - program.size()) / 2 + 1) << words << " words";
        EXPECT_LE(longest, kMaxPathBytes);
    }
    // A quoted path longer than a path can be is not asked about at all.
    std::size_t asked = 0;
    const auto kindOf = [&](const std::string&) {
        ++asked;
        return PathKind::File;
    };
    const std::string longQuoted = "\"C:\\" + std::string(kMaxPathBytes, 'a') + ".exe\" x";
    EXPECT_EQ(FileOfCommand(longQuoted, kindOf).kind, CommandFileKind::None);
    EXPECT_EQ(asked, 0u);
}

} // namespace
} // namespace vontaro
