#pragma once

#include "win32/system/Win32.h"

#include <functional>
#include <memory>

namespace vontaro::win32 {

// The one thread of the program's background work: whatever may wait on the file system (the
// file watch, the icons' files) runs here, one job at a time, so that the window's thread never
// waits on it. Work reaches the window only through the result queue: a job delivers a result,
// the worker posts the window a message that carries nothing, and the window runs the results
// on its own thread when it drains the queue. No pointer ever travels in a message, so a message
// from another program finds nothing to act on.
//
// The thread's state is shared with the thread itself: when the owner goes, it waits for the
// thread for a bounded time only, and a thread still stuck in the file system then ends on its
// own, with nothing of the owner left to touch. Both queues are bounded.
class Worker {
public:
    // What a job can do on the thread.
    class Context;
    using Job = std::function<void(Context&)>;
    // Run on the window's thread by Drain.
    using Result = std::function<void()>;

    // Jobs waiting beyond this are refused; results beyond it are dropped. Neither comes near
    // it in use: a page asks for its icons in one job, a watch has one job waiting at most.
    static constexpr std::size_t kMaxQueued = 4096;
    // How long the owner waits for the thread when it goes.
    static constexpr DWORD kStopMilliseconds = 2000;

    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Results are told to window as message, which carries nothing. Before, results wait.
    void Tell(HWND window, UINT message);
    // Hands job to the thread, made with the first job; it runs after the jobs before it.
    // False when there is no thread or the queue is full: the job is dropped.
    bool Post(Job job);
    // On the window's thread: runs each result waiting, in the order delivered.
    void Drain();
    // Tells the thread to end and waits for it, at most kStopMilliseconds; jobs not begun are
    // dropped, and so are results not drained. Posting after it fails.
    void Stop() noexcept;

private:
    struct State;
    static DWORD WINAPI Run(void* state) noexcept;

    std::shared_ptr<State> state_;
    HANDLE thread_ = nullptr;
    bool stopped_ = false;
};

class Worker::Context {
public:
    // A result for the window's thread.
    void Deliver(Result result);
    // Whether the owner is stopping the thread: a long job ends early.
    bool Stopping() const;
    // When no job waits, the thread waits for handle (null: none) for at most milliseconds
    // (INFINITE: no limit), then runs then, on the thread, with whether the handle was
    // signalled. One wait at a time: a later call replaces an earlier one; Cancel drops it.
    void Await(HANDLE handle, DWORD milliseconds, std::function<void(Context&, bool)> then);
    void Cancel();

private:
    friend class Worker;
    explicit Context(State& state) : state_(state) {}
    State& state_;
};

} // namespace vontaro::win32
