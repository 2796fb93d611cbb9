#pragma once

#include "win32/system/Win32.h"

#include <memory>
#include <string>

namespace vontaro::win32 {

// Watches one file from a thread of its own, so that the window's thread never waits on the
// file system, and posts a message to a window when a change of the file has settled: its size
// or time of last write changed and then stayed as they are for kSettleMilliseconds. An editor
// that writes a file in several steps, or writes a new one and renames it over the old, thus
// gives one message. Only the file's own stamp counts, not the directory's notices, so other
// files of the directory changing give none.
class FileWatch {
public:
    static constexpr DWORD kSettleMilliseconds = 200;

    FileWatch();
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Watches path (a full path) for changes after this call, stopping the watch before. False
    // when Windows cannot watch the file's directory (it does not exist, or the drive offers no
    // notices); nothing is watched then.
    bool Start(HWND window, UINT message, const std::string& path);
    // Returns when the thread has ended; no message is posted after it.
    void Stop() noexcept;
    bool Running() const { return watch_ != nullptr; }

private:
    struct Watch;
    static DWORD WINAPI Run(void* watch) noexcept;

    std::unique_ptr<Watch> watch_;
};

} // namespace vontaro::win32
