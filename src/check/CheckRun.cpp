#include "check/CheckRun.h"

#include <cstdint>

namespace vontaro::check {
namespace {

// The checker's screen is a 96-DPI one, where a pixel is 15 twips.
constexpr double kTwipsPerPixel = 15;
// A value that no page tag leaves in JumpTarget unless it names that page.
constexpr std::int16_t kNoJump = -32768;

} // namespace

CheckRun::State::State(const CheckInput& input) : platform(input.drives) {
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
    loaded = platform.CurrentEnvironment();
    loadedJumpTarget = form.JumpTarget;
}

CheckRun::CheckRun(const CheckInput& input)
    : input_(input), state_(std::make_unique<State>(input)) {}

bool CheckRun::ShowPage(int page) {
    try {
        state_->form.panel.JumpPage(static_cast<std::int16_t>(page));
    } catch (const Failure&) {
        return false;
    }
    page_ = page;
    return true;
}

PressOutcome CheckRun::Press(int index) {
    State& s = *state_;
    PressOutcome press;
    s.platform.calls.clear();
    s.platform.messageBoxes.clear();
    s.form.JumpTarget = kNoJump;
    press.pageBefore = s.form.panel.CurrentPage;
    try {
        s.form.PressButton(static_cast<std::int16_t>(index));
    } catch (const Failure& f) {
        press.failure = f;
    } catch (const ProgramEnded&) {
        press.ended = true;
    }
    for (const std::string& call : s.platform.calls) {
        if (call.starts_with("ChangeDirectory ") && press.launches.empty()) {
            press.directory = call.substr(16);
        } else if (call.starts_with("WinExec ")) {
            const std::size_t show = call.rfind(" show ");
            press.launches.push_back(call.substr(8, show - 8));
        }
    }
    press.pageAfter = s.form.panel.CurrentPage;
    if (s.form.JumpTarget != kNoJump) {
        press.jumpTarget = s.form.JumpTarget;
    }
    press.quiet = s.platform.calls.empty() && !press.failure && !press.ended &&
                  press.pageAfter == press.pageBefore && !press.jumpTarget;

    // Back to the state of the start-up: the process's drives, the page shown. A press that
    // failed while showing a page past the table leaves buttons that the page cannot hide, and
    // only a fresh start-up puts that right.
    s.platform.calls.clear();
    s.platform.messageBoxes.clear();
    s.platform.ended = false;
    s.platform.RestoreEnvironment(s.loaded);
    s.form.JumpTarget = s.loadedJumpTarget;
    if (press.pageAfter != press.pageBefore || press.jumpTarget) {
        const int page = page_;
        if (!ShowPage(page)) {
            state_ = std::make_unique<State>(input_);
            ShowPage(page);
        }
    }
    return press;
}

} // namespace vontaro::check
