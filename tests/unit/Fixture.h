#pragma once

#include "app/RecordedRun.h"
#include "platform/fake/FakePlatform.h"

#include <string>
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
    std::vector<StartEvent> starts;
    for (const FakeEvent& event : platform.events) {
        if (const auto* start = std::get_if<StartEvent>(&event)) {
            starts.push_back(*start);
        }
    }
    return starts;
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
