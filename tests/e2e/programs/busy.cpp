// busy: a program that never becomes ready for input. It shows a window and then sleeps
// without ever asking for a message, so a starter that waits for it to become idle waits until
// its own time-out. It writes busy.log beside itself once its window shows, and ends when
// busy.stop appears there or after two minutes.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <string>
#include <windows.h>

namespace {

constexpr DWORD kLifetimeMs = 120000;
constexpr DWORD kPollMs = 100;

std::string BesideThisProgram(const char* name) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    const std::string own(path, length);
    return own.substr(0, own.find_last_of('\\') + 1) + name;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    HWND window = CreateWindowExA(0, "STATIC", "Busy", WS_OVERLAPPEDWINDOW, 60, 60, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);

    HANDLE log = CreateFileA(BesideThisProgram("busy.log").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                             nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(log, "started\n", 8, &written, nullptr);
        CloseHandle(log);
    }

    const std::string stop = BesideThisProgram("busy.stop");
    const DWORD start = GetTickCount();
    while (GetFileAttributesA(stop.c_str()) == INVALID_FILE_ATTRIBUTES &&
           GetTickCount() - start < kLifetimeMs) {
        Sleep(kPollMs);
    }
    return 0;
}
