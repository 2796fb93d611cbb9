#include "win32/background/FileWatch.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vontaro::win32 {

namespace {

constexpr DWORD kNotices =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

std::string DirectoryOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos) {
        return ".";
    }
    // A drive's root keeps its separator: "C:" alone would be the drive's current directory.
    return path.substr(0, separator == 2 && path[1] == ':' ? 3 : separator);
}

} // namespace

// The watch as the worker keeps it; only the worker touches it once it has begun.
struct FileWatch::Watch {
    std::string path;
    unsigned generation = 0;
    HANDLE changes = INVALID_HANDLE_VALUE;
    // The version the window was last told of, or has from its own read.
    FileVersion told;
    // The version last seen, and since when; the file has settled once it has stayed so for the
    // settling time.
    FileVersion seen;
    DWORD seenAt = 0;
    bool settling = false;
    // Since when a settled file has been held by its writer; 0 while it is not.
    DWORD heldSince = 0;
    // The window was told of a version that its writer still held.
    bool toldHeld = false;
    FileWatch* owner = nullptr;

    ~Watch() { Close(); }

    void Close() {
        if (changes != INVALID_HANDLE_VALUE) {
            FindCloseChangeNotification(changes);
            changes = INVALID_HANDLE_VALUE;
        }
    }

    void Begin(Worker::Context& context, const std::shared_ptr<Watch>& self) {
        changes = FindFirstChangeNotificationA(DirectoryOf(path).c_str(), FALSE, kNotices);
        if (changes == INVALID_HANDLE_VALUE) {
            Fail(context);
            return;
        }
        // A save between the window's read and now is a change already.
        Look(context, self, false);
    }

    // While the file is missing, its directory may have gone with it, and one made anew under
    // the same name is not the one whose notices were asked for: they are asked for again at
    // each look, and a directory that is not there yet is looked for again after a while.
    bool Lost() const { return !seen.exists || changes == INVALID_HANDLE_VALUE; }

    void AskAgain() {
        Close();
        changes = FindFirstChangeNotificationA(DirectoryOf(path).c_str(), FALSE, kNotices);
    }

    // A notice came (signalled), or the time waited for has passed.
    void Look(Worker::Context& context, const std::shared_ptr<Watch>& self, bool signalled) {
        if (Lost()) {
            AskAgain();
        } else if (signalled && !FindNextChangeNotification(changes)) {
            Fail(context);
            return;
        }
        const FileVersion now = VersionOf(path);
        if (!signalled && !settling && now != seen) {
            // A change that no notice told of: the directory may be another one now, made anew
            // or moved there under the same name.
            AskAgain();
        }
        const DWORD tick = GetTickCount();
        if (now != seen || (!settling && now != told)) {
            seen = now;
            seenAt = tick;
            settling = true;
            heldSince = 0;
        } else if (settling && tick - seenAt >= kSettleMilliseconds) {
            const bool held = seen != told && IsHeldByWriter(path);
            if (seen == told) {
                settling = false;
            } else if (held && (heldSince == 0 || tick - heldSince < kHeldMilliseconds)) {
                heldSince = heldSince == 0 ? tick : heldSince;
            } else {
                settling = false;
                heldSince = 0;
                told = seen;
                toldHeld = held;
                Tell(context, true);
            }
        } else if (toldHeld && !settling && !IsHeldByWriter(path)) {
            // The read of a file held for too long said why it could not be read; the file is
            // read once its writer lets go, with no new version to tell of it.
            toldHeld = false;
            Tell(context, true);
        }
        Wait(context, self);
    }

    void Wait(Worker::Context& context, const std::shared_ptr<Watch>& self) {
        DWORD timeout = Lost() || toldHeld ? kLookAgainMilliseconds : kCheckMilliseconds;
        if (heldSince != 0) {
            timeout = kHeldRetryMilliseconds;
        } else if (settling) {
            const DWORD waited = GetTickCount() - seenAt;
            timeout =
                std::min(timeout, waited >= kSettleMilliseconds ? 0 : kSettleMilliseconds - waited);
        }
        const HANDLE notices = changes == INVALID_HANDLE_VALUE ? nullptr : changes;
        context.Await(notices, timeout, [self](Worker::Context& again, bool signalled) {
            self->Look(again, self, signalled);
        });
    }

    void Fail(Worker::Context& context) {
        Close();
        Tell(context, false);
    }

    // The owner outlives the results: only the window's thread runs them, and only while the
    // worker that delivers them is its own.
    void Tell(Worker::Context& context, bool changed) {
        context.Deliver([owner = owner, generation = generation, changed] {
            if (generation != owner->generation_) {
                return;
            }
            const std::function<void()>& tell = changed ? owner->changed_ : owner->failed_;
            if (tell) {
                tell();
            }
        });
    }
};

void FileWatch::Start(const std::string& path, const std::optional<FileVersion>& read,
                      std::function<void()> changed, std::function<void()> failed) {
    changed_ = std::move(changed);
    failed_ = std::move(failed);
    auto watch = std::make_shared<Watch>();
    watch->path = CollapseDoubledSeparators(path);
    watch->generation = ++generation_;
    watch->owner = this;
    const bool posted = worker_.Post([watch, read](Worker::Context& context) {
        // The watch before ends with the wait that was its.
        context.Cancel();
        watch->told = read ? *read : VersionOf(watch->path);
        watch->seen = watch->told;
        watch->Begin(context, watch);
    });
    if (!posted && failed_) {
        failed_();
    }
}

void FileWatch::Stop() {
    ++generation_;
    changed_ = nullptr;
    failed_ = nullptr;
    worker_.Post([](Worker::Context& context) { context.Cancel(); });
}

} // namespace vontaro::win32
