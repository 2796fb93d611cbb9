#pragma once

#include "win32/background/Worker.h"
#include "win32/system/Files.h"
#include "win32/system/Win32.h"

#include <functional>
#include <optional>
#include <string>

namespace vontaro::win32 {

// Watches one file on the worker, which makes every call on the file system, from the first
// notice asked of Windows to the last, and tells the window's thread when a change of the file
// has settled: its version differs from the one the window has, has stayed as it is for
// kSettleMilliseconds, and the file can be read. An editor that writes a file in several steps,
// or writes a new one and renames it over the old, thus gives one change; one that keeps the
// file open and unshared for a while after writing it gives its change when it lets go (or
// after kHeldMilliseconds, when the read that follows reports why the file cannot be read, and
// again when it lets go).
// Only the file's own version counts, not the directory's notices, so other files of the
// directory changing give none. The notices only make the watch quick: the file's version is
// looked at every kCheckMilliseconds all the same, so a file whose directory goes and comes
// back, or is replaced by another, is followed as before.
class FileWatch {
public:
    static constexpr DWORD kSettleMilliseconds = 200;
    static constexpr DWORD kHeldRetryMilliseconds = 100;
    static constexpr DWORD kHeldMilliseconds = 10000;
    // How often the file is looked at where no notice tells of what is awaited: a file that is
    // missing, a directory that went with it, a writer letting go of a file held too long.
    static constexpr DWORD kLookAgainMilliseconds = 500;
    // How often the file is looked at all the same: notices that do not come (a directory made
    // anew or moved there, a share that gives none) delay a change by this much at most.
    static constexpr DWORD kCheckMilliseconds = 2000;

    explicit FileWatch(Worker& worker) : worker_(worker) {}
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Watches path (a full path) instead of the file before, for versions other than read (the
    // file as it is when the watch begins, where the window has not read it). Each
    // settled change is told by changed, on the window's thread as the worker's results are;
    // a watch that cannot begin, or that Windows stops, is told once by failed, and watches no
    // more. Returns at once.
    void Start(const std::string& path, const std::optional<FileVersion>& read,
               std::function<void()> changed, std::function<void()> failed);
    // Nothing more is told of the watch; the worker ends it.
    void Stop();

private:
    struct Watch;

    Worker& worker_;
    // Tells the results of the watch now from those of watches before.
    unsigned generation_ = 0;
    std::function<void()> changed_;
    std::function<void()> failed_;
};

} // namespace vontaro::win32
