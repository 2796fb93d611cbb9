#include "platform/Failure.h"
#include "win32/system/CodePage.h"
#include "win32/windows/MainWindow.h"

#include <cstring>
#include <utility>

namespace vontaro::win32 {

void MainWindow::SetWindowOnTop(bool onTop) {
    onTop_ = onTop;
    if (hwnd_ != nullptr) {
        // With its redraw off the window counts as hidden, and the z-order of a hidden window
        // stays as it is.
        batch_.End();
        if (!onTop) {
            // Wine keeps an owned window right above its owner: with the hidden owner just
            // below it, the window would stay where it is, on top. The owner's place in the
            // z-order matters to nobody else.
            SetWindowPos(owner_.Get(), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        SetWindowPos(hwnd_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void MainWindow::BringWindowForward() {
    if (hwnd_ == nullptr) {
        return;
    }
    NoteForegroundBefore(GetForegroundWindow());
    if (IsIconic(hwnd_)) {
        ShowWindow(hwnd_, SW_RESTORE);
    }
    // A program may take the foreground when it has just received the last input, and the
    // summon key is that input.
    SetForegroundWindow(hwnd_);
}

bool MainWindow::WindowIsInFront() {
    return hwnd_ != nullptr && GetForegroundWindow() == hwnd_ && !IsIconic(hwnd_);
}

void MainWindow::SendWindowBack() {
    if (hwnd_ == nullptr) {
        return;
    }
    const HWND before = foregroundBefore_;
    ShowWindow(hwnd_, SW_MINIMIZE);
    // Minimising hands the foreground to the next window in the z-order; the one that had it
    // may lie further down.
    if (before != nullptr && IsWindow(before) && IsWindowVisible(before) && !IsIconic(before)) {
        SetForegroundWindow(before);
    }
}

void MainWindow::NoteForegroundBefore(HWND window) {
    DWORD process = 0;
    if (window != nullptr && GetWindowThreadProcessId(window, &process) != 0 &&
        process != GetCurrentProcessId()) {
        foregroundBefore_ = window;
    }
}

void MainWindow::WatchFile(const std::string& path) {
    watchedFile_ = path;
    if (hwnd_ == nullptr) {
        return;
    }
    if (path.empty()) {
        fileWatch_.Stop();
        pending_ = 0;
        KillTimer(hwnd_, WindowTimer::kPendingEvents);
    } else {
        StartWatch();
    }
}

void MainWindow::StartWatch() {
    // Against the version that the logic read; the worker looks at the file itself when the
    // logic has not read it, so that the window's thread never waits on the file system.
    fileWatch_.Start(
        watchedFile_, reads_.Of(watchedFile_), [this] { Pend(kDatabaseChanged); },
        [this] { Pend(kWatchEnded); });
}

bool MainWindow::RegisterSummonKey(const std::optional<KeyCombination>& key) {
    return hotKey_.Register(key);
}

bool MainWindow::ClaimDatabase(const std::string& path) {
    return claim_.Claim(path, kMainWindowClass);
}

bool MainWindow::CopyToClipboard(const std::string& text) {
    // The clipboard wants UTF-16, which every program can paste.
    std::wstring wide;
    try {
        wide = WideText(text, ProcessCodePage());
    } catch (const Failure&) {
        return false;
    }
    if (!OpenClipboard(hwnd_)) {
        return false;
    }
    bool copied = false;
    const auto bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (EmptyClipboard()) {
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void* locked = GlobalLock(memory)) {
                std::memcpy(locked, wide.c_str(), bytes);
                GlobalUnlock(memory);
                // The clipboard owns the memory once it takes it.
                copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!copied) {
                GlobalFree(memory);
            }
        }
    }
    CloseClipboard();
    return copied;
}

void MainWindow::StartDesktopServices() {
    hotKey_.SetTarget(hwnd_, WindowMessage::kSummonKey);
    if (!watchedFile_.empty()) {
        StartWatch();
    }
}

void MainWindow::Pend(unsigned what) {
    pending_ |= what;
    HandOnPending();
}

void MainWindow::HandOnPending() {
    if (pending_ == 0 || events_ == nullptr) {
        return;
    }
    // Inside another event a modal box is pumping messages: a reload now would change the
    // panel under the code that opened it, and a warning would stand over that box.
    if (HandlingAnEvent()) {
        SetTimer(hwnd_, WindowTimer::kPendingEvents, kRetryMilliseconds, nullptr);
        return;
    }
    KillTimer(hwnd_, WindowTimer::kPendingEvents);
    const unsigned taken = std::exchange(pending_, 0);
    const HandlingEvent handling(*this);
    if ((taken & kWatchEnded) != 0) {
        events_->WatchEnded();
    }
    if ((taken & kDatabaseChanged) != 0 && !watchedFile_.empty()) {
        {
            // The new panel is painted once, when it is complete.
            const RedrawBatch::Scope batch(batch_);
            events_->DatabaseChanged();
        }
        // A file that asks for icons the first time: they are read once it has been painted.
        if (icons_.Wanted()) {
            icons_.Start();
        }
    }
}

void MainWindow::OnTimer(WPARAM id) {
    if (id == WindowTimer::kPendingEvents) {
        HandOnPending();
    }
}

void MainWindow::OnSummonKey() {
    if (events_ == nullptr) {
        return;
    }
    if (HandlingAnEvent()) {
        // A box of an event is open: it comes forward with the window that owns it, and keeps
        // the keyboard.
        SetForegroundWindow(GetLastActivePopup(hwnd_));
        return;
    }
    const HandlingEvent handling(*this);
    const RedrawBatch::Scope batch(batch_);
    events_->SummonKeyPressed();
}

} // namespace vontaro::win32
