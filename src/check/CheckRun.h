#pragma once

#include "check/CheckPlatform.h"
#include "check/Checker.h"
#include "check/RecordedRun.h"
#include "database/DatabaseRecord.h"
#include "panel/PageWalk.h"
#include "platform/Failure.h"

#include <cstdint>
#include <memory>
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
    std::optional<std::string> launch; // the command line started
    std::string program;               // the file that it starts
    std::optional<std::string> opened; // the document, shortcut or folder handed to the shell
    std::string directory;             // made current for the launch, or the one a failure tried
    int pageAfter = 1;
    bool pageShown = false; // a page was shown, the one shown before included
    bool quiet = false;     // nothing at all happened
};

// A setting that ended the start-up, and that the checker took out to go on.
struct PassedFailure {
    Failure failure;
    std::string keyword;
};

// One run of the program on the recording platform, installed as the checker sees the database:
// a locator file naming its directory, and the file there under its name. The checker reads
// what the run holds and shows, and drives it only by showing a page and pressing a button.
// A setting that ends the start-up is kept as a passed failure and its keyword is blanked out
// of the text, which makes it an empty item that the loader ignores and leaves every other
// item where it was; the start-up then runs again, until it runs through or ends for another
// reason. After every press the run is put back as it was before the press (the process's
// drives and directories, the page shown), so that each press is tried as if it were the first
// since the page was shown.
class CheckRun {
public:
    explicit CheckRun(const CheckInput& input);
    CheckRun(const CheckRun&) = delete;
    CheckRun& operator=(const CheckRun&) = delete;

    bool Started() const { return !loaded_->failure && !loaded_->ended; }
    // The settings that ended the start-up before the last one, the first of them where
    // Vontaro itself stops.
    const std::vector<PassedFailure>& Passed() const { return passed_; }
    // What the reader noted of the file as stored: the blanked texts are read from UTF-8.
    const std::vector<RecordedIrregularity>& StoredIrregularities() const {
        return storedIrregularities_;
    }
    // How the start-up ended when it did not start: a failure or the end of the program.
    const std::optional<Failure>& StartUpFailure() const { return loaded_->failure; }
    bool EndedInStartUp() const { return loaded_->ended; }

    const FormState& State() const { return loaded_->run.form.State(); }
    const PanelState& Page() const { return loaded_->run.form.ButtonPanel().State(); }
    // The pages that a page button can show, as the panel counts them.
    int PageCount() const { return loaded_->run.form.ButtonPanel().PageCount(); }
    // The places of the page shown, as far as the button table reaches.
    PageWalk ShownPage() const;
    // Where pages 1 to `pages` show the entry, if they do.
    std::optional<PagePlace> PlaceOf(int entry, int pages) const {
        return loaded_->run.form.ButtonPanel().PlaceOf(entry, pages);
    }
    // The window, its buttons and what the program did, as the platform recorded them.
    const CheckPlatform& Recording() const { return loaded_->run.platform; }
    // The same, to ask what the drives hold.
    CheckPlatform& Recording() { return loaded_->run.platform; }
    // What the loader made of each item of the database.
    const DatabaseRecord& Items() const { return loaded_->record; }

    // Shows page as a page button would; fails where the page reaches past the table.
    void ShowPage(std::int16_t page);
    // Presses button index of the page shown, without the catch-all report, tells what the
    // press did and puts the run back. A press may start the run afresh: what was read of the
    // run before it is not to be held across it.
    PressResult Press(std::int16_t index);

private:
    struct Loaded {
        Loaded(const CheckInput& input, const std::string& bytes);

        DatabaseRecord record;
        RecordedRun<CheckPlatform> run;
        std::optional<Failure> failure;
        bool ended = false;
        FakePlatform::Environment environment; // as the start-up left it
    };

    // The text without the failed setting's keyword; nothing when the failure is no setting's.
    std::optional<std::string> WithoutFailedSetting(std::string& keyword) const;

    const CheckInput& input_;
    std::string bytes_; // what the run reads: the file, or its text with keywords blanked
    std::unique_ptr<Loaded> loaded_;
    std::vector<PassedFailure> passed_;
    std::vector<RecordedIrregularity> storedIrregularities_;
    std::int16_t page_ = 1;
};

} // namespace vontaro::check
