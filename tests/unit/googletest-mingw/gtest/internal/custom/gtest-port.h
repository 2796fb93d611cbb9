#pragma once

// GoogleTest's own hook for port settings, found before its empty default when the Windows
// unit tests are built. MinGW's win32 thread model, the one that builds Vontaro.exe, has no
// std::mutex or std::condition_variable; GoogleTest needs them only for Notification, with
// which its own tests start threads. This one waits by polling an atomic flag instead.

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { notified_.store(true); }
    void WaitForNotification() {
        while (!notified_.load()) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};

} // namespace testing::internal
