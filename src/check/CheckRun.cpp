#include "check/CheckRun.h"

#include "database/Database.h"

#include <variant>

namespace vontaro::check {

CheckRun::CheckRun(const CheckInput& input) : run_(input.drives) {
    run_.InstallDatabase(input.programPath, input.fileName, input.bytes);
    CheckPlatform& platform = run_.platform;
    platform.commandArguments = input.fileName == "Vontaro.cfg" ? "" : input.fileName;
    platform.screenWidthTwips = input.screenWidth * kTwipsPerPixel;
    platform.screenHeightTwips = input.screenHeight * kTwipsPerPixel;
    platform.twipsPerPixelX = kTwipsPerPixel;
    platform.twipsPerPixelY = kTwipsPerPixel;
    run_.form.ObserveLoad(record_);
    try {
        ended_ = run_.Load();
    } catch (const Failure& f) {
        failure_ = f;
    }
}

PageWalk CheckRun::ShownPage() const {
    return run_.form.ButtonPanel().ShownPage(ButtonTable::kEntries);
}

void CheckRun::ShowPage(std::int16_t page) {
    run_.form.ButtonPanel().JumpPage(page);
}

PressResult CheckRun::Press(std::int16_t index) {
    CheckPlatform& platform = run_.platform;
    platform.calls.clear();
    platform.messageBoxes.clear();
    platform.events.clear();
    PressResult press;
    try {
        run_.form.PressButton(index);
    } catch (const Failure& f) {
        press.failure = f;
    } catch (const ProgramEnded&) {
        press.ended = true;
    }
    for (const FakeEvent& event : platform.events) {
        if (const auto* change = std::get_if<DirectoryChange>(&event)) {
            if (change->kind == DirectoryChange::Kind::Directory && press.launches.empty()) {
                press.directory = change->path;
            }
        } else if (const auto* start = std::get_if<StartEvent>(&event)) {
            press.launches.push_back(start->commandLine);
        } else if (std::holds_alternative<PageShownEvent>(event)) {
            press.pageShown = true;
        }
    }
    press.pageAfter = Page().CurrentPage;
    press.quiet = platform.events.empty() && !press.failure && !press.ended;
    return press;
}

} // namespace vontaro::check
