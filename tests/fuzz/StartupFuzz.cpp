// The whole start-up on the fake platform with the input as the database file of C:\APPS\,
// then a press of every visible, enabled button of every page that the presses reach. Checked
// besides not crashing:
// - only Failure (the error report) and ProgramEnded ever leave the logic, and a press lets
//   no Failure out: its own report catches them;
// - a start-up that ends shows exactly one of the warnings that end it; any other box of the
//   start-up is the off-screen position warning;
// - the item stores are never named outside their slots, and a page reaching past the button
//   table fails at entry 1001, with the buttons up to 1000 made;
// - while a page is shown, it lies within the buttons made, only its buttons are visible and
//   CurrentPage lies within the pages;
// - the start-up and every page turn leave the focus on the page's first visible, enabled
//   button, and the arrows, Home and End keep it on a visible, enabled button of the page.
#include "FuzzCheck.h"
#include "check/RecordedRun.h"
#include "platform/Failure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using vontaro::ButtonTable;
using vontaro::EventsOf;
using vontaro::Failure;
using vontaro::ProgramEnd;
using vontaro::ProgramEnded;
using vontaro::RecordedMessageBox;

// The work per input is bounded: a page may hold up to 1000 buttons, and every change of
// page starts the program afresh.
constexpr int kMaxStartUps = 16;
constexpr int kMaxPresses = 400;
// The buttons of a page that the focus keys start from, besides its last one.
constexpr std::size_t kKeyStarts = 8;

constexpr char kBeyondScreen[] =
    "Your Windows is beyond the current screen Size!\r\n\r\nSetting a Default Coordinate of 0.";
const std::set<std::string> kEndingWarnings = {
    "Missing Vontaro.ini in C:\\WINDOWS",
    "Error Invalid Path!\r\n\r\nVerify the Vontaro.ini !",
    "Missing Vontaro.cfg !\r\n\r\nVerify the Vontaro.ini !",
};
constexpr char kCatchAllStart[] = "File Not Found!";
constexpr char kUncarriedStart[] = "Cannot start ";

bool IsWarning(const vontaro::RecordedMessageBox& box) {
    return box.style == vontaro::kMessageBoxExclamation && box.title == "Warning!";
}

struct Run : vontaro::RecordedRun<> {
    explicit Run(const std::string& database) {
        InstallDatabase("C:\\APPS\\", "Vontaro.cfg", database);
    }

    int CreatedButtons() const { return static_cast<int>(platform.buttons.Count()) - 1; }

    // The first and last element that DisplayButton touches for the page window: the loop
    // runs from FirstIndex in steps of 1 and rounds each position to an index.
    std::pair<double, double> PageElements() const {
        const double first = form.ButtonPanel().State().FirstIndex.ToNumber();
        const double last = form.ButtonPanel().State().LastIndex.ToNumber();
        return {std::nearbyint(first), std::nearbyint(first + std::floor(last - first))};
    }

    // The page shown: within the buttons made, alone visible, and within the pages.
    void CheckPageShown() const {
        const auto [low, high] = PageElements();
        const bool empty = !(low <= high);
        if (!empty) {
            FUZZ_CHECK(low >= 1 && high <= CreatedButtons());
            const double pages = std::ceil(form.State().settings.NumberOfPage.ToNumber());
            FUZZ_CHECK(form.ButtonPanel().State().CurrentPage >= 1 &&
                       form.ButtonPanel().State().CurrentPage <= pages);
        }
        for (const auto& [index, button] : platform.buttons) {
            if (button.visible) {
                FUZZ_CHECK(!empty && index >= low && index <= high);
                FUZZ_CHECK(form.State().buttonTable(index).Tag != "[E]");
            }
        }
    }

