/*
 * Answers the logic's platform calls from memory and records many of them as events. File and
 * directory calls first bring their path to a full form, by Resolve or a shortcut for plain full
 * paths, and then look it up without regard to case. Relative paths depend on currentDrive and
 * driveDirectories_, which ChangeDrive, ChangeDirectory and RestoreEnvironment set. Scripted
 * members such as takenKeys and shellAnswers are read at the moment of the call, so a test sets
 * them beforehand.
 */
#include "fake/FakePlatform.h"

#include "platform/Failure.h"
#include "platform/Substitute.h"
#include "platform/UpperCase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vontaro {
namespace {

std::string Parent(const std::string& path) {
    const auto slash = path.rfind('\\');
    return slash <= 2 ? path.substr(0, 3) : path.substr(0, slash);
}

std::string LastComponent(const std::string& path) {
    return path.substr(path.rfind('\\') + 1);
}

// A full path of plain names, such as C:\A\B or C:\A\B\: nothing to resolve but a final
// backslash. Anything else (forward slashes, empty names, names that begin with a point, a
// NUL) takes the walk over the parts.
bool IsPlainFullPath(const std::string& path) {
    if (path.size() < 3 || path[1] != ':' || path[2] != '\\') {
        return false;
    }
    // Starts at the root's backslash, so that C:\\A and C:\.. are caught as well; a final
    // backslash has nothing after it and passes.
    for (std::size_t i = 2; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '/' || c == '\0' ||
            (c == '\\' && i + 1 < path.size() && (path[i + 1] == '\\' || path[i + 1] == '.'))) {
            return false;
        }
    }
    return true;
}

} // namespace

// Must fold case just as PathEqual does: paths that compare equal have to hash alike, or a lookup
// in another case would miss its entry.
std::size_t FakePlatform::PathHash::operator()(std::string_view path) const {
    std::uint64_t hash = 14695981039346656037u; // FNV-1a
    for (const char c : path) {
        hash = (hash ^ static_cast<unsigned char>(UpperCase(c))) * 1099511628211u;
    }
    return static_cast<std::size_t>(hash);
}

bool FakePlatform::PathEqual::operator()(std::string_view a, std::string_view b) const {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperCase(x) == UpperCase(y);
           });
}

FakePlatform::FakePlatform() {
    AddDirectory("C:\\");
}

