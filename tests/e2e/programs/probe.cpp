// probe: observes and drives the windows of other programs for the end-to-end tests.
//
//   probe list                                   every top-level window with its controls
//   probe wait MS [title=T] [class=C] [exe=PATH] the first visible matching window, within MS ms
//   probe click HWND ID [MS]                     press control ID of HWND (BM_CLICK)
//   probe close HWND                             press OK of a dialog box, else send WM_CLOSE
//   probe command HWND ID                        post WM_COMMAND with ID (menus are not readable
//                                                from another process under Wine)
//   probe keep SECONDS                           hold the desktop of the prefix alive that long
//
// Output is JSON on stdout. Exit code 0 on success, 1 when a wait times out or the window or
// control does not exist, 2 on bad arguments.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// A control of another process that is busy must not hang the probe.
constexpr UINT kSendTimeoutMs = 2000;

void AppendString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // ANSI bytes above 0x7F are passed on as Latin-1 code points, so the output is ASCII.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

void AppendRect(std::string& out, const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right, r.bottom);
    out += text;
}

void AppendNumber(std::string& out, unsigned long long value) {
    out += std::to_string(value);
}

std::string ControlText(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &length)) {
        return {};
    }
    std::vector<char> buffer(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, buffer.size(),
                             reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                             kSendTimeoutMs, &copied)) {
        return {};
    }
    return std::string(buffer.data(), copied < length ? copied : length);
}

std::string WindowTitle(HWND hwnd) {
    char buffer[1024] = {};
    int length = GetWindowTextA(hwnd, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string ClassOf(HWND hwnd) {
    char buffer[256] = {};
    int length = GetClassNameA(hwnd, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string ImagePath(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) {
        return {};
    }
    char buffer[MAX_PATH] = {};
    DWORD size = sizeof buffer;
    std::string path;
    if (QueryFullProcessImageNameA(process, 0, buffer, &size)) {
        path.assign(buffer, size);
    }
    CloseHandle(process);
    return path;
}

bool HasStyle(HWND hwnd, LONG bit) {
    return (GetWindowLongA(hwnd, GWL_STYLE) & bit) != 0;
}

void AppendChild(std::string& out, HWND parent, HWND child) {
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    out += "{\"hwnd\": ";
    AppendNumber(out, reinterpret_cast<ULONG_PTR>(child));
    out += ", \"id\": ";
    AppendNumber(out, static_cast<unsigned>(GetDlgCtrlID(child)) & 0xFFFFu);
    out += ", \"class\": ";
    AppendString(out, ClassOf(child));
    out += ", \"text\": ";
    AppendString(out, ControlText(child));
    out += ", \"rect\": ";
    AppendRect(out, rect);
    out += ", \"visible\": ";
    out += HasStyle(child, WS_VISIBLE) ? "true" : "false";
    out += ", \"enabled\": ";
    out += HasStyle(child, WS_DISABLED) ? "false" : "true";
    out += ", \"style\": ";
    AppendNumber(out, static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)));
    out += "}";
}

void AppendWindow(std::string& out, HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    RECT rect = {};
    GetWindowRect(hwnd, &rect);
    RECT client = {};
    GetClientRect(hwnd, &client);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);

    out += "{\"hwnd\": ";
    AppendNumber(out, reinterpret_cast<ULONG_PTR>(hwnd));
    out += ", \"pid\": ";
    AppendNumber(out, pid);
    out += ", \"exe\": ";
    AppendString(out, ImagePath(pid));
    out += ", \"title\": ";
    AppendString(out, WindowTitle(hwnd));
    out += ", \"class\": ";
    AppendString(out, ClassOf(hwnd));
    out += ", \"rect\": ";
    AppendRect(out, rect);
    out += ", \"client\": ";
    AppendRect(out, client);
    out += ", \"visible\": ";
    out += IsWindowVisible(hwnd) ? "true" : "false";
    out += ", \"enabled\": ";
    out += IsWindowEnabled(hwnd) ? "true" : "false";
    out += ", \"style\": ";
    AppendNumber(out, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)));
    out += ", \"exstyle\": ";
    AppendNumber(out, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    out += ", \"owner\": ";
    AppendNumber(out, reinterpret_cast<ULONG_PTR>(GetWindow(hwnd, GW_OWNER)));
    out += ", \"children\": [";
    bool first = true;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!first) {
            out += ", ";
        }
        first = false;
        AppendChild(out, hwnd, child);
    }
    out += "]}";
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int List() {
    std::string out = "[";
    bool first = true;
    for (HWND hwnd : TopLevelWindows()) {
        if (!first) {
            out += ",\n ";
        }
        first = false;
        AppendWindow(out, hwnd);
    }
    out += "]";
    Print(out);
    return 0;
}

