#include "win32/background/Worker.h"

#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>

namespace vontaro::win32 {
namespace {

// A small stack: the jobs need little, and the thread should not add to the peak memory.
constexpr SIZE_T kStackBytes = 64 * 1024;

// A debugging switch: VONTARO_DEBUG_STALL_WORKER=milliseconds keeps the thread from its first
// job for that long (at most a minute), deaf to Stop, as a file system that does not answer
// would. The window must go on answering, and Exit must end the program, meanwhile.
constexpr DWORD kMaxStallMilliseconds = 60000;

DWORD StallMilliseconds() {
    char value[16] = {};
    const DWORD length = GetEnvironmentVariableA("VONTARO_DEBUG_STALL_WORKER", value, sizeof value);
    if (length == 0 || length >= sizeof value) {
        return 0;
    }
    const unsigned long milliseconds = std::strtoul(value, nullptr, 10);
    return milliseconds < kMaxStallMilliseconds ? static_cast<DWORD>(milliseconds)
                                                : kMaxStallMilliseconds;
}

// The queues' lock. The MinGW runtime this builds with has no std::mutex.
class Lock {
public:
    Lock() = default;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    void lock() { AcquireSRWLockExclusive(&lock_); }
    void unlock() { ReleaseSRWLockExclusive(&lock_); }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};

using Guard = std::lock_guard<Lock>;

} // namespace

struct Worker::State {
    ~State() {
        if (stop != nullptr) {
            CloseHandle(stop);
        }
        if (jobsWaiting != nullptr) {
            CloseHandle(jobsWaiting);
        }
    }

    // Set once, by the owner: the thread ends.
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Set when a job is queued.
    HANDLE jobsWaiting = CreateEventA(nullptr, FALSE, FALSE, nullptr);

    Lock lock;
    // Under the lock.
    std::deque<Job> jobs;
    std::deque<Result> results;
    HWND window = nullptr;
    UINT message = 0;
    // The window has been told of the results waiting and not drained yet.
    bool told = false;

    // The thread's own: the one wait that Await asked for.
    HANDLE awaited = nullptr;
    DWORD awaitStart = 0;
    DWORD awaitMilliseconds = INFINITE;
    std::function<void(Context&, bool)> then;

    // Under the lock: tells the window once of results that wait.
    void TellLocked() {
        if (!told && !results.empty() && window != nullptr) {
            told = PostMessageA(window, message, 0, 0) != FALSE;
        }
    }
};

Worker::Worker() : state_(std::make_shared<State>()) {}

Worker::~Worker() {
    Stop();
}

void Worker::Tell(HWND window, UINT message) {
    const Guard guard(state_->lock);
    state_->window = window;
    state_->message = message;
    state_->told = false;
    state_->TellLocked();
}

bool Worker::Post(Job job) {
    if (stopped_ || state_->stop == nullptr || state_->jobsWaiting == nullptr) {
        return false;
    }
    if (thread_ == nullptr) {
        // The thread holds the state as long as it runs, however long the owner waits.
        auto* held = new std::shared_ptr<State>(state_);
        thread_ = CreateThread(nullptr, kStackBytes, &Run, held, STACK_SIZE_PARAM_IS_A_RESERVATION,
                               nullptr);
        if (thread_ == nullptr) {
            delete held;
            stopped_ = true;
            return false;
        }
        // The window's thread goes first where Windows has a core for only one of them.
        SetThreadPriority(thread_, THREAD_PRIORITY_BELOW_NORMAL);
    }
    {
        const Guard guard(state_->lock);
        if (state_->jobs.size() >= kMaxQueued) {
            return false;
        }
        state_->jobs.push_back(std::move(job));
    }
    SetEvent(state_->jobsWaiting);
    return true;
}

void Worker::Drain() {
    std::deque<Result> results;
    {
        const Guard guard(state_->lock);
        results.swap(state_->results);
        state_->told = false;
    }
    for (Result& result : results) {
        result();
    }
}

void Worker::Stop() noexcept {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    {
        const Guard guard(state_->lock);
        state_->window = nullptr;
        state_->jobs.clear();
    }
    if (state_->stop != nullptr) {
        SetEvent(state_->stop);
    }
    if (thread_ != nullptr) {
        // A thread that does not end in time ends later, on its own, holding its own state.
        WaitForSingleObject(thread_, kStopMilliseconds);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    const Guard guard(state_->lock);
    state_->results.clear();
}

DWORD WINAPI Worker::Run(void* argument) noexcept {
    const std::unique_ptr<std::shared_ptr<State>> held(
        static_cast<std::shared_ptr<State>*>(argument));
    State& state = **held;
    Context context(state);
    // The wait left when the thread ends goes here, so that what it holds (a watch's notice
    // handle) is closed on this thread, as it was opened.
    struct EndWait {
        Context& context;
        ~EndWait() { context.Cancel(); }
    } endWait{context};
    if (const DWORD stall = StallMilliseconds(); stall > 0) {
        Sleep(stall);
    }
    for (;;) {
        HANDLE handles[3] = {state.stop, state.jobsWaiting, nullptr};
        DWORD count = 2;
        DWORD timeout = INFINITE;
        if (state.then) {
            if (state.awaited != nullptr) {
                handles[count++] = state.awaited;
            }
            if (state.awaitMilliseconds != INFINITE) {
                const DWORD waited = GetTickCount() - state.awaitStart;
                timeout = waited >= state.awaitMilliseconds ? 0 : state.awaitMilliseconds - waited;
            }
        }
        const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, timeout);
        if (woken == WAIT_OBJECT_0 + 1) {
            std::deque<Job> jobs;
            {
                const Guard guard(state.lock);
                jobs.swap(state.jobs);
            }
            for (Job& job : jobs) {
                if (context.Stopping()) {
                    return 0;
                }
                try {
                    job(context);
                } catch (...) {
                    // Out of memory: that job's work is lost, the others go on.
                }
            }
        } else if (woken == WAIT_TIMEOUT || woken == WAIT_OBJECT_0 + 2) {
            auto then = std::exchange(state.then, nullptr);
            state.awaited = nullptr;
            try {
                then(context, woken == WAIT_OBJECT_0 + 2);
            } catch (...) {
            }
        } else {
            // Told to stop, or the handles failed: either way the thread is over.
            return 0;
        }
    }
}

void Worker::Context::Deliver(Result result) {
    const Guard guard(state_.lock);
    if (state_.results.size() < kMaxQueued) {
        state_.results.push_back(std::move(result));
    }
    state_.TellLocked();
}

bool Worker::Context::Stopping() const {
    return WaitForSingleObject(state_.stop, 0) == WAIT_OBJECT_0;
}

void Worker::Context::Await(HANDLE handle, DWORD milliseconds,
                            std::function<void(Context&, bool)> then) {
    state_.awaited = handle;
    state_.awaitStart = GetTickCount();
    state_.awaitMilliseconds = milliseconds;
    state_.then = std::move(then);
}

void Worker::Context::Cancel() {
    state_.awaited = nullptr;
    state_.then = nullptr;
}

} // namespace vontaro::win32
