#pragma once

#include "check/RecordedRun.h"
#include "fake/FakePlatform.h"

#include <ostream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace vontaro::test {

// One run of the program on the fake platform: a Windows directory C:\WINDOWS, a program
// directory C:\APPS\ named by the locator file, and whatever database a test installs.
struct ProgramRun : RecordedRun<> {
    void Locator(const std::string& content, const std::string& name = "Vontaro.ini") {
        InstallLocator(content, name);
    }
    void Database(const std::string& content, const std::string& name = "Vontaro.cfg") {
        InstallDatabase("C:\\APPS\\", name, content);
    }
    // The start-up up to and including LoadDatabase, without the panel.
    void LoadDatabase() { form.ReadFiles(); }
};

// The programs that the logic started, in their order.
inline std::vector<StartEvent> Starts(const FakePlatform& platform) {
    return EventsOf<StartEvent>(platform.events);
}
// The message boxes shown, in their order.
inline std::vector<RecordedMessageBox> MessageBoxes(const FakePlatform& platform) {
    return EventsOf<RecordedMessageBox>(platform.events);
}
// The texts of the error reports shown without ending the program.
inline std::vector<std::string> FailureReports(const FakePlatform& platform) {
    std::vector<std::string> texts;
    for (const FailureReported& report : EventsOf<FailureReported>(platform.events)) {
        texts.push_back(report.text);
    }
    return texts;
}

// The events that tests expect most, written short.
inline FakeEvent Drive(const std::string& drive) {
    return DirectoryChange{DirectoryChange::Kind::Drive, drive};
}
inline FakeEvent Directory(const std::string& path) {
    return DirectoryChange{DirectoryChange::Kind::Directory, path};
}
// A start in the usual show mode.
inline FakeEvent Start(const std::string& program, const std::string& commandLine,
                       const std::string& directory) {
    return StartEvent{program, commandLine, kShowNormal, directory};
}
// The catch-all's plain box, and a warning.
inline FakeEvent Box(const std::string& text) {
    return RecordedMessageBox{text, kMessageBoxOk, std::nullopt};
}
inline FakeEvent Warning(const std::string& text) {
    return RecordedMessageBox{text, kMessageBoxExclamation, "Warning!"};
}

// A database head for a grid of vertical x horizontal buttons per page, 100 x 25 pixel
// buttons 8 pixels apart, followed by the entries.
inline std::string Grid(int vertical, int horizontal, int pages, const std::string& entries) {
    return "[WINDOWPOSX],10\r\n[WINDOWPOSY],20\r\n[BUTTONVERTICAL]," + std::to_string(vertical) +
           "\r\n[BUTTONHORIZONTAL]," + std::to_string(horizontal) + "\r\n[NUMBEROFPAGE]," +
           std::to_string(pages) +
           "\r\n[BUTTONWIDTH],100\r\n[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n[BUTTONPOSY],8\r\n"
           "[FONT],Arial\r\n" +
           entries;
}

// Entries "Button 1" to "Button count", all with the same tag and the command C:\X.EXE.
inline std::string Buttons(int count, const std::string& tag = "[B]") {
    std::string entries;
    for (int e = 1; e <= count; ++e) {
        entries += tag + "Button " + std::to_string(e) + ",C:\\X.EXE\r\n";
    }
    return entries;
}

inline constexpr char kInvalidPathWarning[] = "Error Invalid Path!\r\n\r\nVerify the Vontaro.ini !";
inline constexpr char kMissingDatabaseWarning[] =
    "Missing Vontaro.cfg !\r\n\r\nVerify the Vontaro.ini !";
inline constexpr char kBeyondScreenWarning[] =
    "Your Windows is beyond the current screen Size!\r\n\r\nSetting a Default Coordinate of 0.";

} // namespace vontaro::test

namespace vontaro {

template <typename T, typename Variant>
struct IsAlternative;
template <typename T, typename... Alternatives>
struct IsAlternative<T, std::variant<Alternatives...>>
    : std::disjunction<std::is_same<T, Alternatives>...> {};

// An event as a failed expectation shows it.
template <typename Event>
requires IsAlternative<Event, FakeEvent>::value void PrintTo(const Event& e, std::ostream* out) {
    if constexpr (std::is_same_v<Event, DirectoryChange>) {
        *out << (e.kind == DirectoryChange::Kind::Drive ? "drive " : "directory ") << e.path;
    } else if constexpr (std::is_same_v<Event, StartEvent>) {
        *out << "start " << e.program << " as " << e.commandLine << " show " << e.showMode << " in "
             << e.directory;
    } else if constexpr (std::is_same_v<Event, RecordedMessageBox>) {
        *out << "box " << e.style << " " << e.title.value_or("(no title)") << ": " << e.text;
    } else if constexpr (std::is_same_v<Event, FailureReported>) {
        *out << "error report: " << e.text;
    } else if constexpr (std::is_same_v<Event, ShellOpened>) {
        *out << e.verb << " " << e.file << " with " << e.parameters << " in " << e.directory;
    } else if constexpr (std::is_same_v<Event, PageShownEvent>) {
        *out << "page " << e.page;
    } else if constexpr (std::is_same_v<Event, ButtonMade> ||
                         std::is_same_v<Event, ButtonUnloaded>) {
        *out << (std::is_same_v<Event, ButtonMade> ? "button made " : "button unloaded ")
             << e.index;
    } else if constexpr (std::is_same_v<Event, FileWatched>) {
        *out << "watch " << e.path;
    } else if constexpr (std::is_same_v<Event, OnTopSet>) {
        *out << "on top " << e.onTop;
    } else if constexpr (std::is_same_v<Event, SummonKeyRegistered>) {
        *out << "summon key " << (e.key ? e.key->Name() : "none")
             << (e.registered ? "" : " (taken)");
    } else if constexpr (std::is_same_v<Event, AboutEvent>) {
        *out << "About " << static_cast<int>(e.kind);
    } else if constexpr (std::is_same_v<Event, ButtonMenuShown>) {
        *out << "menu of button " << e.index << " offering";
        for (const ButtonCommand command : e.offered) {
            *out << " " << static_cast<int>(command);
        }
    } else if constexpr (std::is_same_v<Event, DatabaseClaimed>) {
        *out << (e.claimed ? "claimed " : "shown elsewhere: ") << e.path;
    } else if constexpr (std::is_same_v<Event, SentBack>) {
        *out << "sent back";
    } else if constexpr (std::is_same_v<Event, DatabaseReleased>) {
        *out << "database released";
    } else if constexpr (std::is_same_v<Event, CopiedToClipboard>) {
        *out << "copied " << e.text;
    } else if constexpr (std::is_same_v<Event, ProgramEnd>) {
        *out << "end";
    } else if constexpr (std::is_same_v<Event, UserSettingStored>) {
        *out << "user setting " << e.key << "\\" << e.name << " = " << e.text;
    } else {
        static_assert(std::is_same_v<Event, BroughtForward>);
        *out << "brought forward";
    }
}

} // namespace vontaro