    // What a failure of the start-up may say: never a slot outside an item store, and a button
    // entry only where page 1 reaches past the table.
    void CheckStartUpFailure(const Failure& failure) const {
        const std::string message = failure.what();
        FUZZ_CHECK(!message.empty());
        FUZZ_CHECK_SAYING(!message.starts_with("Subscript out of range: there is no slot "),
                          message);
        if (message.starts_with("Subscript out of range: there is no button entry ")) {
            FUZZ_CHECK_SAYING(message.starts_with("Subscript out of range: there is no button "
                                                  "entry 1001;"),
                              message);
            FUZZ_CHECK_SAYING(CreatedButtons() == ButtonTable::kEntries, message);
            FUZZ_CHECK_SAYING(platform.Button(ButtonTable::kEntries).visible ==
                                  (form.State().buttonTable(ButtonTable::kEntries).Tag != "[E]"),
                              message);
        }
    }

    std::vector<RecordedMessageBox> Boxes() const {
        return EventsOf<RecordedMessageBox>(platform.events);
    }

    // Runs the start-up; true when the window may be shown.
    bool Load() {
        bool shown = false;
        try {
            form.Load();
            shown = true;
        } catch (const Failure& failure) {
            CheckStartUpFailure(failure);
        } catch (const ProgramEnded&) {
            const std::vector<RecordedMessageBox> boxes = Boxes();
            FUZZ_CHECK(boxes.size() == 1);
            FUZZ_CHECK(IsWarning(boxes[0]));
            FUZZ_CHECK(kEndingWarnings.contains(boxes[0].text));
            return false;
        }
        for (const auto& box : Boxes()) {
            FUZZ_CHECK(IsWarning(box) && box.text == kBeyondScreen);
        }
        if (shown) {
            FUZZ_CHECK(form.ButtonPanel().State().CurrentPage == 1);
            const double total = form.ButtonPanel().State().TotalButtons.ToNumber();
            const int made =
                std::isnan(total) ? 0 : static_cast<int>(std::clamp(total, 0.0, 1000.0));
            FUZZ_CHECK(CreatedButtons() == made);
            CheckPageShown();
            CheckFocusOnFirst();
        }
        return shown;
    }

    void CheckFocusOnFirst() const {
        const std::vector<std::int16_t> usable = Pressable();
        FUZZ_CHECK(platform.buttons.Focused() == (usable.empty() ? 0 : usable.front()));
    }

    // The focus moving keys from some of the page's usable buttons, its first and last among
    // them: the focus lands on a usable button and the page stays.
    void CheckFocusKeys() {
        using vontaro::NavigationKey;
        const std::vector<std::int16_t> usable = Pressable();
        const std::string page = PageKey();
        std::vector<std::int16_t> starts;
        for (std::size_t i = 0; i < usable.size(); i += usable.size() / kKeyStarts + 1) {
            starts.push_back(usable[i]);
        }
        if (!usable.empty() && starts.back() != usable.back()) {
            starts.push_back(usable.back());
        }
        for (const std::int16_t start : starts) {
            for (const NavigationKey key :
                 {NavigationKey::Up, NavigationKey::Down, NavigationKey::Left, NavigationKey::Right,
                  NavigationKey::Home, NavigationKey::End}) {
                platform.SetButtonFocus(start);
                try {
                    form.NavigationKeyDown(key, start);
                } catch (const Failure& failure) {
                    std::fprintf(stderr, "a key on button %d let a failure out: %s\n", start,
                                 failure.what());
                    std::abort();
                }
                FUZZ_CHECK(std::find(usable.begin(), usable.end(), platform.buttons.Focused()) !=
                           usable.end());
                FUZZ_CHECK(PageKey() == page);
            }
        }
    }

    std::vector<std::int16_t> Pressable() const {
        std::vector<std::int16_t> indexes;
        for (const auto& [index, button] : platform.buttons) {
            if (index >= 1 && button.visible && button.enabled) {
                indexes.push_back(static_cast<std::int16_t>(index));
            }
        }
        return indexes;
    }

    // The page window, as a text: its numbers may be NaN, which orders nothing.
    std::string PageKey() const {
        return std::to_string(form.ButtonPanel().State().CurrentPage) + " " +
               form.ButtonPanel().State().FirstIndex.TextForm() + " " +
               form.ButtonPanel().State().LastIndex.TextForm();
    }

    enum class Press { Done, Reported, Ended };