struct Filter {
    std::optional<std::string> title, className, exe;

    bool Matches(HWND hwnd) const {
        if (!IsWindowVisible(hwnd)) {
            return false;
        }
        if (title && WindowTitle(hwnd) != *title) {
            return false;
        }
        if (className && ClassOf(hwnd) != *className) {
            return false;
        }
        if (exe) {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            // Windows paths compare without regard to case.
            if (lstrcmpiA(ImagePath(pid).c_str(), exe->c_str()) != 0) {
                return false;
            }
        }
        return true;
    }
};

int Wait(DWORD timeoutMs, const Filter& filter) {
    const DWORD start = GetTickCount();
    for (;;) {
        for (HWND hwnd : TopLevelWindows()) {
            if (filter.Matches(hwnd)) {
                std::string out;
                AppendWindow(out, hwnd);
                Print(out);
                return 0;
            }
        }
        if (GetTickCount() - start >= timeoutMs) {
            Print("null");
            return 1;
        }
        Sleep(50);
    }
}

HWND ParseWindow(const char* text) {
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::strtoull(text, nullptr, 10)));
}

// Prints whether the handler returned in time; a handler that opens a modal box does not.
int Click(HWND hwnd, int id, UINT timeoutMs) {
    HWND control = GetDlgItem(hwnd, id);
    if (!control) {
        Print("{\"error\": \"no such control\"}");
        return 1;
    }
    DWORD_PTR result = 0;
    bool returned =
        SendMessageTimeoutA(control, BM_CLICK, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
    Print(returned ? "{\"returned\": true}" : "{\"returned\": false}");
    return 0;
}

int Close(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        Print("{\"error\": \"no such window\"}");
        return 1;
    }
    if (HWND ok = GetDlgItem(hwnd, IDOK)) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(ok, BM_CLICK, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &result);
        Print("{\"pressed\": \"OK\"}");
    } else {
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        Print("{\"pressed\": null}");
    }
    return 0;
}

int Command(HWND hwnd, int id) {
    if (!PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0)) {
        Print("{\"error\": \"no such window\"}");
        return 1;
    }
    Print("{\"posted\": true}");
    return 0;
}

int Keep(DWORD seconds) {
    // Asking for the desktop window starts the desktop process; it stays while this one lives.
    GetDesktopWindow();
    Sleep(seconds * 1000);
    return 0;
}

int Usage() {
    std::fputs("usage: probe list | wait MS [title=T] [class=C] [exe=PATH] | click HWND ID [MS]"
               " | close HWND | command HWND ID | keep SECONDS\n",
               stderr);
    return 2;
}

DWORD ParseNumber(const char* text) {
    return static_cast<DWORD>(std::strtoul(text, nullptr, 10));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string command = argv[1];
    if (command == "list" && argc == 2) {
        return List();
    }
    if (command == "wait" && argc >= 3) {
        Filter filter;
        for (int i = 3; i < argc; ++i) {
            std::string arg = argv[i];
            if (arg.starts_with("title=")) {
                filter.title = arg.substr(6);
            } else if (arg.starts_with("class=")) {
                filter.className = arg.substr(6);
            } else if (arg.starts_with("exe=")) {
                filter.exe = arg.substr(4);
            } else {
                return Usage();
            }
        }
        return Wait(ParseNumber(argv[2]), filter);
    }
    if (command == "click" && (argc == 4 || argc == 5)) {
        return Click(ParseWindow(argv[2]), static_cast<int>(ParseNumber(argv[3])),
                     argc == 5 ? ParseNumber(argv[4]) : 1000);
    }
    if (command == "close" && argc == 3) {
        return Close(ParseWindow(argv[2]));
    }
    if (command == "command" && argc == 4) {
        return Command(ParseWindow(argv[2]), static_cast<int>(ParseNumber(argv[3])));
    }
    if (command == "keep" && argc == 3) {
        return Keep(ParseNumber(argv[2]));
    }
    return Usage();
}
