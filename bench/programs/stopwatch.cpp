// stopwatch: times a GUI program of the prefix for the benchmarks.
//
//   stopwatch CPU FORWARD BACK FLIPS COMMAND-LINE [RELOADS DATABASE]
//
// Starts the command line with its program's directory as the current one, pinned to CPU
// (-1: not pinned), and measures, in milliseconds: from the start until the program is idle
// with its main window shown and painted, children included; for FLIPS page flips, each a
// press on the button with control id FORWARD or BACK in turn (0: none) until all is painted
// again; as many repaints of the whole window; for RELOADS saves of the DATABASE file, each
// with a mark put before the caption of its first [B] entry, from the end of the save until the
// panel shows button 1 anew, painted (its caption is checked after); and from WM_CLOSE until the
// process ended. It also reports the process's peak working set. Output is one JSON object.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
// psapi.h needs the types of windows.h first.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

namespace {

constexpr DWORD kTimeoutMs = 60000;

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindMain(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search->pid && IsWindowVisible(hwnd) &&
        (GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Paints whatever of the window and its children waits to be painted, and returns when that
// is done: for another process's windows the WM_PAINT messages are sent, not posted, so no
// polling disturbs the program.
void PaintNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Fail(const char* what) {
    std::printf("{\"error\": \"%s\", \"code\": %lu}\n", what, GetLastError());
    std::exit(1);
}

std::string ReadWholeFile(const char* path) {
    std::string content;
    const HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Fail("cannot read the database");
    }
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        content.append(buffer, read);
    }
    CloseHandle(file);
    return content;
}

// Saved as an editor saves it: the file cut to nothing and written anew.
void SaveFile(const char* path, const std::string& content) {
    const HANDLE file =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file == INVALID_HANDLE_VALUE ||
        !::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) ||
        written != content.size()) {
        Fail("cannot save the database");
    }
    CloseHandle(file);
}

std::string ButtonText(HWND window, int id) {
    char text[256] = {};
    const HWND button = GetDlgItem(window, id);
    DWORD_PTR length = 0;
    if (button == nullptr ||
        !SendMessageTimeoutA(button, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                             SMTO_NORMAL, kTimeoutMs, &length)) {
        return {};
    }
    return std::string(text, length);
}

void PrintList(const char* name, const std::vector<double>& values) {
    std::printf(", \"%s\": [", name);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::printf("%s%.3f", i ? ", " : "", values[i]);
    }
    std::printf("]");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 8) {
        std::fprintf(stderr,
                     "usage: stopwatch CPU FORWARD BACK FLIPS COMMAND-LINE [RELOADS DATABASE]\n");
        return 2;
    }
    const int reloads = argc == 8 ? std::atoi(argv[6]) : 0;
    const int cpu = std::atoi(argv[1]);
    const int ids[2] = {std::atoi(argv[2]), std::atoi(argv[3])};
    const int flips = std::atoi(argv[4]);
    std::string commandLine = argv[5];
    std::string program = commandLine.substr(0, commandLine.find(' '));
    const std::string directory = program.substr(0, program.find_last_of('\\') + 1);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = Now();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, directory.c_str(), &startup, &process)) {
        Fail("CreateProcess");
    }
    if (cpu >= 0) {
        SetProcessAffinityMask(process.hProcess, DWORD_PTR{1} << cpu);
    }
    ResumeThread(process.hThread);

    // The program is idle once its start-up is done and its first paint handled.
    WaitForInputIdle(process.hProcess, kTimeoutMs);
    const double deadline = start + kTimeoutMs;
    Search search{process.dwProcessId, nullptr};
    while (search.found == nullptr) {
        EnumWindows(FindMain, reinterpret_cast<LPARAM>(&search));
        if (Now() > deadline || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
            Fail("no main window");
        }
        if (search.found == nullptr) {
            Sleep(1);
        }
    }
    PaintNow(search.found);
    const double shown = Now() - start;

    std::vector<double> flipTimes;
    std::vector<double> repaintTimes;
    for (int i = 0; i < flips && ids[0] != 0; ++i) {
        HWND button = GetDlgItem(search.found, ids[i % 2]);
        if (button == nullptr) {
            Fail("no page button");
        }
        const double t = Now();
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, kTimeoutMs, &result)) {
            Fail("page button did not answer");
        }
        // A window whose redraw is still off counts as hidden and would paint nothing now;
        // the flip ends only once it can paint again.
        while (!IsWindowVisible(search.found)) {
            if (Now() > t + kTimeoutMs) {
                Fail("window hidden after a page flip");
            }
            Sleep(1);
        }
        PaintNow(search.found);
        flipTimes.push_back(Now() - t);

        const double r = Now();
        RedrawWindow(search.found, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        repaintTimes.push_back(Now() - r);
    }

    std::vector<double> reloadTimes;
    if (reloads > 0) {
        const std::string original = ReadWholeFile(argv[7]);
        const std::size_t entry = original.find("\n[B]");
        const std::string caption = ButtonText(search.found, 1001);
        if (entry == std::string::npos || caption.empty()) {
            Fail("no [B] entry on button 1 to change");
        }
        for (int i = 1; i <= reloads; ++i) {
            // Built by appending: GCC 12 warns falsely about "R" + std::to_string(i).
            std::string mark = "R";
            mark += std::to_string(i);
            mark += ' ';
            SaveFile(argv[7], original.substr(0, entry + 4) + mark + original.substr(entry + 4));
            const HWND before = GetDlgItem(search.found, 1001);
            const double t = Now();
            // The reload makes button 1 anew. Asking for its window's handle sends the program
            // nothing, unlike asking for its text, which would make it wait for this one.
            while (GetDlgItem(search.found, 1001) == before || !IsWindowVisible(search.found)) {
                if (Now() > t + kTimeoutMs) {
                    Fail("the panel did not follow the save");
                }
                Sleep(1);
            }
            PaintNow(search.found);
            if (ButtonText(search.found, 1001) != mark + caption) {
                Fail("button 1 does not show the saved caption");
            }
            reloadTimes.push_back(Now() - t);
        }
        SaveFile(argv[7], original);
    }

    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    const bool haveMemory = GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);

    const double closing = Now();
    PostMessageA(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, kTimeoutMs) != WAIT_OBJECT_0) {
        Fail("did not end");
    }
    const double ended = Now() - closing;

    std::printf("{\"shown_ms\": %.3f, \"end_ms\": %.3f, \"peak_kb\": %lu", shown, ended,
                haveMemory ? static_cast<unsigned long>(memory.PeakWorkingSetSize / 1024) : 0ul);
    PrintList("flip_ms", flipTimes);
    PrintList("repaint_ms", repaintTimes);
    PrintList("reload_ms", reloadTimes);
    std::printf("}\n");
    return 0;
}
