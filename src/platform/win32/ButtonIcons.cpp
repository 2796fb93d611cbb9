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
        job->icon = ReadButtonImage(job->program, job->side, job->gap);
    }
    if (PostMessageA(job->window, ButtonIcons::kIconsReadMessage, 0,
                     reinterpret_cast<LPARAM>(job.get()))) {
        job.release();
        return;
    }
    // The window has gone: nobody shows it.
    if (job->icon != nullptr) {
        DestroyIcon(job->icon);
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

void ButtonIcons::Apply(int index) {
    const ElementIcon& wanted = wanted_.at(index);
    const int side = IconPixels(buttons_.HeightPixels(index), buttons_.Dpi().dpiY);
    if (wanted.icon == ButtonIcon::None || side == 0 || wanted.commandLine.empty()) {
        buttons_.SetImage(index, nullptr);
        return;
    }
    const auto program = programs_.find(wanted.commandLine);
    if (program != programs_.end()) {
        if (program->second.empty()) {
            buttons_.SetImage(index, nullptr);
            return;
        }
        const auto icons = icons_.find({UpperCase(program->second), side});
        if (icons != icons_.end()) {
            Icons& images = icons->second;
            // Few buttons are disabled: their image is made when one asks for it.
            if (wanted.icon == ButtonIcon::Greyed && images.greyed == nullptr &&
                images.program != nullptr) {
                images.greyed = GreyedImage(images.program);
            }
            buttons_.SetImage(index,
                              wanted.icon == ButtonIcon::Greyed ? images.greyed : images.program);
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
    pending_.emplace_back(commandLine, side);
    Schedule();
}

void ButtonIcons::Start() {
    started_ = true;
    Schedule();
}

void ButtonIcons::Schedule() {
    if (started_ && !scheduled_ && !pending_.empty() && window_ != nullptr) {
        scheduled_ = SetTimer(window_, kReadTimer, USER_TIMER_MINIMUM, nullptr) != 0;
    }
}

bool ButtonIcons::OnTimer(UINT_PTR timer) {
    if (timer != kReadTimer) {
        return false;
    }
    KillTimer(window_, kReadTimer);
    scheduled_ = false;
    if (thread_ == nullptr) {
        thread_ = CreateThread(nullptr, kStackBytes, WaitForJobs, nullptr,
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        if (thread_ == nullptr) {
            // Without the thread there are no icons, and nothing else is amiss.
            pending_.clear();
            return true;
        }
        // The window's thread goes first where Windows has a core for only one of them.
        SetThreadPriority(thread_, THREAD_PRIORITY_BELOW_NORMAL);
    }
    for (const auto& [commandLine, side] : pending_) {
        auto job = std::make_unique<IconJob>(
            IconJob{window_, commandLine, side, IconRoomPixels(side) - side, {}});
        if (QueueUserAPC(ReadIcons, thread_, reinterpret_cast<ULONG_PTR>(job.get())) != 0) {
            job.release();
        }
    }
    pending_.clear();
    return true;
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
            icons_.try_emplace({UpperCase(job->program), job->side}, Icons{job->icon, nullptr});
        if (!added && job->icon != nullptr) {
            // Another command line of the same program was read first.
            DestroyIcon(job->icon);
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
