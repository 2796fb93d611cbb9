#include "win32/windows/ButtonIcons.h"

#include "platform/UpperCase.h"
#include "win32/background/IconFiles.h"

#include <memory>
#include <utility>
#include <vector>

namespace vontaro::win32 {
namespace {

// What the thread is asked to read and what it hands back: an icon for a command line at a size.
struct IconRead {
    std::string commandLine;
    int side = 0;
    std::string program;
    HICON icon = nullptr;
};

// A set of reads, on the heap from the request until the window has taken the result.
struct IconBatch {
    HWND window = nullptr;
    std::vector<IconRead> reads;
};

// The reads go back in batches at most this often, so that a slow file holds back few icons
// and the window handles few messages.
constexpr DWORD kBatchMs = 50;

// The thread has no work but what arrives as APCs while it waits alertably.
DWORD WINAPI WaitForJobs(void*) {
    for (;;) {
        SleepEx(INFINITE, TRUE);
    }
}

void Hand(std::unique_ptr<IconBatch> done) {
    if (PostMessageA(done->window, ButtonIcons::kIconsReadMessage, 0,
                     reinterpret_cast<LPARAM>(done.get()))) {
        done.release();
        return;
    }
    // The window has gone: nobody shows them.
    for (const IconRead& read : done->reads) {
        if (read.icon != nullptr) {
            DestroyIcon(read.icon);
        }
    }
}

void CALLBACK ReadIcons(ULONG_PTR parameter) {
    const std::unique_ptr<IconBatch> asked(reinterpret_cast<IconBatch*>(parameter));
    auto done = std::make_unique<IconBatch>(IconBatch{asked->window, {}});
    DWORD handed = GetTickCount();
    for (IconRead& read : asked->reads) {
        read.program = ProgramFileOf(read.commandLine);
        if (!read.program.empty()) {
            read.icon =
                ReadButtonImage(read.program, read.side, IconRoomPixels(read.side) - read.side);
        }
        done->reads.push_back(std::move(read));
        if (GetTickCount() - handed >= kBatchMs) {
            Hand(std::exchange(done, std::make_unique<IconBatch>(IconBatch{asked->window, {}})));
            handed = GetTickCount();
        }
    }
    if (!done->reads.empty()) {
        Hand(std::move(done));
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
    auto batch = std::make_unique<IconBatch>(IconBatch{window_, {}});
    for (const auto& [commandLine, side] : pending_) {
        batch->reads.push_back({commandLine, side, {}, nullptr});
    }
    pending_.clear();
    if (QueueUserAPC(ReadIcons, thread_, reinterpret_cast<ULONG_PTR>(batch.get())) != 0) {
        batch.release();
    }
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
    const std::unique_ptr<IconBatch> batch(reinterpret_cast<IconBatch*>(result));
    for (const IconRead& read : batch->reads) {
        Take(read.commandLine, read.side, read.program, read.icon);
    }
}

void ButtonIcons::Take(const std::string& commandLine, int side, const std::string& program,
                       HICON icon) {
    programs_[commandLine] = program;
    if (!program.empty()) {
        const auto [icons, added] =
            icons_.try_emplace({UpperCase(program), side}, Icons{icon, nullptr});
        if (!added && icon != nullptr) {
            // Another command line of the same program was read first.
            DestroyIcon(icon);
        }
    }
    const auto waiting = asked_.find({commandLine, side});
    if (waiting == asked_.end()) {
        return;
    }
    const std::set<int> indexes = std::move(waiting->second);
    asked_.erase(waiting);
    for (const int index : indexes) {
        if (wanted_.at(index).commandLine == commandLine) {
            Apply(index);
        }
    }
}

} // namespace vontaro::win32
