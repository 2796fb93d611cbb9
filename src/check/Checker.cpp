#include "check/Checker.h"

#include "check/AccessKey.h"
#include "check/CheckRun.h"
#include "check/LookAlikes.h"
#include "check/Places.h"
#include "check/RecordFindings.h"
#include "check/ScreenFindings.h"
#include "check/SettingFindings.h"
#include "database/Database.h"
#include "database/Tag.h"
#include "panel/Panel.h"
#include "platform/Failure.h"
#include "platform/FormDesign.h"
#include "platform/ProgramFile.h"
#include "platform/Quoted.h"
#include "platform/UpperCase.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vontaro::check {
namespace {

// Written as a clause without a full stop, because it serves both as the tail of the error
// messages and as the whole text of an entry note.
constexpr char kCatchAll[] = "a press shows \"File Not Found!\"";

// Entries count from 1. Index 0 and anything past the table give null, so callers can ask without
// a range check of their own.
const ButtonEntry* EntryOf(const ButtonTable& table, int index) {
    return index >= 1 && index <= ButtonTable::kEntries ? &table(index) : nullptr;
}

// Where the "&" that marks a blank as the access key stands, as SplitCaption reads it.
std::size_t AccessMarkBeforeBlank(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] != '&') {
                return caption[i + 1] == ' ' ? i : std::string::npos;
            }
            ++i;
        }
    }
    return std::string::npos;
}

// The first %NAME% of a command line, which Windows would expand in a shell and Vontaro hands on
// as it stands.
std::optional<std::string> EnvironmentVariable(const std::string& command) {
    for (std::size_t open = command.find('%'); open != std::string::npos;
         open = command.find('%', open + 1)) {
        const std::size_t close = command.find('%', open + 1);
        if (close == std::string::npos) {
            break;
        }
        const std::string name = command.substr(open + 1, close - open - 1);
        if (!name.empty() && name.find_first_of(" \\:") == std::string::npos) {
            return command.substr(open, close - open + 1);
        }
    }
    return std::nullopt;
}

// The page that a tag such as "[Page 2]" or "[P0]" means: its first digits as a number, 0 when
// it has none or when they are more than a page number holds.
int MeantPage(const std::string& tag) {
    const std::size_t digits = tag.find_first_of("0123456789");
    if (digits == std::string::npos) {
        return 0;
    }
    int page = 0;
    for (std::size_t i = digits; i < tag.size() && tag[i] >= '0' && tag[i] <= '9'; ++i) {
        page = page * 10 + (tag[i] - '0');
        if (page > 32767) {
            return 0;
        }
    }
    return page;
}

