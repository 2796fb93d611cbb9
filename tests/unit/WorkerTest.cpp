// The background worker on Windows' own threads and messages (under Wine in the test command).
// Built into the Windows unit tests only.
#include "win32/background/Worker.h"

#include "win32/system/Win32.h"

#include <gtest/gtest.h>
#include <vector>

namespace vontaro::win32 {
namespace {

constexpr UINT kResults = WM_APP + 7;

// A message-only window of this thread that the worker tells of its results.
class Listener {
public:
    Listener()
        : window_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr)) {}
    ~Listener() { DestroyWindow(window_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    HWND Get() const { return window_; }
    // Waits for the worker's message, at most ten seconds; it must carry nothing.
    bool Told() {
        MSG message{};
        const DWORD until = GetTickCount() + 10000;
        while (GetTickCount() < until) {
            if (PeekMessageA(&message, window_, kResults, kResults, PM_REMOVE)) {
                return message.wParam == 0 && message.lParam == 0;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
        }
        return false;
    }

private:
    HWND window_;
};

TEST(WorkerTest, JobsRunInOrderAwayAndTheirResultsOnTheOwnersThread) {
    Listener listener;
    Worker worker;
    worker.Tell(listener.Get(), kResults);
    const DWORD owner = GetCurrentThreadId();
    std::vector<int> order;
    std::vector<DWORD> jobThreads;
    HANDLE signal = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    for (int job = 1; job <= 3; ++job) {
        ASSERT_TRUE(worker.Post([&, job](Worker::Context& context) {
            jobThreads.push_back(GetCurrentThreadId());
            context.Deliver([&, job] {
                EXPECT_EQ(GetCurrentThreadId(), owner);
                order.push_back(job);
            });
        }));
    }
    // A wait for a handle: its result comes once the handle is signalled.
    ASSERT_TRUE(worker.Post([&](Worker::Context& context) {
        context.Await(signal, INFINITE, [&](Worker::Context& again, bool signalled) {
            again.Deliver([&, signalled] { order.push_back(signalled ? 4 : -4); });
        });
    }));
    // The window may be told once for all three, or sooner.
    for (int drains = 0; drains < 3 && order.size() < 3; ++drains) {
        ASSERT_TRUE(listener.Told());
        worker.Drain();
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(jobThreads.size(), 3u);
    EXPECT_NE(jobThreads[0], owner);

    SetEvent(signal);
    ASSERT_TRUE(listener.Told());
    worker.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    worker.Stop();
    CloseHandle(signal);
}

// A job stuck in the file system must not hold up its owner: Stop gives up waiting, the owner
// goes, and the job, once it comes back, finds what it needs still there.
TEST(WorkerTest, AStuckJobHoldsUpNeitherStopNorTheOwnersEnd) {
    HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    {
        Listener listener;
        Worker worker;
        worker.Tell(listener.Get(), kResults);
        ASSERT_TRUE(worker.Post([&](Worker::Context& context) {
            SetEvent(entered);
            WaitForSingleObject(release, INFINITE);
            context.Deliver([] { ADD_FAILURE() << "a result after Stop ran"; });
            EXPECT_TRUE(context.Stopping());
            SetEvent(finished);
        }));
        ASSERT_EQ(WaitForSingleObject(entered, 10000), WAIT_OBJECT_0);
        worker.Stop();
        EXPECT_FALSE(worker.Post([](Worker::Context&) {}));
        worker.Drain();
    }
    SetEvent(release);
    EXPECT_EQ(WaitForSingleObject(finished, 10000), WAIT_OBJECT_0);
    CloseHandle(entered);
    CloseHandle(release);
    CloseHandle(finished);
}

} // namespace
} // namespace vontaro::win32
