// vontaro-check: runs Vontaro's start-up, its pages and its button presses on a database file
// without showing a window, and reports what would go wrong, where in the file.
#include "Version.h"
#include "check/Checker.h"
#include "check/HostSystem.h"
#include "check/Report.h"
#include "check/Svg.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vontaro::check;

// The default file name and the exit statuses told here are set by other code: the name in
// Options, status 2 in UsageError and Main, the rest by ExitStatus. A change to one must be made
// in the other too.
constexpr char kUsage[] =
    "usage: vontaro-check [options] [DATABASE]\n"
    "Checks a Vontaro database file (default: Vontaro.cfg in the current directory).\n"
    "\n"
    "  --json          print one JSON object instead of lines\n"
    "  --strict        warnings count as errors\n"
    "  --screen WxH    one screen of this size in pixels (default 1024x768; on Windows the\n"
    "                  real monitors)\n"
    "  --drive C=DIR   drive C: of the command lines is the directory DIR (repeatable);\n"
    "                  on Windows the real drives serve for the drives not given\n"
    "  --svg DIR       write page-1.svg ... page-N.svg, the window's pages, into DIR\n"
    "  --verbose       a note on every entry: its page and place and what a press does\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "Exit status: 0 no error, 1 errors (or warnings with --strict), 2 unreadable file or wrong\n"
    "usage.\n";

// Starts out with what holds when an option is absent. The optional members stay empty unless
// their option was given, which is how Main knows whether to use the real screen and whether to
// write pages.
struct Options {
    bool json = false;
    bool strict = false;
    bool verbose = false;
    std::optional<ScreenSize> screen;
    std::vector<std::pair<char, fs::path>> drives;
    std::optional<fs::path> svg;
    std::string database = "Vontaro.cfg";
};

// Returns the status as well as printing the message, so that Parse can report and end in one
// statement.
int UsageError(const std::string& message) {
    std::cerr << "vontaro-check: " << message << "\n"
              << "Try 'vontaro-check --help'.\n";
    return 2;
}

// Reads number, letter, number. Reading the height must use up the text, so "1024x768" passes
// while "1024x768px" and "1024x768 " are refused. Blanks before a number or the letter are skipped
// by the stream, so "1024 x 768" passes too.
std::optional<ScreenSize> ParseScreen(const std::string& text) {
    int width = 0;
    int height = 0;
    char x = 0;
    std::istringstream in(text);
    if (!(in >> width >> x >> height) || (x != 'x' && x != 'X') || !in.eof() || width < 1 ||
        height < 1 || width > 32767 || height > 32767) {
        return std::nullopt;
    }
    return ScreenSize{width, height};
}

// Parses the command line; returns an exit status when the program ends here.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    // Needed because options.database holds the default name from the start, so its content cannot
    // tell whether a file was named.
    bool databaseGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Fetches an option's value and moves i past it, so that the loop does not read it again
        // as an argument. It takes whatever comes next: "--svg --json" names a directory "--json".
        // At the end of the command line i stays put.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // Help and version end the run at once: arguments before them have already been judged,
        // those after them are not looked at.
        if (argument == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (argument == "--version") {
            std::cout << "vontaro-check " << VONTARO_VERSION_TEXT << "\n";
            return 0;
        }
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--screen") {
            const auto text = value();
            // A missing size and a malformed one both leave the screen empty, so one test and one
            // message serve for both.
            options.screen = text ? ParseScreen(*text) : std::nullopt;
            if (!options.screen) {
                return UsageError("--screen needs a size such as 1024x768");
            }
        } else if (argument == "--drive") {
            const auto text = value();
            if (!text || text->size() < 3 || (*text)[1] != '=' ||
                !std::isalpha(static_cast<unsigned char>((*text)[0]))) {
                return UsageError("--drive needs a letter and a directory, such as C=/srv/c");
            }
            std::error_code error;
            const fs::path directory = text->substr(2);
            // With an error code the call does not throw: a path that is missing or cannot be
            // examined counts as no directory.
            if (!fs::is_directory(directory, error)) {
                return UsageError("--drive " + *text + ": " + directory.string() +
                                  " is not a directory");
            }
            options.drives.emplace_back((*text)[0], directory);
        } else if (argument == "--svg") {
            const auto text = value();
            if (!text) {
                return UsageError("--svg needs a directory");
            }
            options.svg = *text;
        } else if (argument.starts_with("-") && argument != "-") {
            // A lone "-" does not get here; it is taken for a file name.
            return UsageError("unknown option " + argument);
        } else if (databaseGiven) {
            return UsageError("only one database file can be checked at a time");
        } else {
            options.database = argument;
            databaseGiven = true;
        }
    }
    return std::nullopt;
}