// Only 1 takes the singular: "1 page", but "0 pages" and "2 pages".
std::string Count(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

class Checker {
public:
    explicit Checker(const CheckInput& input) : input_(input), run_(input) {}

    CheckResult Check();

private:
    void Add(SourcePosition at, Severity severity, std::string code, std::string message) {
        result_.findings.push_back({at, severity, std::move(code), std::move(message)});
    }
    void Append(std::vector<Finding> findings) {
        result_.findings.insert(result_.findings.end(), std::make_move_iterator(findings.begin()),
                                std::make_move_iterator(findings.end()));
    }
    // Fetched from the run at each use instead of being kept, since a press may start the run
    // afresh.
    const ButtonTable& Table() const { return run_.State().buttonTable; }

    void StartUpFailures();
    void AddFailure(const Failure& failure);
    void DropFollowingFindings();
    void MarkStop();
    void Pages();
    PagePicture Picture(int page) const;
    void PressFailure(const ButtonEntry& entry, const PressResult& press);
    void PressFindings(int page, const PageCell& cell, const PressResult& press);
    void Reachability();
    void EntriesOnNoPage();
    void AccessKeys(const PagePicture& picture);
    void NoCommand(const ButtonEntry& entry);
    bool ToldOfLine(int line) const;
    void LaunchFindings(const ButtonEntry& entry, const PressResult& press);
    void EntryNote(int page, const PageCell& cell, const std::string& what);

    const CheckInput& input_;
    CheckRun run_;
    CheckResult result_;
    bool stopMarked_ = false;
    // Set by Pages and at least 1 from then on, even when the pages hold no buttons; a page count
    // within the walk's reach, not a promise that each page could be shown.
    int pages_ = 0;
    // Whole buttons per page; 0 means that the pages hold none, which EntriesOnNoPage reports
    // separately.
    int perPage_ = 0;
    std::map<int, std::set<int>> reaches_;  // page -> pages its buttons show
    std::map<int, std::vector<int>> shown_; // pages that can be shown -> their buttons
};

// Each setting that ended the start-up, then how the last start-up ended, if it did: the first
// of them is what Vontaro itself reports.
void Checker::StartUpFailures() {
    for (const PassedFailure& passed : run_.Passed()) {
        AddFailure(passed.failure);
    }
    if (run_.EndedInStartUp()) {
        Add({1, 1}, Severity::Error, "start-up-ends", "Vontaro ends during its start-up.");
        MarkStop();
    } else if (const std::optional<Failure>& failure = run_.StartUpFailure()) {
        // A keyword taken out before leaves its setting unset: what that causes is no mistake
        // of its own.
        const bool follows =
            failure->At().line == 0 &&
            std::any_of(run_.Passed().begin(), run_.Passed().end(),
                        [&](const PassedFailure& passed) {
                            return failure->Detail().find(passed.keyword) != std::string::npos;
                        });
        if (!follows) {
            AddFailure(*failure);
        }
    }
}

// The first start-up failure is the one that Vontaro reports.
void Checker::MarkStop() {
    if (!stopMarked_) {
        result_.findings.back().stopsStartup = true;
        stopMarked_ = true;
    }
}

void Checker::AddFailure(const Failure& failure) {
    if (failure.File().empty()) {
        Add({1, 1}, Severity::Error, "start-up-fails",
            std::string("the start-up ends with the report: ") + failure.what());
        MarkStop();
        return;
    }
    // A failure of the whole file, such as a missing keyword, points where the keyword goes,
    // or at the item that was meant as the keyword.
    std::string detail = failure.Detail();
    SourcePosition at = failure.At();
    if (at.line == 0) {
        at = SettingsEnd(run_.Items());
        if (const std::optional<MeantKeyword> meant = MeantAsKeyword(run_.Items(), detail)) {
            at = meant->at;
            detail += " " + meant->advice + ".";
            // This finding tells what the warning there would.
            std::erase_if(result_.findings, [&](const Finding& finding) {
                return finding.severity == Severity::Warning && finding.at.line == at.line &&
                       finding.at.column == at.column;
            });
        }
    }
    if (failure.Code() == "bad-hotkey") {
        const auto hotkey = run_.State().settings.Sources.find("[HOTKEY]");
        if (hotkey != run_.State().settings.Sources.end() &&
            UpperCase(hotkey->second.valueText).find("DEL") != std::string::npos) {
            detail += " Ctrl+Alt+Del is Windows' own, and no program can take it.";
        }
    }
    Add(at, Severity::Error, failure.Code().empty() ? "start-up-fails" : failure.Code(),
        std::move(detail));
    MarkStop();
}

// Findings of an unset setting whose keyword was taken out after its failure.
void Checker::DropFollowingFindings() {
    if (run_.Passed().empty()) {
        return;
    }
    const SourcePosition unset = SettingsEnd(run_.Items());
    std::erase_if(result_.findings, [&](const Finding& finding) {
        return finding.severity != Severity::Error && finding.at.line == unset.line &&
               finding.at.column == unset.column &&
               std::any_of(run_.Passed().begin(), run_.Passed().end(),
                           [&](const PassedFailure& passed) {
                               return finding.message.find(passed.keyword) != std::string::npos;
                           });
    });
}

void Checker::PressFailure(const ButtonEntry& entry, const PressResult& press) {
    const Failure& failure = *press.failure;
    const std::string& code = failure.Code();
    const SourcePosition at = entry.CommandAt.line > 0 ? entry.CommandAt : entry.TagAt;
    const std::string command = Quoted(entry.Command);
    if (BeginsWithLookAlike(entry.Command) || BeginsWithLookAlike(entry.Caption)) {
        return; // told where the character stands
    }
    if (const std::optional<std::string> variable = EnvironmentVariable(entry.Command);
        variable && entry.Command.starts_with('%')) {
        Add(at, Severity::Error, "variable",
            "Vontaro does not expand " + *variable + " in the command line " + command +
                ", so a press takes \"%\" for the drive letter and fails: write the program's "
                "path in full, such as C:\\WINDOWS\\NOTEPAD.EXE; " +
                kCatchAll);
        return;
    }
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
            "the command line " + command + " names drive " +
                std::string(CharacterAt(entry.Command, 0)) + ":, which does not exist; " +
                kCatchAll);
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

void Checker::PressFindings(int page, const PageCell& cell, const PressResult& press) {
    const ButtonEntry& entry = Table()(cell.index);
    if (press.failure) {
        PressFailure(entry, press);
        EntryNote(page, cell, std::string(kCatchAll));
        return;
    }
    if (press.pageShown) {
        reaches_[page].insert(press.pageAfter);
    }
    const int target = ClassifyTag(entry.Tag) == TagKind::JumpPage ? TagPageNumber(entry.Tag) : 1;
    if (target < 1 || target > pages_) {
        const auto raise = [](int to) {
            return " raise [NUMBEROFPAGE] to " + std::to_string(to) + " at least";
        };
        // "[Page 2]": a number that does not follow "[P" at once is no page number. Only a
        // number of a page that can be shown is offered: "[P0]" must not be told to write [P0].
        const int meant = target < 1 ? MeantPage(entry.Tag) : 0;
        const std::string advice =
            target > pages_  ? "; for page " + std::to_string(target) + raise(target)
            : meant > pages_ ? "; write [P" + std::to_string(meant) + "] and" + raise(meant)
            : meant >= 1     ? "; write [P" + std::to_string(meant) + "]"
                             : "; pages are numbered from 1, such as [P1]";
        Add(entry.TagAt, Severity::Warning, "page-beyond",
            Quoted(entry.Tag) + " names page " + std::to_string(target) + ", but there " +
                (pages_ == 1 ? "is " : "are ") + Count(pages_, "page", "pages") +
                ", so a press shows page " + std::to_string(press.pageAfter) + advice);
    }
    // An entry past the file's last one is an empty button: nothing to report. An entry that a
    // mistake of its line made so is told with that mistake.
    if (press.quiet && entry.TagAt.line > 0 && !ToldOfLine(entry.TagAt.line)) {
        const TagKind kind = ClassifyTag(entry.Tag);
        if (kind == TagKind::Unknown) {
            // Tags are compared case included: "[qr]" is no restart, though it looks like one.
            // Capitals are offered only where they make a tag that works, "[p2]" of a page shown.
            const std::string capitals = UpperCase(entry.Tag);
            const TagKind meant = ClassifyTag(capitals);
            const int jump = MeantPage(capitals);
            const bool known =
                meant == TagKind::JumpPage
                    ? jump >= 1 && jump <= pages_ && capitals == "[P" + std::to_string(jump) + "]"
                    : meant != TagKind::Unknown;
            Add(entry.TagAt, Severity::Warning, "unknown-tag",
                "the tag " + Quoted(entry.Tag) +
                    " is none that Vontaro knows ([B], [D], [E], [Q], [QR], [NP], [PP], [Pn]): "
                    "its button does nothing" +
                    (known ? "; tags are written in capitals, " + capitals : std::string()));
        } else if (kind == TagKind::Button) {
            NoCommand(entry);
        }
    }
    if (const std::optional<std::string> variable = EnvironmentVariable(entry.Command);
        variable && press.launch) {
        Add(entry.CommandAt, Severity::Warning, "variable",
            "Vontaro does not expand " + *variable +
                ": the program receives it as written, "
                "and finds no such file or folder; write the path in full instead");
    }
    if ((press.launch || press.opened) && !press.ended) {
        LaunchFindings(entry, press);
    }
    if (!input_.verbose) {
        return;
    }
    std::string what;
    if (press.ended) {
        what = press.launch ? "starts " + *press.launch + " and ends Vontaro" : "ends Vontaro";
    } else if (press.launch) {
        what = "starts " + *press.launch + " in " + press.directory;
    } else if (press.opened) {
        what = "opens " + *press.opened + " in " + press.directory;
    } else if (press.pageShown) {
        what = "shows page " + std::to_string(press.pageAfter);
    } else {
        what = "does nothing";
    }
    EntryNote(page, cell, what);
}

// Whether a mistake of the line's items is told already, one that leaves its entry without a
// command, with another tag or with a broken one: what follows of it is the same mistake.
bool Checker::ToldOfLine(int line) const {
    static constexpr std::string_view kItemMistakes[] = {
        "comment-comma",   "caption-comma",  "typographic-quote",  "byte-order-mark",
        "command-comment", "unclosed-quote", "keyword-in-entries",
    };
    return std::any_of(result_.findings.begin(), result_.findings.end(), [&](const Finding& f) {
        return f.at.line == line && std::find(std::begin(kItemMistakes), std::end(kItemMistakes),
                                              f.code) != std::end(kItemMistakes);
    });
}

// What the file that a command line names is, as the press finds it: a document or a folder
// opens in the program Windows has for it, a program that is not there starts nothing.
void Checker::LaunchFindings(const ButtonEntry& entry, const PressResult& press) {
    CheckPlatform& platform = run_.Recording();
    // The press started the file that the rule names; only a file that is there can be more than
    // a missing program.
    const std::string& started = press.opened ? *press.opened : press.program;
    const CommandFile file =
        platform.KindOfPath(started) == PathKind::Missing
            ? CommandFile{started, CommandFileKind::None, {}}
            : FileOfCommand(entry.Command, [&platform](const std::string& path) {
                  return platform.KindOfPath(path);
              });
    switch (file.kind) {
    case CommandFileKind::Document:
        Add(entry.CommandAt, Severity::Note, "document",
            file.path + " is a document, not a program: a press opens it with the program "
                        "that Windows has for its kind, as a double-click in File Explorer does");
        break;
    case CommandFileKind::Folder:
        Add(entry.CommandAt, Severity::Note, "folder",
            file.path +
                " is a folder, not a program: a press opens it in a File Explorer "
                "window; to start a program there, name its file after the folder, "
                "such as " +
                file.path + (file.path.ends_with('\\') ? "" : "\\") + "PROGRAM.EXE");
        break;
    case CommandFileKind::None:
        if (platform.ProgramExists(file.path) == false && !ToldOfLine(entry.CommandAt.line)) {
            Add(entry.CommandAt, Severity::Warning, "program-not-found",
                "the program " + file.path + " does not exist: a press makes " + press.directory +
                    " current and starts nothing");
        }
        break;
    case CommandFileKind::Program:
        break;
    }
}

// A [B] entry with nothing to start. A caption that holds a program path, as in
// "[B]Mail C:\MAIL\MAIL.EXE", lost the comma before it.
void Checker::NoCommand(const ButtonEntry& entry) {
    // For the caption "Mail C:\MAIL\MAIL.EXE" the search finds ":\" at 6 and a space at 4, so the
    // path starts at 5. The caption is cut after its last character before the spaces, giving
    // "[B]Mail,C:\MAIL\MAIL.EXE" as the suggestion. Without such a path the suggestion is a
    // made-up program behind the whole caption.
    const std::string& caption = entry.Caption;
    std::size_t path = std::string::npos;
    for (std::size_t at = caption.find(":\\"); at != std::string::npos && path == std::string::npos;
         at = caption.find(":\\", at + 1)) {
        // The drive letter must follow a space, so a caption that begins with a path does not
        // count. The lower bound also keeps the index from wrapping below 0. The first match ends
        // the loop.
        if (at >= 2 && caption[at - 2] == ' ') {
            path = at - 1;
        }
    }
    // If only spaces stand before the path, find_last_not_of gives npos, and adding 1 wraps it to
    // 0: the suggested caption is then empty rather than out of range.
    const std::string written =
        path != std::string::npos
            ? "[B]" + caption.substr(0, caption.find_last_not_of(' ', path - 1) + 1) + "," +
                  caption.substr(path)
            : "[B]" + caption + ",C:\\DIR\\PROGRAM.EXE";
    Add(entry.TagAt, Severity::Warning, "no-command",
        "the button " + Quoted(caption) +
            " has no command line, so a press does nothing: the command line follows the "
            "caption behind a comma, as in " +
            written + "; a button not meant to start anything yet is written [D]");
}

// Adds a note only in verbose mode and only for an entry with a position in the file, so the empty
// places behind the last entry stay silent.
void Checker::EntryNote(int page, const PageCell& cell, const std::string& what) {
    if (!input_.verbose) {
        return;
    }
    const ButtonEntry* entry = EntryOf(Table(), cell.index);
    if (entry == nullptr || entry->TagAt.line == 0) {
        return;
    }
    // Cells count rows and columns from 0, the message from 1: row 0, column 1 reads "row 1,
    // column 2".
    Add(entry->TagAt, Severity::Note, "entry",
        "entry " + std::to_string(cell.index) + ", page " + std::to_string(page) + ", row " +
            std::to_string(cell.row + 1) + ", column " + std::to_string(cell.column + 1) + ": " +
            what);
}

void Checker::AccessKeys(const PagePicture& picture) {
    // The menu bar's access key is the window's too: a button that has it takes Alt+key.
    const std::optional<std::string> menuKey = AccessKeyOf(design::kMenuCaption);
    const CaptionParts menu = SplitCaption(design::kMenuCaption);
    std::map<std::string, const PictureButton*> keys;
    for (const PictureButton& button : picture.buttons) {
        const ButtonEntry& entry = Table()(button.index);
        // "Registry & Backup": the blank is what Windows underlines.
        if (const std::size_t amp = AccessMarkBeforeBlank(entry.Caption);
            amp != std::string::npos) {
            std::string doubled = entry.Caption;
            doubled.insert(amp, "&");
            Add(entry.TagAt, Severity::Warning, "access-key-blank",
                "the \"&\" before a blank in " + Quoted(entry.Caption) +
                    " is not shown: it marks the blank as the access key, which the button shows "
                    "underlined; to show an \"&\", write it twice, " +
                    Quoted(doubled));
        }
        const std::optional<std::string> key = AccessKeyOf(button.caption);
        if (!key || !button.enabled) {
            continue;
        }
        if (key == menuKey) {
            Add(entry.TagAt, Severity::Warning, "menu-access-key",
                "the access key " + *key + " of " + Quoted(entry.Caption) +
                    " is that of the menu " + Quoted(menu.before + menu.key + menu.after) +
                    ": Alt+" + *key +
                    " presses the button, and the menu opens only with F10; choose another "
                    "letter");
        }
        const auto [first, added] = keys.emplace(*key, &button);
        if (!added) {
            const ButtonEntry& other = Table()(first->second->index);
            Add(entry.TagAt, Severity::Warning, "duplicate-access-key",
                "the access key " + *key + " of " + Quoted(entry.Caption) + " is also that of " +
                    Quoted(other.Caption) + " (line " + std::to_string(other.TagAt.line) +
                    "), on page " + std::to_string(picture.page) + ": Alt+" + *key +
                    " cannot tell them apart");
        }
    }
}

// Reads the window as it stands, so the page must have been shown before. The platform measures in
// twips, 1/1440 inch each, and the picture in pixels at 96 DPI: 1500 twips are 100 pixels. The
// buttons are left for the caller to add.
PagePicture Checker::Picture(int page) const {
    const CheckPlatform& platform = run_.Recording();
    PagePicture picture;
    picture.page = page;
    picture.width = platform.window.width / kTwipsPerPixel;
    picture.height = platform.window.height / kTwipsPerPixel;
    picture.innerWidth = (platform.window.width - Panel::kFrameWidth) / kTwipsPerPixel;
    picture.innerHeight = (platform.window.height - Panel::kFrameHeight) / kTwipsPerPixel;
    picture.backColor = platform.window.backColor;
    // The picture has a single font for the whole page, taken from button 0.
    picture.fontName = platform.Button(0).fontName;
    picture.fontPoints = platform.Button(0).fontSize;
    return picture;
}

// Shows the pages in turn, draws each one's picture and presses its usable buttons. It fills the
// members that Reachability and EntriesOnNoPage read afterwards.
void Checker::Pages() {
    const double perPage = run_.Page().ButtonsPerPage.ToNumber();
    // A fraction is dropped, so 7.5 buttons per page count as 7, and anything below 1 counts as 0.
    perPage_ = perPage >= 1 ? static_cast<int>(std::floor(perPage)) : 0;
    // Pages past the button table cannot be shown: the walk below stops at the first of them.
    pages_ = perPage_ > 0 ? std::clamp(run_.PageCount(), 1, ButtonTable::kEntries) : 1;
    for (int page = 1; page <= pages_; ++page) {
        try {
            run_.ShowPage(static_cast<std::int16_t>(page));
        } catch (const Failure&) {
            break; // this page and the later ones reach past the table's last entry
        }
        // Made only once the page has been shown, so a page that fails is not listed. The
        // reference stays valid while the map grows, as map nodes do not move.
        std::vector<int>& shown = shown_[page];
        PagePicture picture = Picture(page);
        // A press may start the run afresh: nothing of it is held across one.
        PageWalk walk = run_.ShownPage();
        while (const std::optional<PageCell> cell = walk.Next()) {
            const int i = cell->index;
            // Looked up anew for each cell, since a press in between may have replaced the
            // buttons. A cell for which no button was made is skipped.
            const FakeButton* made = run_.Recording().FindButton(i);
            if (made == nullptr) {
                continue;
            }
            // Hidden and disabled buttons are listed as well, which gives Reachability more
            // entries to take a position from.
            shown.push_back(i);
            const FakeButton& button = *made;
            if (!button.visible) {
                EntryNote(page, *cell, "an empty place, hidden");
                continue;
            }
            // The button's data is copied into the picture before the press; the pointer into the
            // recording is not used after it.
            picture.buttons.push_back({i, button.left / kTwipsPerPixel, button.top / kTwipsPerPixel,
                                       button.width / kTwipsPerPixel,
                                       button.height / kTwipsPerPixel, button.caption,
                                       button.enabled, button.icon});
            if (!button.enabled) {
                EntryNote(page, *cell, "shown disabled");
                continue;
            }
            PressFindings(page, *cell, run_.Press(static_cast<std::int16_t>(i)));
        }
        // The picture is complete only after the walk and is moved into the result on the next
        // line, so the keys are checked in between.
        AccessKeys(picture);
        result_.pages.push_back(std::move(picture));
    }
}

// Follows the recorded links from page 1 with a work list. If page 1 shows 2, and 2 shows 1 and 3,
// the reached pages are 1, 2 and 3, and a shown page 4 gets the warning.
void Checker::Reachability() {
    std::set<int> reached = {1};
    std::vector<int> work = {1};
    while (!work.empty()) {
        const int page = work.back();
        work.pop_back();
        for (const int next : reaches_[page]) {
            // Only a page that is new to the set is queued, so pages that lead back to each other
            // do not keep the loop going.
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
            // The first entry on the page that has a position wins; later ones are ignored once
            // the line is no longer 0.
            if (const ButtonEntry* entry = EntryOf(Table(), i); at.line == 0 && entry) {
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

// Reports entries that the page layout leaves out. It needs the page count and the buttons per
// page, and so must run after Pages.
void Checker::EntriesOnNoPage() {
    const ButtonTable& table = Table();
    int entries = 0;
    // The list ends at the first empty tag, so entries behind a gap are not counted.
    while (entries < ButtonTable::kEntries && !table(entries + 1).Tag.empty()) {
        ++entries;
    }
    if (entries == 0) {
        return;
    }
    const Settings& settings = run_.State().settings;
    if (perPage_ == 0) {
        // No rows or no columns: the set-up makes no button at all.
        const bool noRows = settings.ButtonVertical.ToNumber() < 1;
        const char* keyword = noRows ? "[BUTTONVERTICAL]" : "[BUTTONHORIZONTAL]";
        const char* counted = noRows ? "rows" : "columns";
        // Tells a number written in the file, quoted in the message, from a missing keyword, which
        // counts as 0.
        const bool given = settings.Sources.contains(keyword);
        Add(SettingPlace(settings, run_.Items(), keyword), Severity::Warning, "empty-pages",
            std::string(keyword) +
                (given ? " gives " +
                             FormatNumber(
                                 (noRows ? settings.ButtonVertical : settings.ButtonHorizontal)
                                     .ToNumber()) +
                             " " + counted
                       : std::string(" is not given, so it counts as 0 ") + counted) +
                " and the pages hold no buttons: none of the " +
                Count(entries, "entry", "entries") + " is shown; give the number of " + counted +
                ", such as " + keyword + ",2");
        return;
    }
    // The entries the pages show are 1 to held: the largest entry that a page places, found by
    // halves, since placing one walks the pages up to it. Most often the pages show them all.
    int held = run_.PlaceOf(entries, pages_) ? entries : 0;
    // Relies on the shown entries having no gap: if one is placed, so are those before it. With 10
    // entries of which 6 are shown, entry 10 has no place, then 5 has, 8 has not, 6 has and 7 has
    // not, which leaves held at 6 and reports entries 7 to 10. When all are shown, high is 0 and
    // the loop does not run.
    for (int low = 1, high = held == entries ? 0 : entries; low <= high;) {
        const int middle = low + (high - low) / 2;
        if (run_.PlaceOf(middle, pages_)) {
            held = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (entries > held) {
        Add(table(held + 1).TagAt, Severity::Warning, "entry-on-no-page",
            (entries == held + 1 ? "entry " + std::to_string(held + 1) + " lies"
                                 : "entries " + std::to_string(held + 1) + " to " +
                                       std::to_string(entries) + " lie") +
                " on no page: " + Count(pages_, "page", "pages") + " of " +
                Count(perPage_, "button", "buttons") + " show " +
                (held == 0 ? std::string("none") : "entries 1 to " + std::to_string(held)));
    }
}

CheckResult Checker::Check() {
    Append(RecordFindings(run_.Items(), run_.StoredIrregularities(), Table(), input_.screenWidth,
                          input_.screenHeight));
    StartUpFailures();
    if (run_.Started()) {
        Pages();
        if (!result_.pages.empty()) {
            Append(ScreenFindings(run_, input_, result_.pages.front()));
        }
        Reachability();
        EntriesOnNoPage();
        Append(SettingFindings(run_.State().settings, run_.Items()));
        DropFollowingFindings();
    }
    SortByPosition(result_.findings);
    return std::move(result_);
}

} // namespace

// The Checker is a temporary that lives until the call returns, so its reference to the input
// cannot outlast the input.
CheckResult CheckDatabase(const CheckInput& input) {
    return Checker(input).Check();
}

} // namespace vontaro::check
