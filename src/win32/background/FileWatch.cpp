#include "win32/background/FileWatch.h"

#include "win32/system/Files.h"

namespace vontaro::win32 {

namespace {

constexpr DWORD kNotices =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

// What tells one version of the file from the next; a file that is not there has a stamp too.
struct Stamp {
    bool exists = false;
    DWORD sizeHigh = 0;
    DWORD sizeLow = 0;
    DWORD writtenHigh = 0;
    DWORD writtenLow = 0;

    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        return {};
    }
    return {true, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime.dwHighDateTime,
            data.ftLastWriteTime.dwLowDateTime};
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos) {
        return ".";
    }
    // A drive's root keeps its separator: "C:" alone would be the drive's current directory.
    return path.substr(0, separator == 2 && path[1] == ':' ? 3 : separator);
}

} // namespace

struct FileWatch::Watch {
    HWND window = nullptr;
    UINT message = 0;
    std::string path;
    HANDLE changes = INVALID_HANDLE_VALUE;
    HANDLE stop = nullptr;
    HANDLE thread = nullptr;
    // The stamp of the version the window was last told about, or had at the start.
    Stamp told;

    ~Watch() {
        if (thread != nullptr) {
            CloseHandle(thread);
        }
        if (stop != nullptr) {
            CloseHandle(stop);
        }
        if (changes != INVALID_HANDLE_VALUE) {
            FindCloseChangeNotification(changes);
        }
    }
};

FileWatch::FileWatch() = default;

FileWatch::~FileWatch() {
    Stop();
}

bool FileWatch::Start(HWND window, UINT message, const std::string& path) {
    Stop();
    auto watch = std::make_unique<Watch>();
    watch->window = window;
    watch->message = message;
    watch->path = CollapseDoubledSeparators(path);
    watch->told = StampOf(watch->path);
    watch->changes =
        FindFirstChangeNotificationA(DirectoryOf(watch->path).c_str(), FALSE, kNotices);
    if (watch->changes == INVALID_HANDLE_VALUE) {
        return false;
    }
    watch->stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (watch->stop == nullptr) {
        return false;
    }
    watch->thread = CreateThread(nullptr, 0, &Run, watch.get(), 0, nullptr);
    if (watch->thread == nullptr) {
        return false;
    }
    watch_ = std::move(watch);
    return true;
}

void FileWatch::Stop() noexcept {
    if (watch_ == nullptr) {
        return;
    }
    SetEvent(watch_->stop);
    WaitForSingleObject(watch_->thread, INFINITE);
    watch_.reset();
}

DWORD WINAPI FileWatch::Run(void* argument) noexcept {
    Watch& watch = *static_cast<Watch*>(argument);
    const HANDLE handles[] = {watch.stop, watch.changes};
    // The stamp last seen, and when it was first seen; the file has settled once it has not
    // changed for the settling time.
    Stamp seen = watch.told;
    DWORD seenAt = 0;
    bool settling = false;
    for (;;) {
        DWORD timeout = INFINITE;
        if (settling) {
            const DWORD waited = GetTickCount() - seenAt;
            timeout = waited >= kSettleMilliseconds ? 0 : kSettleMilliseconds - waited;
        }
        const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, timeout);
        if (woken == WAIT_OBJECT_0 + 1) {
            if (!FindNextChangeNotification(watch.changes)) {
                return 1;
            }
        } else if (woken != WAIT_TIMEOUT) {
            // Told to stop, or the handles failed: either way the watch is over.
            return 0;
        }
        const Stamp now = StampOf(watch.path);
        if (now != seen) {
            seen = now;
            seenAt = GetTickCount();
            settling = true;
        } else if (settling && GetTickCount() - seenAt >= kSettleMilliseconds) {
            settling = false;
            if (seen != watch.told) {
                watch.told = seen;
                PostMessageA(watch.window, watch.message, 0, 0);
            }
        }
    }
}

} // namespace vontaro::win32
