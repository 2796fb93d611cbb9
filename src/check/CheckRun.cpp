#include "check/CheckRun.h"

#include <cstdint>
#include <variant>

namespace vontaro::check {
namespace {

// The checker's screen is a 96-DPI one, where a pixel is 15 twips.
constexpr double kTwipsPerPixel = 15;

} // namespace

CheckRun::State::State(const CheckInput& input) : platform(input.drives) {
    platform.keepCalls = false;
    platform.AddDirectory(platform.windowsDirectory);
    platform.AddFile(platform.windowsDirectory + "\\Vontaro.ini",
                     "[Path]\r\n\"" + input.programPath + "\"\r\n");
    platform.AddFile(input.programPath + input.fileName, input.bytes);
    platform.commandArguments = input.fileName == "Vontaro.cfg" ? "" : input.fileName;
    platform.screenWidthTwips = input.screenWidth * kTwipsPerPixel;
    platform.screenHeightTwips = input.screenHeight * kTwipsPerPixel;
    platform.twipsPerPixelX = kTwipsPerPixel;
    platform.twipsPerPixelY = kTwipsPerPixel;
    form.ObserveLoad(record);
    try {
        form.Load();
    } catch (const Failure& f) {
        failure = f;
    } catch (const ProgramEnded&) {
        ended = true;
    }
    loaded = platform.CurrentEnvironment();
}

CheckRun::CheckRun(const CheckInput& input)
    : input_(input), state_(std::make_unique<State>(input)) {}

bool CheckRun::ShowPage(int page) {
    try {
        state_->form.ButtonPanel().JumpPage(static_cast<std::int16_t>(page));
    } catch (const Failure&) {
        return false;
    }
    page_ = page;
    return true;
}

PressOutcome CheckRun::Press(int index) {
    State& s = *state_;
    PressOutcome press;
    s.platform.messageBoxes.clear();
    s.platform.events.clear();
    try {
        s.form.PressButton(static_cast<std::int16_t>(index));
    } catch (const Failure& f) {
        press.failure = f;
    } catch (const ProgramEnded&) {
        press.ended = true;
    }
    // The events are cleared below: their texts can be taken.
    for (FakeEvent& event : s.platform.events) {
        if (auto* change = std::get_if<DirectoryChange>(&event)) {
            if (change->kind == DirectoryChange::Kind::Directory && !press.launch) {
                press.directory = std::move(change->path);
            }
        } else if (auto* start = std::get_if<StartEvent>(&event)) {
            if (!press.launch) {
                press.launch = std::move(start->commandLine);
            }
        } else if (std::holds_alternative<PageShownEvent>(event)) {
            press.pageShown = true;
        }
    }
    press.pageAfter = s.form.ButtonPanel().State().CurrentPage;
    press.quiet = s.platform.events.empty() && !press.failure && !press.ended;

    // Back to the state of the start-up: the process's drives, the page shown. A press that
    // failed while showing a page past the table leaves buttons that the page cannot hide, and
    // only a fresh start-up puts that right.
    const bool moved = press.pageShown || press.pageAfter != page_;
    s.platform.messageBoxes.clear();
    s.platform.events.clear();
    s.platform.ended = false;
    s.platform.RestoreEnvironment(s.loaded);
    if (moved && !ShowPage(page_)) {
        const int page = page_;
        state_ = std::make_unique<State>(input_);
        ShowPage(page);
    }
    return press;
}

} // namespace vontaro::check