// Sets the reason only when it returns nothing. An empty file is no failure and gives an empty
// string. Directories are refused first because on some systems a stream opens them without
// complaint.
std::optional<std::string> ReadFile(const fs::path& path, std::string& reason) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        reason = "it is a directory";
        return std::nullopt;
    }
    // Binary mode keeps line ends as they stand in the file, so the checker sees its real bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "it cannot be opened";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = "it cannot be read";
        return std::nullopt;
    }
    return bytes;
}

// The database's directory as Windows names it: on Windows itself, or on a mapped drive; else
// a directory of the checker's own.
std::string ProgramPath(const fs::path& database, const MappedDrives& drives, bool onWindows) {
    std::string path;
    if (onWindows) {
        std::error_code error;
        // Made absolute first, because a bare name such as Vontaro.cfg has an empty parent path.
        path = fs::absolute(database, error).parent_path().make_preferred().string();
    } else if (const auto mapped = drives.WindowsPath(database)) {
        // Cuts off the file name and its backslash: "C:\APPS\Vontaro.cfg" leaves "C:\APPS", and
        // "C:\Vontaro.cfg" leaves "C:".
        path = mapped->substr(0, mapped->rfind('\\'));
    } else {
        path = "C:\\VONTARO";
    }
    // The result ends in one backslash in each case; a drive's root from the first branch already
    // has it.
    return path.ends_with("\\") ? path : path + "\\";
}

int Main(int argc, char** argv) {
    Options options;
    if (const auto status = Parse(argc, argv, options)) {
        return *status;
    }
    const fs::path database = options.database;
    std::string reason;
    const auto bytes = ReadFile(database, reason);
    if (!bytes) {
        Print("vontaro-check: cannot read " + options.database + ": " + reason + "\n", true);
        return 2;
    }

    // Declared before drives, which holds a plain pointer to it, so that it is destroyed after
    // drives. Whether it is null also tells ProgramPath if this is Windows.
    const std::unique_ptr<HostDrives> real = RealDrives();
    MappedDrives drives(real.get());
    // The drives must be mapped before ProgramPath asks which Windows path the database has.
    for (const auto& [letter, directory] : options.drives) {
        drives.Map(letter, directory);
    }
    CheckInput input;
    input.fileName = database.filename().string();
    input.programPath = ProgramPath(database, drives, real != nullptr);
    input.bytes = *bytes;
    // A screen given on the command line is one monitor, wholly a work area.
    const std::optional<HostScreen> host = RealScreen();
    // Taken from the real screen even when --screen replaces its size.
    if (host) {
        input.titleBarHeightTwips = host->titleBarHeightTwips;
    }
    if (options.screen) {
        input.screenWidth = options.screen->width;
        input.screenHeight = options.screen->height;
    } else if (host) {
        input.screenWidth = host->size.width;
        input.screenHeight = host->size.height;
        input.workAreas = host->workAreas;
    }
    input.drives = &drives;
    input.legacyText = RealLegacyText();
    input.verbose = options.verbose;
    const CheckResult result = CheckDatabase(input);

    if (options.svg) {
        // The error is not looked at here: without the directory, the first page's stream fails to
        // open and the test after the write ends the run with status 2.
        std::error_code error;
        fs::create_directories(*options.svg, error);
        for (const PagePicture& page : result.pages) {
            const fs::path file = *options.svg / ("page-" + std::to_string(page.page) + ".svg");
            std::ofstream out(file, std::ios::binary);
            out << PageSvg(page);
            if (!out) {
                std::cerr << "vontaro-check: cannot write " << file.string() << "\n";
                return 2;
            }
        }
    }
    // Printed after the pages are written, so a run that fails on a page prints no report.
    Print(options.json ? JsonReport(options.database, result.findings)
                       : TextReport(options.database, result.findings));
    return ExitStatus(Summarize(result.findings), options.strict);
}

} // namespace

int main(int argc, char** argv) {
    return Main(argc, argv);
}
