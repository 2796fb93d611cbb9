#include "win32/windows/ButtonIcons.h"

#include "platform/UpperCase.h"
#include "win32/background/IconFiles.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vontaro::win32 {

// What the worker is asked to read and what it hands back: an icon for a command line at a size.
struct IconRead {
    std::string commandLine;
    int side = 0;
    std::string program;
    HICON icon = nullptr;
};

// A set of reads; the icons that nobody took go with it, on whichever thread lets it go last.
struct IconBatch {
    IconBatch() = default;
    IconBatch(const IconBatch&) = delete;
    IconBatch& operator=(const IconBatch&) = delete;
    ~IconBatch() {
        for (const IconRead& read : reads) {
            if (read.icon != nullptr) {
                DestroyIcon(read.icon);
            }
        }
    }

    std::vector<IconRead> reads;
};

namespace {

// The reads go back in batches at most this often, so that a slow file holds back few icons
// and the window drains its results seldom.
constexpr DWORD kBatchMs = 50;

} // namespace

ButtonIcons::~ButtonIcons() {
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
    if (timer != kReadTimer || !scheduled_) {
        return timer == kReadTimer;
    }
    KillTimer(window_, kReadTimer);
    scheduled_ = false;
    std::vector<Key> asked = std::move(pending_);
    pending_.clear();
    // Without the worker there are no icons, and nothing else is amiss.
    worker_.Post([this, asked = std::move(asked)](Worker::Context& context) {
        auto done = std::make_shared<IconBatch>();
        DWORD handed = GetTickCount();
        const auto hand = [this, &context, &done] {
            context.Deliver([this, batch = std::move(done)] { TakeBatch(*batch); });
            done = std::make_shared<IconBatch>();
        };
        for (const auto& [commandLine, side] : asked) {
            if (context.Stopping()) {
                return;
            }
            IconRead read{commandLine, side, ProgramFileOf(commandLine), nullptr};
            if (!read.program.empty()) {
                read.icon = ReadButtonImage(read.program, side, IconRoomPixels(side) - side);
            }
            done->reads.push_back(std::move(read));
            if (GetTickCount() - handed >= kBatchMs) {
                hand();
                handed = GetTickCount();
            }
        }
        if (!done->reads.empty()) {
            hand();
        }
    });
    return true;
}

void ButtonIcons::Resize() {
    for (const auto& [index, wanted] : wanted_) {
        if (buttons_.IsVisible(index)) {
            Apply(index);
        }
    }
}

void ButtonIcons::TakeBatch(IconBatch& batch) {
    for (IconRead& read : batch.reads) {
        Take(read.commandLine, read.side, read.program, std::exchange(read.icon, nullptr));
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
