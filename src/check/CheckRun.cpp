#include "check/CheckRun.h"

#include "database/Database.h"

#include <utility>
#include <variant>

namespace vontaro::check {

CheckRun::Loaded::Loaded(const CheckInput& input) : run(input.drives) {
    CheckPlatform& platform = run.platform;
    run.InstallDatabase(input.programPath, input.fileName, input.bytes);
    platform.commandArguments = input.fileName == "Vontaro.cfg" ? "" : input.fileName;
    platform.screenWidthTwips = input.screenWidth * kTwipsPerPixel;
    platform.screenHeightTwips = input.screenHeight * kTwipsPerPixel;
    platform.twipsPerPixelX = kTwipsPerPixel;
    platform.twipsPerPixelY = kTwipsPerPixel;
    run.form.ObserveLoad(record);
    try {
        ended = run.Load();
    } catch (const Failure& f) {
        failure = f;
    }
    environment = platform.CurrentEnvironment();
}

CheckRun::CheckRun(const CheckInput& input)
    : input_(input), loaded_(std::make_unique<Loaded>(input)) {}

PageWalk CheckRun::ShownPage() const {
    return loaded_->run.form.ButtonPanel().ShownPage(ButtonTable::kEntries);
}

void CheckRun::ShowPage(std::int16_t page) {
    loaded_->run.form.ButtonPanel().JumpPage(page);
    page_ = page;
}

PressResult CheckRun::Press(std::int16_t index) {
    CheckPlatform& platform = loaded_->run.platform;
    platform.events.clear();
    PressResult press;
    try {
        loaded_->run.form.PressButton(index);
    } catch (const Failure& f) {
        press.failure = f;
    } catch (const ProgramEnded&) {
        press.ended = true;
    }
    // The events are cleared below: their texts can be taken.
    for (FakeEvent& event : platform.events) {
        if (auto* change = std::get_if<DirectoryChange>(&event)) {
            if (change->kind == DirectoryChange::Kind::Directory && !press.launch) {
                press.directory = std::move(change->path);
            }
        } else if (auto* start = std::get_if<StartEvent>(&event)) {
            if (!press.launch) {
                press.launch = std::move(start->commandLine);
                press.program = std::move(start->program);
            }
        } else if (std::holds_alternative<PageShownEvent>(event)) {
            press.pageShown = true;
        }
    }
    press.pageAfter = Page().CurrentPage;
    press.quiet = platform.events.empty() && !press.failure && !press.ended;

    // Back to the state of the start-up: the process's drives, the page shown. A press that
    // failed while showing a page past the table leaves buttons that no page can hide, and
    // only a fresh start-up puts that right.
    platform.events.clear();
    platform.ended = false;
    platform.RestoreEnvironment(loaded_->environment);
    if (press.pageShown || press.pageAfter != page_) {
        try {
            ShowPage(page_);
        } catch (const Failure&) {
            loaded_ = std::make_unique<Loaded>(input_);
            ShowPage(page_);
        }
    }
    return press;
}

} // namespace vontaro::check
