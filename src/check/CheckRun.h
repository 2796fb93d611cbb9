#pragma once

#include "app/FrmVontaro.h"
#include "check/CheckPlatform.h"
#include "check/Checker.h"
#include "database/Database.h"
#include "database/DatabaseRecord.h"
#include "platform/Failure.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vontaro::check {

// What one press did, as the recording platform saw it.
struct PressOutcome {
    std::optional<Failure> failure;
    bool ended = false;
    std::optional<std::string> launch; // the command line started first
    std::string directory;             // made current for the launch, or the one a failure tried
    int pageAfter = 1;
    bool pageShown = false; // a page was shown, the one shown before included
    bool quiet = false;     // nothing at all happened
};

// One run of Vontaro on the recording platform, installed as the checker sees the database: a
// locator file naming its directory, and the file there under its name. The start-up runs
// once; pages are shown and buttons pressed on that one run, which is put back as the start-up
// left it after every press, so that each press is tried as the first one after the start.
class CheckRun {
public:
    explicit CheckRun(const CheckInput& input);

    bool Started() const { return !state_->failure && !state_->ended; }
    // How the start-up failed: its failure, or none when the program ended instead.
    const std::optional<Failure>& StartUpFailure() const { return state_->failure; }

    const CheckPlatform& Platform() const { return state_->platform; }
    const FrmVontaro& Form() const { return state_->form; }
    const DatabaseRecord& Record() const { return state_->record; }

    // Shows page as a page button would; false when it cannot be shown, because its buttons
    // reach past the table's last entry.
    bool ShowPage(int page);
    // Presses button index of the page shown, then puts the run back as it was.
    PressOutcome Press(int index);

private:
    struct State {
        explicit State(const CheckInput& input);

        CheckPlatform platform;
        FrmVontaro form{platform};
        DatabaseRecord record;
        std::optional<Failure> failure;
        bool ended = false;
        FakePlatform::Environment loaded;
    };

    const CheckInput& input_;
    std::unique_ptr<State> state_;
    int page_ = 1;
};

} // namespace vontaro::check
