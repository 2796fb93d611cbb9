#include "platform/win32/ButtonIcons.h"

#include "platform/UpperCase.h"
#include "platform/win32/IconFiles.h"

#include <memory>

namespace vontaro::win32 {
namespace {

// What the thread is asked to read, and what it hands back; each lives on the heap from the
// request until the window has taken the result.
struct IconJob {
    HWND window;
    std::string commandLine;
    int side;
    int gap;
    std::string program;
    HICON icon = nullptr;
    HICON greyed = nullptr;
};

// The thread has no work but what arrives as APCs while it waits alertably.
DWORD WINAPI WaitForJobs(void*) {
    for (;;) {
        SleepEx(INFINITE, TRUE);
    }
}

void CALLBACK ReadIcons(ULONG_PTR parameter) {
    std::unique_ptr<IconJob> job(reinterpret_cast<IconJob*>(parameter));
    job->program = ProgramFileOf(job->commandLine);
    if (!job->program.empty()) {
        const ButtonImages images = ReadButtonImages(job->program, job->side, job->gap);
        job->icon = images.program;
        job->greyed = images.greyed;
    }
    if (PostMessageA(job->window, ButtonIcons::kIconsReadMessage, 0,
                     reinterpret_cast<LPARAM>(job.get()))) {
        job.release();
        return;
    }
    // The window has gone: nobody shows these.
    if (job->icon != nullptr) {
        DestroyIcon(job->icon);
    }
    if (job->greyed != nullptr) {
        DestroyIcon(job->greyed);
    }
}

void CALLBACK EndThread(ULONG_PTR) {
    ExitThread(0);
}

// A small stack: the reading needs little, and the thread should not add to the peak memory.
constexpr SIZE_T kStackBytes = 64 * 1024;

} // namespace

ButtonIcons::~ButtonIcons() {
    if (thread_ != nullptr) {
        // The thread ends after the jobs queued before; whatever it still posts finds no
        // window and frees itself.
        QueueUserAPC(EndThread, thread_, 0);
        CloseHandle(thread_);
    }
    for (const auto& [key, icons] : icons_) {
        if (icons.program != nullptr) {
            DestroyIcon(icons.program);
        }
        if (icons.greyed != nullptr) {
            DestroyIcon(icons.greyed);
        }
    }
}

void ButtonIcons::Set(int index, const std::string& commandLine, ButtonIcon icon) {
    if (icon == ButtonIcon::None && !wanted_.contains(index)) {
        return;
    }
    wanted_[index] = {commandLine, icon};
    Apply(index);
}

void ButtonIcons::Forget(int index) {
    wanted_.erase(index);
    for (auto& [key, waiting] : asked_) {
        waiting.erase(index);
    }
}

void ButtonIcons::Apply(int index) {
    const ElementIcon& wanted = wanted_.at(index);
    const int side = IconPixels(buttons_.HeightPixels(index), buttons_.Dpi().dpiY);
    if (wanted.icon == ButtonIcon::None || side == 0 || wanted.commandLine.empty()) {
        buttons_.SetImage(index, nullptr);
        return;
    }
    const auto program = programs_.find(wanted.commandLine);
    if (program != programs_.end()) {
        const auto icons = icons_.find({UpperCase(program->second), side});
        if (program->second.empty() || icons != icons_.end()) {
            const HICON icon = program->second.empty()             ? nullptr
                               : wanted.icon == ButtonIcon::Greyed ? icons->second.greyed
                                                                   : icons->second.program;
            buttons_.SetImage(index, icon);
            return;
        }
    }
    // Shown without an icon until it has been read.
    buttons_.SetImage(index, nullptr);
    const Key key{wanted.commandLine, side};
    auto [waiting, added] = asked_.try_emplace(key);
    waiting->second.insert(index);
    if (added) {
        Ask(wanted.commandLine, side);
    }
}

void ButtonIcons::Ask(const std::string& commandLine, int side) {
    if (thread_ == nullptr) {
        beforeStart_.emplace_back(commandLine, side);
        return;
    }
    Post(commandLine, side);
}

void ButtonIcons::Post(const std::string& commandLine, int side) {
    auto job = std::make_unique<IconJob>(
        IconJob{window_, commandLine, side, IconRoomPixels(side) - side, {}});
    if (QueueUserAPC(ReadIcons, thread_, reinterpret_cast<ULONG_PTR>(job.get())) != 0) {
        job.release();
    }
}

void ButtonIcons::Start() {
    if (thread_ != nullptr || window_ == nullptr) {
        return;
    }
    thread_ = CreateThread(nullptr, kStackBytes, WaitForJobs, nullptr,
                           STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread_ == nullptr) {
        // Without the thread there are no icons, and nothing else is amiss.
        return;
    }
    SetThreadPriority(thread_, THREAD_PRIORITY_BELOW_NORMAL);
    for (const auto& [commandLine, side] : beforeStart_) {
        Post(commandLine, side);
    }
    beforeStart_.clear();
}

void ButtonIcons::Resize() {
    for (const auto& [index, wanted] : wanted_) {
        if (buttons_.IsVisible(index)) {
            Apply(index);
        }
    }
}

void ButtonIcons::OnIconsRead(LPARAM result) {
    const std::unique_ptr<IconJob> job(reinterpret_cast<IconJob*>(result));
    programs_[job->commandLine] = job->program;
    if (!job->program.empty()) {
        const auto [icons, added] =
            icons_.try_emplace({UpperCase(job->program), job->side}, Icons{job->icon, job->greyed});
        if (!added) {
            // Another command line of the same program was read first.
            if (job->icon != nullptr) {
                DestroyIcon(job->icon);
            }
            if (job->greyed != nullptr) {
                DestroyIcon(job->greyed);
            }
        }
    }
    const auto waiting = asked_.find({job->commandLine, job->side});
    if (waiting == asked_.end()) {
        return;
    }
    const std::set<int> indexes = std::move(waiting->second);
    asked_.erase(waiting);
    for (const int index : indexes) {
        const ElementIcon& wanted = wanted_.at(index);
        if (wanted.commandLine == job->commandLine) {
            Apply(index);
        }
    }
}

} // namespace vontaro::win32