    Press Click(std::int16_t index) {
        const std::size_t boxes = Boxes().size();
        const std::size_t events = platform.events.size();
        try {
            form.CmdBoxClick(index);
        } catch (const Failure& failure) {
            std::fprintf(stderr, "a press of button %d let a failure out: %s\n", index,
                         failure.what());
            std::abort();
        } catch (const ProgramEnded&) {
            FUZZ_CHECK(platform.ended &&
                       std::holds_alternative<ProgramEnd>(platform.events.back()));
            const std::vector<RecordedMessageBox> after = Boxes();
            FUZZ_CHECK(after.size() <= boxes + 1);
            for (std::size_t b = boxes; b < after.size(); ++b) {
                FUZZ_CHECK(IsWarning(after[b]));
            }
            return Press::Ended;
        }
        const std::vector<RecordedMessageBox> after = Boxes();
        FUZZ_CHECK(after.size() <= boxes + 1);
        if (after.size() == boxes) {
            return Press::Done;
        }
        const RecordedMessageBox& box = after.back();
        if (IsWarning(box)) {
            // A command line that lost characters on its way from the file: started nowhere.
            FUZZ_CHECK(box.text.starts_with(kUncarriedStart));
            FUZZ_CHECK(platform.events.size() == events + 1);
            return Press::Reported;
        }
        FUZZ_CHECK(box.style == vontaro::kMessageBoxOk && !box.title.has_value());
        FUZZ_CHECK(box.text.starts_with(kCatchAllStart));
        return Press::Reported;
    }
};

struct Explorer {
    const std::string& database;
    int startUps = 0;
    int presses = 0;

    bool WithinBudget() const { return startUps < kMaxStartUps && presses < kMaxPresses; }

    // A fresh run with the presses of path done; each of them moved to a new page.
    std::unique_ptr<Run> Reach(const std::vector<std::int16_t>& path) {
        ++startUps;
        auto run = std::make_unique<Run>(database);
        FUZZ_CHECK(run->Load());
        for (const std::int16_t index : path) {
            FUZZ_CHECK(run->Click(index) == Run::Press::Done);
        }
        return run;
    }

    // Presses every button of the page that path reaches, in run when it is there already;
    // returns the paths to the pages that the presses moved to first.
    std::vector<std::vector<std::int16_t>> PressAll(const std::vector<std::int16_t>& path,
                                                    std::unique_ptr<Run> run,
                                                    std::set<std::string>& seen) {
        std::vector<std::vector<std::int16_t>> found;
        if (!run) {
            run = Reach(path);
        }
        const std::string page = run->PageKey();
        run->CheckFocusKeys();
        for (const std::int16_t index : run->Pressable()) {
            if (!WithinBudget()) {
                break;
            }
            ++presses;
            const Run::Press result = run->Click(index);
            if (result == Run::Press::Ended) {
                run = Reach(path);
                continue;
            }
            if (run->PageKey() == page) {
                run->CheckPageShown(); // a press that stays, reported or not, keeps the page
                continue;
            }
            // A press that failed on its way may leave the page window anywhere.
            if (result == Run::Press::Done) {
                run->CheckPageShown();
                run->CheckFocusOnFirst();
                if (seen.insert(run->PageKey()).second) {
                    auto next = path;
                    next.push_back(index);
                    found.push_back(std::move(next));
                }
            }
            run = Reach(path);
        }
        return found;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string database(reinterpret_cast<const char*>(data), size);
    auto first = std::make_unique<Run>(database);
    if (!first->Load()) {
        return 0;
    }
    std::set<std::string> seen = {first->PageKey()};
    Explorer explorer{database};
    std::vector<std::vector<std::int16_t>> pending;
    for (auto& next : explorer.PressAll({}, std::move(first), seen)) {
        pending.push_back(std::move(next));
    }
    while (!pending.empty() && explorer.WithinBudget()) {
        const auto path = std::move(pending.back());
        pending.pop_back();
        for (auto& next : explorer.PressAll(path, nullptr, seen)) {
            pending.push_back(std::move(next));
        }
    }
    return 0;
}
