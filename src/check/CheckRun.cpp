/*
 * Starts the program on the recording platform, gets past settings that make it fail, and then
 * tries single presses. Each start-up lives in one Loaded object, which is replaced whole when the
 * text changes or a page cannot be restored. The constructor repeats the start-up with one more
 * keyword blanked each time. ShowPage sets the page that Press returns to, and Press turns the
 * platform's events into a result before it clears them and restores the environment saved after
 * loading.
 */
#include "check/CheckRun.h"

#include "database/Database.h"

#include <functional>
#include <utility>
#include <variant>

namespace vontaro::check {

namespace {

// A file of many broken settings is checked in as many start-ups: past this many, the rest
// waits for the next check.
constexpr std::size_t kMostPassedFailures = 64;

bool SamePlace(SourcePosition a, SourcePosition b) {
    return a.line == b.line && a.column == b.column;
}

} // namespace

// The database, the command line and the screen have to be in place before Load runs. A failure is
// kept instead of passed on, so the object exists even for a start-up that broke off. Sizes are
// turned from pixels into twips: a width of 1024 becomes 15360.
CheckRun::Loaded::Loaded(const CheckInput& input, const std::string& bytes)
    : run(input.drives, input.legacyText) {
    CheckPlatform& platform = run.platform;
    run.InstallDatabase(input.programPath, input.fileName, bytes);
    platform.commandArguments = input.fileName == "Vontaro.cfg" ? "" : input.fileName;
    platform.screenWidthTwips = input.screenWidth * kTwipsPerPixel;
    platform.screenHeightTwips = input.screenHeight * kTwipsPerPixel;
    platform.twipsPerPixelX = kTwipsPerPixel;
    platform.twipsPerPixelY = kTwipsPerPixel;
    platform.workAreas = input.workAreas;
    if (platform.workAreas.empty()) {
        platform.workAreas.push_back({0, 0, platform.screenWidthTwips, platform.screenHeightTwips});
    }
    platform.titleBarHeightTwips = input.titleBarHeightTwips;
    // The record has to be attached before Load, or it would miss the items being read.
    run.form.ObserveLoad(record);
    try {
        ended = run.Load();
    } catch (const Failure& f) {
        failure = f;
    }
    environment = platform.CurrentEnvironment();
}

// The input is held by reference and must outlive this object. The irregularities are copied from
// the first load because each later one brings a new record. With the limit of 64, there are at
// most 65 start-ups here.
CheckRun::CheckRun(const CheckInput& input)
    : input_(input), bytes_(input.bytes), loaded_(std::make_unique<Loaded>(input, bytes_)) {
    storedIrregularities_ = loaded_->record.irregularities;
    while (loaded_->failure && passed_.size() < kMostPassedFailures) {
        std::string keyword;
        std::optional<std::string> without = WithoutFailedSetting(keyword);
        if (!without) {
            break;
        }
        // The failure is copied before loaded_ is replaced, which destroys the original.
        passed_.push_back({*loaded_->failure, std::move(keyword)});
        bytes_ = std::move(*without);
        loaded_ = std::make_unique<Loaded>(input_, bytes_);
    }
}

// Finds the setting whose place matches the failure, then the recorded item that holds its
// keyword. The keyword argument is written only when a text is returned.
std::optional<std::string> CheckRun::WithoutFailedSetting(std::string& keyword) const {
    const Failure& failure = *loaded_->failure;
    if (failure.File().empty() || failure.At().line == 0) {
        return std::nullopt;
    }
    const DatabaseRecord& record = loaded_->record;
    const std::string_view text = record.Text();
    for (const auto& [name, source] : State().settings.Sources) {
        const SourcePosition at = source.valueAt.line > 0 ? source.valueAt : source.keywordAt;
        if (!SamePlace(at, failure.At())) {
            continue;
        }
        for (const RecordedItem& item : record.items) {
            const char* start = item.text.data();
            const std::less<const char*> before;
            // The item's text must lie inside the record's text, or the offset below would be
            // meaningless. std::less gives an order even for pointers into different buffers,
            // where a plain comparison gives no dependable one.
            if (!SamePlace(item.at, source.keywordAt) || item.text.empty() ||
                before(start, text.data()) ||
                before(text.data() + text.size(), start + item.text.size())) {
                continue;
            }
            std::string blanked(text);
            // Blanks of equal length keep later positions valid: the eight characters of
            // "[HOTKEY]" become eight blanks.
            blanked.replace(static_cast<std::size_t>(start - text.data()), item.text.size(),
                            item.text.size(), ' ');
            keyword = name;
            return blanked;
        }
    }
    return std::nullopt;
}

PageWalk CheckRun::ShownPage() const {
    return loaded_->run.form.ButtonPanel().ShownPage(ButtonTable::kEntries);
}

// If JumpPage throws, page_ keeps the last page that was shown successfully.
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
            // Only changes before the launch or opening count, and the last of them wins, so a
            // failed press leaves the directory it tried.
            if (change->kind == DirectoryChange::Kind::Directory && !press.launch &&
                !press.opened) {
                press.directory = std::move(change->path);
            }
        } else if (auto* start = std::get_if<StartEvent>(&event)) {
            if (!press.launch) {
                press.launch = std::move(start->commandLine);
                press.program = std::move(start->program);
            }
        } else if (auto* opened = std::get_if<ShellOpened>(&event)) {
            if (!press.opened) {
                press.opened = std::move(opened->file);
            }
        } else if (std::holds_alternative<PageShownEvent>(event)) {
            press.pageShown = true;
        }
    }
    // The page and the quiet flag are read before the clean-up below, which empties the events and
    // may show another page.
    press.pageAfter = Page().CurrentPage;
    press.quiet = platform.events.empty() && !press.failure && !press.ended;

    // Back to the state of the start-up: the process's drives, the page shown. A press that
    // failed while showing a page past the table leaves buttons that no page can hide, and
    // only a fresh start-up puts that right.
    platform.events.clear();
    platform.ended = false;
    platform.RestoreEnvironment(loaded_->environment);
    // The page number is compared too, since a failed page change can move it without a page
    // having been shown.
    if (press.pageShown || press.pageAfter != page_) {
        try {
            ShowPage(page_);
        } catch (const Failure&) {
            loaded_ = std::make_unique<Loaded>(input_, bytes_);
            ShowPage(page_);
        }
    }
    return press;
}

} // namespace vontaro::check
