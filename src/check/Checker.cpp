#include "check/Checker.h"

#include "app/FrmVontaro.h"
#include "check/AccessKey.h"
#include "check/CheckPlatform.h"
#include "database/Database.h"
#include "database/Tag.h"
#include "platform/Failure.h"
#include "platform/Quoted.h"
#include "platform/UpperCase.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vontaro::check {
namespace {

// The checker's screen is a 96-DPI one, where a pixel is 15 twips.
constexpr double kTwipsPerPixel = 15;
// A value that no page tag leaves in JumpTarget unless it names that page.
constexpr std::int16_t kNoJump = -32768;
constexpr char kCatchAll[] = "a press shows \"File Not Found!\"";

bool IsKeyword(const std::string& text) {
    return std::find(kSettingKeywords.begin(), kSettingKeywords.end(), text) !=
           kSettingKeywords.end();
}

// One run of the program on the recording platform, installed as the checker sees the database:
// a locator file naming its directory, and the file there under its name.
struct Run {
    CheckPlatform platform;
    FrmVontaro form{platform};
    DatabaseRecord record;
    std::optional<Failure> failure;
    bool ended = false;

    explicit Run(const CheckInput& input) : platform(input.drives) {
        platform.AddDirectory(platform.windowsDirectory);
        platform.AddFile(platform.windowsDirectory + "\\Vontaro.ini",
                         "[Path]\r\n\"" + input.programPath + "\"\r\n");
        platform.AddFile(input.programPath + input.fileName, input.bytes);
        platform.commandArguments = input.fileName == "Vontaro.cfg" ? "" : input.fileName;
        platform.screenWidthTwips = input.screenWidth * kTwipsPerPixel;
        platform.screenHeightTwips = input.screenHeight * kTwipsPerPixel;
        platform.twipsPerPixelX = kTwipsPerPixel;
        platform.twipsPerPixelY = kTwipsPerPixel;
        form.databaseRecord = &record;
        try {
            form.Load();
        } catch (const Failure& f) {
            failure = f;
        } catch (const ProgramEnded&) {
            ended = true;
        }
    }
    bool Started() const { return !failure && !ended; }
};

// What one press did.
struct Press {
    std::optional<Failure> failure;
    bool ended = false;
    std::vector<std::string> launches;
    std::string directory; // made current for the launch, or the one a failure tried
    int pageBefore = 1;
    int pageAfter = 1;
    std::optional<int> jumpTarget;
    bool quiet = false; // nothing at all happened
};

Press PressOn(const CheckInput& input, int page, int index) {
    Run run(input);
    Press press;
    if (!run.Started()) {
        return press;
    }
    if (page > 1) {
        run.form.panel.JumpPage(static_cast<std::int16_t>(page));
    }
    run.platform.calls.clear();
    run.platform.messageBoxes.clear();
    run.form.JumpTarget = kNoJump;
    press.pageBefore = run.form.panel.CurrentPage;
    try {
        run.form.PressButton(static_cast<std::int16_t>(index));
    } catch (const Failure& f) {
        press.failure = f;
    } catch (const ProgramEnded&) {
        press.ended = true;
    }
    for (const std::string& call : run.platform.calls) {
        if (call.starts_with("ChangeDirectory ") && press.launches.empty()) {
            press.directory = call.substr(16);
        } else if (call.starts_with("WinExec ")) {
            const std::size_t show = call.rfind(" show ");
            press.launches.push_back(call.substr(8, show - 8));
        }
    }
    press.pageAfter = run.form.panel.CurrentPage;
    if (run.form.JumpTarget != kNoJump) {
        press.jumpTarget = run.form.JumpTarget;
    }
    press.quiet = run.platform.calls.empty() && !press.failure && !press.ended &&
                  press.pageAfter == press.pageBefore && !press.jumpTarget;
    return press;
}

// The program file that Windows would start for a command line: a quoted path, or the shortest
// run of words up to a blank that names an existing file, ".exe" added where the name has no
// extension. Returns the program named and whether it exists; nullopt when it cannot be told.
struct Program {
    std::string path;
    std::optional<bool> exists;
};

Program ProgramOf(const CheckPlatform& platform, const std::string& command) {
    const auto withExtension = [](std::string path) {
        const std::size_t slash = path.rfind('\\');
        const std::size_t dot = path.rfind('.');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
            path += ".exe";
        }
        return path;
    };
    std::vector<std::string> candidates;
    if (command.starts_with("\"")) {
        const std::size_t close = command.find('"', 1);
        candidates.push_back(withExtension(
            command.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
    } else {
        for (std::size_t blank = command.find(' '); blank != std::string::npos;
             blank = command.find(' ', blank + 1)) {
            candidates.push_back(withExtension(command.substr(0, blank)));
        }
        candidates.push_back(withExtension(command));
    }
    Program program{candidates.front(), false};
    for (const std::string& candidate : candidates) {
        const std::optional<bool> exists = platform.ProgramExists(candidate);
        if (!exists.has_value()) {
            return {candidate, std::nullopt};
        }
        if (*exists) {
            return {candidate, true};
        }
    }
    // None exists: name the one whose name has a program's extension, as the author meant it.
    for (const std::string& candidate : candidates) {
        const std::string upper = UpperCase(candidate);
        for (const char* extension : {".EXE", ".COM", ".BAT", ".CMD", ".PIF"}) {
            if (upper.ends_with(extension)) {
                return {candidate, false};
            }
        }
    }
    return program;
}

class Checker {
public:
    explicit Checker(const CheckInput& input) : input_(input), base_(input) {}

    CheckResult Check();

private:
    void Add(SourcePosition at, Severity severity, std::string code, std::string message) {
        result_.findings.push_back({at, severity, std::move(code), std::move(message)});
    }
    void StartUpFailure();
    void RecordWarnings();
    void Pages();
    void PressFailure(const ButtonEntry& entry, const Press& press);
    void PressFindings(int page, const PageCell& cell, const Press& press);
    void Reachability();
    void EntriesOnNoPage();
    void AccessKeys(const PagePicture& picture);
    void EntryNote(int page, const PageCell& cell, const std::string& what);

    const CheckInput& input_;
    Run base_;
    CheckResult result_;
    int pages_ = 0;
    int perPage_ = 0;
    std::map<int, std::set<int>> reaches_;  // page -> pages its buttons show
    std::map<int, std::vector<int>> shown_; // pages that can be shown -> their buttons
};

const ButtonEntry* EntryOf(const ButtonTable& table, int index) {
    return index >= 1 && index <= ButtonTable::kEntries ? &table(index) : nullptr;
}

void Checker::StartUpFailure() {
    if (base_.ended) {
        Add({}, Severity::Error, "start-up-ends", "Vontaro ends during its start-up.");
        return;
    }
    const Failure& failure = *base_.failure;
    if (!failure.File().empty()) {
        Add(failure.At(), Severity::Error,
            failure.Code().empty() ? "start-up-fails" : failure.Code(), failure.Detail());
    } else {
        Add({}, Severity::Error, "start-up-fails",
            std::string("the start-up ends with the report: ") + failure.what());
    }
}

void Checker::RecordWarnings() {
    const DatabaseRecord& record = base_.record;
    if (!record.complete) {
        return;
    }
    std::optional<SourcePosition> swallowed;
    std::string swallowedText;
    for (const RecordedItem& item : record.items) {
        const std::string upper = UpperCase(item.text);
        if (item.offScreen) {
            Add(item.at, Severity::Warning, "off-screen",
                "the window position " + item.text + " lies beyond the " +
                    std::to_string(input_.screenWidth) + "x" + std::to_string(input_.screenHeight) +
                    " screen; Vontaro warns \"Your Windows is beyond the current screen Size!\" "
                    "and puts the window at 0");
        }
        if (item.role == ItemRole::Ignored && !IsKeyword(item.text) && IsKeyword(upper)) {
            Add(item.at, Severity::Warning, "keyword-case",
                Quoted(item.text) +
                    " is no keyword, so it and its value are ignored: keywords "
                    "are written in capitals, " +
                    upper);
        } else if (item.role == ItemRole::Ignored && item.text.starts_with("[") && !swallowed) {
            swallowed = item.at;
            swallowedText = item.text;
        }
        if (item.role == ItemRole::Tag && record.blockEnd > 0 &&
            IsKeyword(UpperCase(base_.form.buttonTable(item.entry).Tag))) {
            Add(item.at, Severity::Warning, "keyword-in-entries",
                Quoted(item.text) + " stands after the settings block, which ended at line " +
                    std::to_string(
                        record.items[static_cast<std::size_t>(record.blockEnd) - 1].at.line) +
                    "; it makes a button, not a setting: move it above that line");
        }
        if (item.role == ItemRole::Comment && item.text.starts_with(" ")) {
            Add(item.at, Severity::Warning, "command-comment",
                "the command line " + Quoted(item.text) +
                    " begins with a blank and is read as a comment: its button starts nothing; "
                    "remove the blank");
        }
    }
    // A command after a comment is skipped: only the item right after the tag is a command.
    for (std::size_t k = 1; k < record.items.size(); ++k) {
        const RecordedItem& item = record.items[k];
        if (item.role == ItemRole::Skipped && record.items[k - 1].role == ItemRole::Comment &&
            item.text.size() >= 3 && std::isalpha(static_cast<unsigned char>(item.text[0])) &&
            item.text[1] == ':') {
            Add(item.at, Severity::Warning, "command-comment",
                "the command line " + Quoted(item.text) +
                    " follows a comment and is skipped: the command must come right after the "
                    "tag");
        }
    }
    if (!record.blockEnded && !record.items.empty()) {
        Add(swallowed.value_or(SourcePosition{1, 1}), Severity::Warning, "no-entries",
            "no item ends the settings block, so Vontaro shows no buttons: the first entry's tag "
            "must have its \"]\" third or fourth, such as [B] or [QR]" +
                (swallowed ? "; " + Quoted(swallowedText) + " has it further on" : std::string()));
    } else if (swallowed) {
        Add(*swallowed, Severity::Warning, "entry-in-settings",
            Quoted(swallowedText) +
                " is read as part of the settings block, not as an entry: the block ends only at "
                "an item whose \"]\" is its third or fourth character, here at line " +
                std::to_string(
                    record.items[static_cast<std::size_t>(record.blockEnd) - 1].at.line));
    }
}

void Checker::PressFailure(const ButtonEntry& entry, const Press& press) {
    const Failure& failure = *press.failure;
    const std::string& code = failure.Code();
    const SourcePosition at = entry.CommandAt.line > 0 ? entry.CommandAt : entry.TagAt;
    const std::string command = Quoted(entry.Command);
    if (code == "no-drive-or-directory") {
        Add(at, Severity::Error, code,
            "the command line " + command +
                " must begin with its drive and directory, such as C:\\TOOLS\\EDIT.EXE; " +
                kCatchAll);
    } else if (code == "no-directory") {
        Add(at, Severity::Error, code,
            "the command line " + command +
                " names no directory: its program path needs a backslash, such as C:\\EDIT.EXE; " +
                kCatchAll);
    } else if (code == "no-such-drive") {
        Add(at, Severity::Error, code,
            "the command line " + command + " names drive " + entry.Command.substr(0, 1) +
                ":, which does not exist; " + kCatchAll);
    } else if (code == "no-such-directory") {
        Add(at, Severity::Error, code,
            "the directory " + press.directory + " of the command line " + command +
                " does not exist; " + kCatchAll);
    } else if (code == "page-tag-unclosed") {
        Add(entry.TagAt, Severity::Error, code,
            "the page tag " + Quoted(entry.Tag) + " must end with \"]\", such as [P2]; " +
                kCatchAll);
    } else if (code == "page-number-overflow") {
        Add(entry.TagAt, Severity::Error, code,
            "the page number of " + Quoted(entry.Tag) +
                " must be a whole number from -32768 to 32767; " + kCatchAll);
    } else if (code == "no-such-entry") {
        Add(entry.TagAt, Severity::Error, "page-past-entries",
            "a press goes to page " + std::to_string(press.pageAfter) +
                ", which cannot be shown: its buttons reach past entry 1000; " + kCatchAll);
    } else {
        Add(entry.TagAt, Severity::Error, "press-fails",
            std::string("a press fails (") + failure.what() + "); " + kCatchAll);
    }
}

void Checker::PressFindings(int page, const PageCell& cell, const Press& press) {
    const ButtonEntry& entry = base_.form.buttonTable(cell.index);
    if (press.failure) {
        PressFailure(entry, press);
        EntryNote(page, cell, std::string(kCatchAll));
        return;
    }
    if (press.pageAfter != press.pageBefore || press.jumpTarget) {
        reaches_[page].insert(press.pageAfter);
    }
    if (press.jumpTarget && (*press.jumpTarget < 1 || *press.jumpTarget > pages_)) {
        Add(entry.TagAt, Severity::Warning, "page-beyond",
            Quoted(entry.Tag) + " names page " + std::to_string(*press.jumpTarget) +
                ", but there " +
                (pages_ == 1 ? "is 1 page" : "are " + std::to_string(pages_) + " pages") +
                "; a press shows page " + std::to_string(press.pageAfter));
    }
    // An entry past the file's last one is an empty button: nothing to report.
    if (press.quiet && entry.TagAt.line > 0 && ClassifyTag(entry.Tag) == TagKind::Unknown) {
        Add(entry.TagAt, Severity::Warning, "unknown-tag",
            "the tag " + Quoted(entry.Tag) +
                " is none that Vontaro knows ([B], [D], [E], [Q], [QR], [NP], [PP], [Pn]): its "
                "button does nothing");
    }
    if (!press.launches.empty() && !press.ended) {
        const Program program = ProgramOf(base_.platform, press.launches.front());
        if (program.exists == false) {
            Add(entry.CommandAt, Severity::Warning, "program-not-found",
                "the program " + program.path + " does not exist: a press makes " +
                    press.directory + " current and starts nothing");
        }
    }
    std::string what;
    if (press.ended) {
        what = press.launches.empty() ? "ends Vontaro"
                                      : "starts " + press.launches.front() + " and ends Vontaro";
    } else if (!press.launches.empty()) {
        what = "starts " + press.launches.front() + " in " + press.directory;
    } else if (press.pageAfter != press.pageBefore || press.jumpTarget) {
        what = "shows page " + std::to_string(press.pageAfter);
    } else {
        what = "does nothing";
    }
    EntryNote(page, cell, what);
}

void Checker::EntryNote(int page, const PageCell& cell, const std::string& what) {
    if (!input_.verbose) {
        return;
    }
    const ButtonEntry* entry = EntryOf(base_.form.buttonTable, cell.index);
    if (entry == nullptr || entry->TagAt.line == 0) {
        return;
    }
    Add(entry->TagAt, Severity::Note, "entry",
        "entry " + std::to_string(cell.index) + ", page " + std::to_string(page) + ", row " +
            std::to_string(cell.row + 1) + ", column " + std::to_string(cell.column + 1) + ": " +
            what);
}

void Checker::AccessKeys(const PagePicture& picture) {
    std::map<char, const PictureButton*> keys;
    for (const PictureButton& button : picture.buttons) {
        const std::optional<char> key = AccessKeyOf(button.caption);
        if (!key || !button.enabled) {
            continue;
        }
        const auto [first, added] = keys.emplace(*key, &button);
        if (!added) {
            const ButtonEntry& entry = base_.form.buttonTable(button.index);
            const ButtonEntry& other = base_.form.buttonTable(first->second->index);
            Add(entry.TagAt, Severity::Warning, "duplicate-access-key",
                "the access key " + std::string(1, *key) + " of " + Quoted(entry.Caption) +
                    " is also that of " + Quoted(other.Caption) + " (line " +
                    std::to_string(other.TagAt.line) + "), on page " +
                    std::to_string(picture.page) + ": Alt+" + std::string(1, *key) +
                    " cannot tell them apart");
        }
    }
}

void Checker::Pages() {
    const Panel& panel = base_.form.panel;
    const double perPage = panel.ButtonsPerPage.ToNumber();
    const double pages = base_.form.settings.NumberOfPage.ToNumber();
    perPage_ = perPage >= 1 ? static_cast<int>(std::floor(perPage)) : 0;
    pages_ = perPage_ > 0 ? static_cast<int>(std::clamp(std::floor(pages), 1.0, 1000.0)) : 1;
    for (int page = 1; page <= pages_; ++page) {
        Run run(input_);
        if (!run.Started()) {
            break;
        }
        if (page > 1) {
            try {
                run.form.panel.JumpPage(static_cast<std::int16_t>(page));
            } catch (const Failure&) {
                break; // this page and the later ones reach past the table's last entry
            }
        }
        std::vector<int>& shown = shown_[page];
        PagePicture picture;
        picture.page = page;
        picture.width = run.platform.window.width / kTwipsPerPixel;
        picture.height = run.platform.window.height / kTwipsPerPixel;
        picture.backColor = run.platform.window.backColor;
        picture.fontName = run.platform.Button(0).fontName;
        picture.fontPoints = run.platform.Button(0).fontSize;
        PageWalk walk = run.form.panel.ShownPage(ButtonTable::kEntries);
        while (const std::optional<PageCell> cell = walk.Next()) {
            const int i = cell->index;
            const auto found = run.platform.buttons.find(i);
            if (found == run.platform.buttons.end()) {
                continue;
            }
            shown.push_back(i);
            const FakeButton& button = found->second;
            if (!button.visible) {
                EntryNote(page, *cell, "an empty place, hidden");
                continue;
            }
            picture.buttons.push_back({i, button.left / kTwipsPerPixel, button.top / kTwipsPerPixel,
                                       button.width / kTwipsPerPixel,
                                       button.height / kTwipsPerPixel, button.caption,
                                       button.enabled});
            if (!button.enabled) {
                EntryNote(page, *cell, "shown disabled");
                continue;
            }
            PressFindings(page, *cell, PressOn(input_, page, i));
        }
        AccessKeys(picture);
        result_.pages.push_back(std::move(picture));
    }
}

void Checker::Reachability() {
    std::set<int> reached = {1};
    std::vector<int> work = {1};
    while (!work.empty()) {
        const int page = work.back();
        work.pop_back();
        for (const int next : reaches_[page]) {
            if (reached.insert(next).second) {
                work.push_back(next);
            }
        }
    }
    for (const auto& [page, buttons] : shown_) {
        if (reached.contains(page)) {
            continue;
        }
        SourcePosition at;
        for (const int i : buttons) {
            if (const ButtonEntry* entry = EntryOf(base_.form.buttonTable, i);
                at.line == 0 && entry) {
                at = entry->TagAt;
            }
        }
        if (at.line == 0) {
            continue; // a page of empty places only: nothing on it to miss
        }
        Add(at, Severity::Warning, "unreachable-page",
            "page " + std::to_string(page) +
                " is reached by no button of page 1, nor by a chain of page buttons from it");
    }
}

void Checker::EntriesOnNoPage() {
    const ButtonTable& table = base_.form.buttonTable;
    int entries = 0;
    while (entries < ButtonTable::kEntries && !table(entries + 1).Tag.empty()) {
        ++entries;
    }
    const int held =
        std::min(perPage_ > 0 ? pages_ * perPage_ : 0, static_cast<int>(ButtonTable::kEntries));
    if (entries > held) {
        Add(table(held + 1).TagAt, Severity::Warning, "entry-on-no-page",
            (entries == held + 1 ? "entry " + std::to_string(held + 1) + " lies"
                                 : "entries " + std::to_string(held + 1) + " to " +
                                       std::to_string(entries) + " lie") +
                " on no page: " +
                (pages_ == 1 ? std::string("1 page") : std::to_string(pages_) + " pages") + " of " +
                std::to_string(perPage_) + " buttons show " +
                (held == 0 ? "none" : "entries 1 to " + std::to_string(held)));
    }
}

CheckResult Checker::Check() {
    RecordWarnings();
    if (!base_.Started()) {
        StartUpFailure();
    } else {
        Pages();
        Reachability();
        EntriesOnNoPage();
    }
    SortByPosition(result_.findings);
    return std::move(result_);
}

} // namespace

CheckResult CheckDatabase(const CheckInput& input) {
    return Checker(input).Check();
}

} // namespace vontaro::check
