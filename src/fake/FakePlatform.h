#pragma once

#include "fake/Latin1.h"
#include "panel/ButtonArrayModel.h"
#include "platform/AboutForm.h"
#include "platform/Desktop.h"
#include "platform/FormDesign.h"
#include "platform/FormWindow.h"
#include "platform/Screen.h"
#include "platform/System.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vontaro {

// What the logic did, as events in their order, for the checker and the tests to read.
struct RecordedMessageBox {
    std::string text; // as the box shows it (Substitute.h)
    int style = 0;
    std::optional<std::string> title;
    bool operator==(const RecordedMessageBox&) const = default;
};
// The error report's box of a failure that the program survives.
struct FailureReported {
    std::string text;
    bool operator==(const FailureReported&) const = default;
};
struct StartEvent {
    std::string program; // the file Windows is given to start
    std::string commandLine;
    int showMode = 0;
    std::string directory; // the current directory it started in
    bool operator==(const StartEvent&) const = default;
};
// A file handed to the shell's verb.
struct ShellOpened {
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory; // the current directory it was handed over in
    bool operator==(const ShellOpened&) const = default;
};
struct DirectoryChange {
    enum class Kind { Drive, Directory };
    Kind kind = Kind::Directory;
    std::string path; // as asked, whether or not it exists
    bool operator==(const DirectoryChange&) const = default;
};
struct ProgramEnd {
    bool operator==(const ProgramEnd&) const = default;
};
// An element of the button array made or unloaded; the template is never either.
struct ButtonMade {
    int index = 0;
    bool operator==(const ButtonMade&) const = default;
};
struct ButtonUnloaded {
    int index = 0;
    bool operator==(const ButtonUnloaded&) const = default;
};
struct PageShownEvent {
    int page = 0;
    bool operator==(const PageShownEvent&) const = default;
};
struct AboutEvent {
    enum class Kind { Loaded, Shown, Unloaded };
    Kind kind = Kind::Loaded;
    bool operator==(const AboutEvent&) const = default;
};
struct OnTopSet {
    bool onTop = false;
    bool operator==(const OnTopSet&) const = default;
};
struct BroughtForward {
    bool operator==(const BroughtForward&) const = default;
};
struct SentBack {
    bool operator==(const SentBack&) const = default;
};
// The claim on a database's panel: taken, or not since another Vontaro shows it (and was
// brought forward); released for a restart.
struct DatabaseClaimed {
    std::string path;
    bool claimed = true;
    bool operator==(const DatabaseClaimed&) const = default;
};
struct DatabaseReleased {
    bool operator==(const DatabaseReleased&) const = default;
};
// A button's own menu shown, with what it offered.
struct ButtonMenuShown {
    int index = 0;
    std::vector<ButtonCommand> offered;
    bool operator==(const ButtonMenuShown&) const = default;
};
struct CopiedToClipboard {
    std::string text;
    bool operator==(const CopiedToClipboard&) const = default;
};
// The file watched from now on; empty: none.
struct FileWatched {
    std::string path;
    bool operator==(const FileWatched&) const = default;
};
// The summon key asked for (nullopt: none), and whether it was registered.
struct SummonKeyRegistered {
    std::optional<KeyCombination> key;
    bool registered = false;
    bool operator==(const SummonKeyRegistered&) const = default;
};
// A user's setting stored, as Windows keeps it between runs.
struct UserSettingStored {
    std::string key;
    std::string name;
    std::string text;
    bool operator==(const UserSettingStored&) const = default;
};
using FakeEvent =
    std::variant<RecordedMessageBox, FailureReported, StartEvent, ShellOpened, DirectoryChange,
                 ProgramEnd, ButtonMade, ButtonUnloaded, PageShownEvent, AboutEvent, OnTopSet,
                 BroughtForward, FileWatched, SummonKeyRegistered, UserSettingStored,
                 ButtonMenuShown, CopiedToClipboard, DatabaseClaimed, DatabaseReleased, SentBack>;

// The events of one kind, in their order.
template <typename Event>
std::vector<Event> EventsOf(const std::vector<FakeEvent>& events) {
    std::vector<Event> found;
    for (const FakeEvent& event : events) {
        if (const auto* e = std::get_if<Event>(&event)) {
            found.push_back(*e);
        }
    }
    return found;
}

// An element of the button array as the fake keeps it.
using FakeButton = ButtonElement;

