#pragma once

#include "app/RecordedRun.h"
#include "check/CheckPlatform.h"
#include "check/Checker.h"
#include "database/DatabaseRecord.h"
#include "panel/PageWalk.h"
#include "platform/Failure.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vontaro::check {

// The checker's screen is a 96-DPI one, where a pixel is 15 twips.
inline constexpr double kTwipsPerPixel = 15;

// What one press did, as the recording platform saw it.
struct PressResult {
    std::optional<Failure> failure;
    bool ended = false;
    std::vector<std::string> launches;
    std::string directory; // made current for the launch, or the one a failure tried
    int pageAfter = 1;
    bool pageShown = false; // a page was shown, the one shown before included
    bool quiet = false;     // nothing at all happened
};

// One run of the program on the recording platform, installed as the checker sees the database:
// a locator file naming its directory, and the file there under its name. The checker reads
// what the run holds and shows, and drives it only by showing a page and pressing a button.
class CheckRun {
public:
    explicit CheckRun(const CheckInput& input);
    CheckRun(const CheckRun&) = delete;
    CheckRun& operator=(const CheckRun&) = delete;

    bool Started() const { return !failure_ && !ended_; }
    // How the start-up ended when it did not start: a failure or the end of the program.
    const std::optional<Failure>& StartUpFailure() const { return failure_; }
    bool EndedInStartUp() const { return ended_; }

    const FormState& State() const { return run_.form.State(); }
    const PanelState& Page() const { return run_.form.ButtonPanel().State(); }
    // The places of the page shown, as far as the button table reaches.
    PageWalk ShownPage() const;
    // Where pages 1 to `pages` show the entry, if they do.
    std::optional<PagePlace> PlaceOf(int entry, int pages) const {
        return run_.form.ButtonPanel().PlaceOf(entry, pages);
    }
    // The window, its buttons and what the program did, as the platform recorded them.
    const CheckPlatform& Recording() const { return run_.platform; }
    // What the loader made of each item of the database.
    const DatabaseRecord& Items() const { return record_; }

    // Shows page as a page button would; fails where the page reaches past the table.
    void ShowPage(std::int16_t page);
    // Presses button index, without the catch-all report, and tells what the press did.
    PressResult Press(std::int16_t index);

private:
    DatabaseRecord record_;
    RecordedRun<CheckPlatform> run_;
    std::optional<Failure> failure_;
    bool ended_ = false;
};

} // namespace vontaro::check