// A relative path continues from the current directory of its drive: with C:\A\B current, ..\X
// becomes \A\B\..\X and ends as C:\A\X. An empty path therefore names the current directory
// itself, which callers that mean otherwise must rule out.
FakePlatform::Resolved FakePlatform::Resolve(const std::string& path) const {
    if (IsPlainFullPath(path)) {
        const char drive = UpperCase(path[0]);
        std::string resolved = path;
        resolved[0] = drive;
        if (resolved.size() > 3 && resolved.back() == '\\') {
            resolved.pop_back();
        }
        return {drive, std::move(resolved)};
    }
    // Windows takes a path up to its first NUL.
    std::string rest = path.substr(0, path.find('\0'));
    char drive = currentDrive;
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = UpperCase(rest[0]);
        rest = rest.substr(2);
    }
    std::vector<std::string> parts;
    if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
        const auto current = driveDirectories_.find(drive);
        const std::string base = current == driveDirectories_.end() ? "" : current->second;
        // Drops the drive and colon of the base; min keeps substr in range when the drive has no
        // current directory yet, and the path then starts at the root.
        rest = base.substr(std::min<std::size_t>(2, base.size())) + "\\" + rest;
    }
    std::string part;
    for (const char c : rest + "\\") {
        if (c != '\\' && c != '/') {
            part += c;
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    std::string resolved = std::string(1, drive) + ":";
    for (const auto& p : parts) {
        resolved += "\\" + p;
    }
    if (parts.empty()) {
        resolved += "\\";
    }
    return {drive, resolved};
}

void FakePlatform::AddDirectory(const std::string& path) {
    const Resolved resolved = Resolve(path);
    drives_.insert(resolved.drive);
    // C:\A\B also enters C:\A and C:\. The root is its own parent, so the size check is what ends
    // the loop. emplace leaves a directory already held in its first spelling.
    for (std::string p = resolved.path;; p = Parent(p)) {
        directories_.emplace(p, p);
        if (p.size() <= 3) {
            break;
        }
    }
}

void FakePlatform::AddFile(const std::string& path, std::string content) {
    const Resolved resolved = Resolve(path);
    AddDirectory(Parent(resolved.path));
    files_[resolved.path] = {resolved.path, std::move(content)};
}

void FakePlatform::RemoveDirectory(const std::string& path) {
    directories_.erase(Resolve(path).path);
}

void FakePlatform::RemoveFile(const std::string& path) {
    files_.erase(UpperCase(Resolve(path).path));
}

// unreadable_ is an ordinary set that compares exactly, so its keys are in capitals here and in
// ReadTextFile. The mark may be set before the file is added.
void FakePlatform::MakeUnreadable(const std::string& path) {
    unreadable_.insert(UpperCase(Resolve(path).path));
}

const FakeButton& FakePlatform::Button(int index) const {
    const FakeButton* button = FindButton(index);
    if (button == nullptr) {
        throw Failure("the fake has no button " + std::to_string(index));
    }
    return *button;
}

const FakeButton* FakePlatform::FindButton(int index) const {
    return buttons.Find(index);
}

// Sets the members directly, so putting the state back leaves no DirectoryChange event and does
// not check that the directories still exist.
void FakePlatform::RestoreEnvironment(const Environment& environment) {
    currentDrive = environment.drive;
    // Most presses end where they began: then there is nothing to copy.
    if (driveDirectories_ != environment.directories) {
        driveDirectories_ = environment.directories;
    }
}

void FakePlatform::RecordChange(DirectoryChange::Kind kind, const std::string& path) {
    events.emplace_back(DirectoryChange{kind, path});
}

bool FakePlatform::WinExec(const std::string& program, const std::string& commandLine,
                           int showMode) {
    events.emplace_back(StartEvent{program, commandLine, showMode, CurrentDirectory()});
    return !failingStarts.contains(commandLine);
}

ShellAnswer FakePlatform::OpenThroughShell(const std::string& verb, const std::string& file,
                                           const std::string& parameters) {
    events.emplace_back(ShellOpened{verb, file, parameters, CurrentDirectory()});
    const auto answer = shellAnswers.find(file);
    return answer == shellAnswers.end() ? ShellAnswer{} : answer->second;
}

// Gives the name alone, in its stored case: with C:\Tools\App.exe added, c:\tools\APP.EXE yields
// App.exe. A directory counts as not found.
std::string FakePlatform::FindFile(const std::string& path) {
    const auto found = files_.find(Resolve(path).path);
    return found == files_.end() ? std::string() : LastComponent(found->second.storedPath);
}

PathKind FakePlatform::KindOfPath(const std::string& path) {
    // Resolve would turn an empty path into the current directory, and the answer could be Folder.
    if (path.empty()) {
        return PathKind::Missing;
    }
    const Resolved resolved = Resolve(path);
    if (files_.contains(resolved.path)) {
        return PathKind::File;
    }
    return directories_.contains(resolved.path) ? PathKind::Folder : PathKind::Missing;
}

void FakePlatform::ChangeDrive(const std::string& drive) {
    RecordChange(DirectoryChange::Kind::Drive, drive);
    // Only the first letter counts, and an empty text becomes NUL. The check below throws before
    // currentDrive is set, so a failed change leaves the drive as it was.
    const char letter = drive.empty() ? '\0' : UpperCase(drive[0]);
    if (!drives_.contains(letter)) {
        throw Failure("Device unavailable: there is no drive " + drive + ":");
    }
    currentDrive = letter;
}

// Sets the current directory of the path's own drive and leaves currentDrive alone: after D:\X
// with C current, CurrentDirectory still answers for C.
void FakePlatform::ChangeDirectory(const std::string& path) {
    RecordChange(DirectoryChange::Kind::Directory, path);
    // A plain full path is its own resolved form but for a final backslash and the drive
    // letter's case: a press asks for one every time, so no copy is made to look it up.
    if (IsPlainFullPath(path)) {
        std::string_view plain = path;
        if (plain.size() > 3 && plain.back() == '\\') {
            plain.remove_suffix(1);
        }
        const auto found = directories_.find(plain);
        if (found == directories_.end() && !HoldsDirectory(plain)) {
            throw Failure("Path not found: " + path);
        }
        // operator[] makes the drive's entry, so it waits until the directory is known to exist; a
        // failed change must leave driveDirectories_ as it was.
        std::string& current = driveDirectories_[UpperCase(path[0])];
        // An added directory is taken in its stored case; one known through HoldsDirectory has no
        // stored form, so the asked text serves, with its drive letter in capitals as Resolve
        // gives it.
        if (found != directories_.end()) {
            current = found->second;
        } else {
            current.assign(plain);
            current[0] = UpperCase(current[0]);
        }
        return;
    }
    const Resolved resolved = Resolve(path);
    const auto found = directories_.find(resolved.path);
    if (!path.empty() && found != directories_.end()) {
        driveDirectories_[resolved.drive] = found->second;
    } else if (!path.empty() && HoldsDirectory(resolved.path)) {
        driveDirectories_[resolved.drive] = resolved.path;
    } else {
        throw Failure("Path not found: " + path);
    }
}

bool FakePlatform::HoldsDirectory(std::string_view) const {
    return false;
}

std::string FakePlatform::CurrentDirectory() {
    const auto found = driveDirectories_.find(currentDrive);
    return found == driveDirectories_.end() ? std::string(1, currentDrive) + ":\\" : found->second;
}

std::string FakePlatform::ReadTextFile(const std::string& path) {
    const std::string key = UpperCase(Resolve(path).path);
    const auto found = files_.find(std::string_view(key));
    if (found == files_.end() || unreadable_.contains(key)) {
        throw Failure("Cannot read the file " + path + ".");
    }
    return found->second.content;
}

// The declaration promises no return, so ProgramEnded carries control out of the logic; the event
// and the flag are set first because nothing after the throw runs.
void FakePlatform::EndProgram() {
    events.emplace_back(ProgramEnd{});
    ended = true;
    throw ProgramEnded{};
}

void FakePlatform::MessageBox(const std::string& text, int style,
                              const std::optional<std::string>& title) {
    events.emplace_back(RecordedMessageBox{ShownText(text), style, title});
}

void FakePlatform::ReportFailure(const std::string& text) {
    events.emplace_back(FailureReported{text});
}

void FakePlatform::SetWindowOnTop(bool onTop) {
    events.emplace_back(OnTopSet{onTop});
    window.onTop = onTop;
}

void FakePlatform::BringWindowForward() {
    events.emplace_back(BroughtForward{});
    window.minimised = false;
    window.inFront = true;
    ++window.broughtForward;
}

void FakePlatform::SendWindowBack() {
    events.emplace_back(SentBack{});
    window.minimised = true;
    window.inFront = false;
}

void FakePlatform::SetWindowFontSize(float points) {
    // A font's height is a whole number of pixels: the size realised is the nearest one.
    const double pixelsPerPoint = 1440.0 / twipsPerPixelY / 72.0;
    // At 15 twips to the pixel a point is 96 / 72 = 1.333 pixels: 8 points ask for 10.67 pixels,
    // get 11, and read back as 8.25 points.
    window.fontSize = static_cast<float>(std::nearbyint(points * pixelsPerPoint) / pixelsPerPoint);
}

void FakePlatform::CreateButton(int index) {
    buttons.Create(index);
    events.emplace_back(ButtonMade{index});
}

void FakePlatform::UnloadButton(int index) {
    buttons.Unload(index);
    events.emplace_back(ButtonUnloaded{index});
}

void FakePlatform::SetButtonCaption(int index, const std::string& caption) {
    buttons.At(index).caption = ShownText(caption);
}

void FakePlatform::SetButtonVisible(int index, bool visible) {
    buttons.SetVisible(index, visible);
}

void FakePlatform::SetButtonEnabled(int index, bool enabled) {
    buttons.SetEnabled(index, enabled);
}

void FakePlatform::SetButtonFocus(int index) {
    buttons.Focus(index);
}

void FakePlatform::SetButtonProgram(int index, const std::string& commandLine, ButtonIcon icon) {
    FakeButton& button = buttons.At(index);
    button.program = commandLine;
    button.icon = icon;
}

void FakePlatform::SetButtonFontName(int index, const std::string& name) {
    buttons.At(index).fontName = name;
}

void FakePlatform::PageShown(std::int16_t page) {
    events.emplace_back(PageShownEvent{page});
}

// Starts with no lines and hidden, while loads counts on. ShowAbout and PrintOnAbout throw without
// this call first; a second load needs UnloadAbout in between.
void FakePlatform::LoadAbout() {
    if (about.loaded) {
        throw AboutLoadedAlready();
    }
    events.emplace_back(AboutEvent{AboutEvent::Kind::Loaded});
    about = {true, false, {}, about.loads + 1};
}

void FakePlatform::ShowAbout() {
    if (!about.loaded) {
        throw AboutNotLoaded();
    }
    events.emplace_back(AboutEvent{AboutEvent::Kind::Shown});
    about.visible = true;
}

void FakePlatform::PrintOnAbout(const std::string& line) {
    if (!about.loaded) {
        throw AboutNotLoaded();
    }
    about.lines.push_back(ShownText(line));
}

std::optional<std::string> FakePlatform::UserSetting(const std::string& key,
                                                     const std::string& name) {
    const auto found = userSettings.find({key, name});
    if (found == userSettings.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool FakePlatform::StoreUserSetting(const std::string& key, const std::string& name,
                                    const std::string& text) {
    userSettings.insert_or_assign({key, name}, text);
    events.emplace_back(std::in_place_type<UserSettingStored>, UserSettingStored{key, name, text});
    return true;
}

void FakePlatform::WatchFile(const std::string& path) {
    events.emplace_back(FileWatched{path});
    watchedFile = path;
}

std::optional<ButtonCommand>
FakePlatform::ChooseButtonCommand(int index, const std::vector<ButtonCommand>& offered) {
    buttons.At(index);
    events.emplace_back(ButtonMenuShown{index, offered});
    // A scripted choice that was not offered throws, so that a wrongly set up test stops here and
    // the logic never receives it; no choice passes as a menu left.
    if (buttonMenuChoice &&
        std::find(offered.begin(), offered.end(), *buttonMenuChoice) == offered.end()) {
        throw Failure("the fake's menu offers no such command");
    }
    return buttonMenuChoice;
}

// The path is folded to capitals but not resolved, so it has to arrive in full. The claim itself
// is not entered in the set: claiming twice gives the same answer.
bool FakePlatform::ClaimDatabase(const std::string& path) {
    const bool claimed = !databasesShownElsewhere.contains(UpperCase(path));
    events.emplace_back(DatabaseClaimed{path, claimed});
    return claimed;
}

// RegisterSummonKey does not consult vontaroKeys, so a combination held by another Vontaro has to
// be in takenKeys too if it is to be refused.
bool FakePlatform::SummonKeyHeldByVontaro(const KeyCombination& key) {
    return std::find(vontaroKeys.begin(), vontaroKeys.end(), key) != vontaroKeys.end();
}

bool FakePlatform::CopyToClipboard(const std::string& text) {
    // A refused copy leaves no event, unlike a refused claim or summon key.
    if (clipboardBusy) {
        return false;
    }
    events.emplace_back(CopiedToClipboard{text});
    return true;
}

bool FakePlatform::RegisterSummonKey(const std::optional<KeyCombination>& key) {
    const bool taken =
        key && std::find(takenKeys.begin(), takenKeys.end(), *key) != takenKeys.end();
    events.emplace_back(SummonKeyRegistered{key, !taken});
    // A refusal also drops the key held before. Asking for none is never refused and clears it.
    summonKey = taken ? std::nullopt : key;
    return !taken;
}

void FakePlatform::UnloadAbout() {
    events.emplace_back(AboutEvent{AboutEvent::Kind::Unloaded});
    about = {false, false, {}, about.loads};
}

} // namespace vontaro