struct FakeWindow {
    float left = design::kMainLeft;
    float top = design::kMainTop;
    float width = design::kMainWidth;
    float height = design::kMainHeight;
    std::uint32_t backColor = design::kMainBackColor;
    float fontSize = design::kFontPoints;
    bool onTop = false;
    bool minimised = false;
    int broughtForward = 0;
    // The window in front, the keyboard's.
    bool inFront = false;
};

struct FakeAboutWindow {
    bool loaded = false;
    bool visible = false;
    std::vector<std::string> lines; // printed since it was loaded
    int loads = 0;
};

// A platform without windows: in-memory drives, directories and files, a scripted screen and
// environment, and a record of what the logic did. File names keep the case they were added
// with; lookups ignore case, as on Windows, and report the stored name.
// It plays every role of the platform.
class FakePlatform : public System,
                     public Screen,
                     public FormWindow,
                     public AboutForm,
                     public Desktop {
public:
    FakePlatform();

    // The scripted environment.
    std::string windowsDirectory = "C:\\WINDOWS";
    // The user's application-data directory; empty: Windows tells none.
    std::string applicationDataDirectory;
    std::uint32_t platformId = 2; // 0: the version cannot be told
    std::string commandArguments;
    // Command lines that WinExec cannot start; it still records them.
    std::set<std::string> failingStarts;
    // The process code page: UTF-8, as Vontaro's manifest asks for it, or where Windows ignores
    // the manifest the legacy code page, which is Latin-1 here.
    bool utf8CodePage = true;
    // How the shell answers for the files handed to it; it opens every other. Each is still
    // recorded.
    std::map<std::string, ShellAnswer> shellAnswers;
    double screenWidthTwips = 9600;
    double screenHeightTwips = 7200;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    // The monitors' work areas: none, as where Windows cannot tell them, unless scripted.
    std::vector<ScreenRect> workAreas;
    double titleBarHeightTwips = 330;
    // The user's settings by key and name, as Windows would keep them between runs.
    std::map<std::pair<std::string, std::string>, std::string> userSettings;
    // Combinations that another program holds.
    std::vector<KeyCombination> takenKeys;
    // The combinations of takenKeys that another Vontaro holds.
    std::vector<KeyCombination> vontaroKeys;
    // The databases that another Vontaro shows, by their full paths in capitals.
    std::set<std::string> databasesShownElsewhere;
    // What the user chooses from a button's own menu; nothing: the menu is left.
    std::optional<ButtonCommand> buttonMenuChoice;
    // Another program keeps the clipboard open.
    bool clipboardBusy = false;

    // Adds a directory and its parents (and its drive); paths are full, such as C:\TOOLS.
    void AddDirectory(const std::string& path);
    void AddFile(const std::string& path, std::string content);
    void RemoveDirectory(const std::string& path);
    void RemoveFile(const std::string& path);
    void MakeUnreadable(const std::string& path);

    // Everything the logic did, in its order: the only record of the happenings.
    std::vector<FakeEvent> events;
    // The state the logic left: the desktop's services, the end, the windows.
    std::string watchedFile;
    std::optional<KeyCombination> summonKey;
    bool ended = false;
    FakeWindow window;
    FakeAboutWindow about;
    // The button array, and which element has the keyboard focus.
    ButtonArrayModel buttons;
    char currentDrive = 'C';

    const FakeButton& Button(int index) const;
    // Element index, or nothing when it was not made.
    const FakeButton* FindButton(int index) const;

    // The current drive and each drive's current directory: the process state that a press
    // changes, kept so that it can be put back.
    struct Environment {
        char drive = 'C';
        std::map<char, std::string> directories;
    };
    Environment CurrentEnvironment() const { return {currentDrive, driveDirectories_}; }
    void RestoreEnvironment(const Environment& environment);

    std::string WindowsDirectory() override { return windowsDirectory; }
    std::string UserApplicationDataDirectory() override { return applicationDataDirectory; }
    std::uint32_t WindowsPlatformId() override { return platformId; }
    bool WinExec(const std::string& program, const std::string& commandLine, int showMode) override;
    ShellAnswer OpenThroughShell(const std::string& verb, const std::string& file,
                                 const std::string& parameters) override;
    std::string CommandArguments() override { return commandArguments; }
    std::string FindFile(const std::string& path) override;
    void ChangeDrive(const std::string& drive) override;
    void ChangeDirectory(const std::string& path) override;
    std::string CurrentDirectory() override;
    PathKind KindOfPath(const std::string& path) override;
    std::string ReadTextFile(const std::string& path) override;
    std::string TextFromUtf8(const std::string& utf8) override {
        return utf8CodePage ? utf8 : Latin1FromUtf8(utf8);
    }
    std::string TextFromLegacyCodePage(const std::string& bytes) override {
        return utf8CodePage ? Utf8FromLatin1(bytes) : bytes;
    }
    [[noreturn]] void EndProgram() override;
    std::optional<std::string> UserSetting(const std::string& key,
                                           const std::string& name) override;
    bool StoreUserSetting(const std::string& key, const std::string& name,
                          const std::string& text) override;
    void MessageBox(const std::string& text, int style,
                    const std::optional<std::string>& title) override;
    void ReportFailure(const std::string& text) override;
    double ScreenWidthTwips() override { return screenWidthTwips; }
    double ScreenHeightTwips() override { return screenHeightTwips; }
    double TwipsPerPixelX() override { return twipsPerPixelX; }
    double TwipsPerPixelY() override { return twipsPerPixelY; }
    std::vector<ScreenRect> WorkAreas() override { return workAreas; }
    double TitleBarHeightTwips() override { return titleBarHeightTwips; }
    void SetWindowLeft(float twips) override { window.left = twips; }
    void SetWindowTop(float twips) override { window.top = twips; }
    void SetWindowWidth(float twips) override { window.width = twips; }
    void SetWindowHeight(float twips) override { window.height = twips; }
    void SetWindowBackColor(std::uint32_t rgb) override { window.backColor = rgb; }
    void SetWindowFontSize(float points) override;
    float WindowFontSize() override { return window.fontSize; }
    void SetWindowOnTop(bool onTop) override;
    void BringWindowForward() override;
    bool WindowIsInFront() override { return window.inFront; }
    void SendWindowBack() override;
    void CreateButton(int index) override;
    void UnloadButton(int index) override;
    void SetButtonLeft(int index, float twips) override { buttons.At(index).left = twips; }
    void SetButtonTop(int index, float twips) override { buttons.At(index).top = twips; }
    void SetButtonWidth(int index, float twips) override { buttons.At(index).width = twips; }
    void SetButtonHeight(int index, float twips) override { buttons.At(index).height = twips; }
    void SetButtonCaption(int index, const std::string& caption) override;
    void SetButtonVisible(int index, bool visible) override;
    void SetButtonEnabled(int index, bool enabled) override;
    void SetButtonFontName(int index, const std::string& name) override;
    void SetButtonFontSize(int index, float points) override {
        buttons.At(index).fontSize = points;
    }
    void SetButtonFocus(int index) override;
    void SetButtonProgram(int index, const std::string& commandLine, ButtonIcon icon) override;
    std::optional<ButtonCommand>
    ChooseButtonCommand(int index, const std::vector<ButtonCommand>& offered) override;
    void PageShown(std::int16_t page) override;
    bool AboutLoaded() override { return about.loaded; }
    void LoadAbout() override;
    void ShowAbout() override;
    void PrintOnAbout(const std::string& line) override;
    void UnloadAbout() override;
    void WatchFile(const std::string& path) override;
    bool RegisterSummonKey(const std::optional<KeyCombination>& key) override;
    bool CopyToClipboard(const std::string& text) override;
    bool ClaimDatabase(const std::string& path) override;
    void ReleaseDatabase() override { events.emplace_back(DatabaseReleased{}); }
    bool SummonKeyHeldByVontaro(const KeyCombination& key) override;

protected:
    // Records a change of the current drive or directory, before it is tried.
    void RecordChange(DirectoryChange::Kind kind, const std::string& path);
    // Whether a directory that was never added exists all the same: none does here. A platform
    // that knows of more directories than it holds answers for them; path is full and resolved,
    // such as C:\A\B.
    virtual bool HoldsDirectory(std::string_view path) const;

private:
    struct Resolved {
        char drive;
        std::string path; // "C:\A\B", or "C:\" at the root
    };
    Resolved Resolve(const std::string& path) const;

    std::set<char> drives_;
    // Paths compare as Windows compares them, without regard to case.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const;
    };
    struct PathEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, std::string, PathHash, PathEqual> directories_; // -> stored
    struct File {
        std::string storedPath;
        std::string content;
    };
    std::unordered_map<std::string, File, PathHash, PathEqual> files_;
    std::set<std::string> unreadable_;
    std::map<char, std::string> driveDirectories_;
};

} // namespace vontaro
