// probe: observes and drives the windows of other programs for the end-to-end tests.
//
//   probe list                                   every top-level window with its controls
//   probe window HWND                            one window, top-level or not, with its controls
//   probe wait MS [title=T] [class=C] [exe=PATH] the first visible matching window, within MS ms
//   probe click HWND ID [MS]                     press control ID of HWND (BM_CLICK)
//   probe close HWND                             press OK of a dialog box, else send WM_CLOSE
//   probe command HWND ID                        post WM_COMMAND with ID, as a menu would
//   probe post|send HWND MSG WPARAM LPARAM       post or send any message, as another program
//                                                may (a send waits up to 2 s for the answer)
//   probe menu HWND                              the menu bar of HWND
//   probe choose HWND CAPTION...                 choose a menu item by the captions on its path
//                                                ("&Main" "About"), with the keyboard
//   probe type HWND KEY...                       type keys into HWND: Tab, Space, Enter, Up,
//                                                Down, Left, Right, Home, End, PageUp, PageDown,
//                                                a letter or digit, each after Shift+, Ctrl+ or
//                                                Alt+ too
//   probe measure HWND                           each control's text extent in its own font, on
//                                                one line and wrapped to its width
//   probe dpi HWND DPI LEFT TOP RIGHT BOTTOM     hand HWND a WM_DPICHANGED to DPI with that
//                                                suggested frame, as a move to another monitor
//   probe keep SECONDS                           hold the desktop of the prefix alive that long
//   probe metrics                                the system's smallest size of a window
//   probe monitors                               the desktop's monitors, the primary first
//   probe messagewindows CLASS                   the message-only windows of that class
//   probe minimize HWND                          minimise HWND, as its caption bar's button would
//   probe hold KEY SECONDS                       register the hotkey KEY (as for type) that long
//   probe cover LEFT TOP RIGHT BOTTOM SECONDS    show a window "Cover" there, in front, that long
//
// Under Wine no menu function works on another process's menu (GetMenu returns the handle, but
// GetMenuItemCount and the rest fail). So the probe reads a menu from inside its program:
// probehook.dll, beside probe.exe, hooks the window's thread for the time of one message and
// copies the menu bar into shared memory. Choosing types the keys a user would (F10, arrows,
// Enter) into the foreground window, so the real menu does the work; the hook then reports
// whether the item's command reached the program.
//
// The probe's manifest makes its ANSI code page UTF-8, so texts and paths of any characters pass
// through its ANSI calls, its arguments included. Output is JSON on stdout, in UTF-8. Exit code 0
// on success, 1 when a wait times out, the window, control or menu item does not exist, or a chosen
// command does not arrive; 2 on bad arguments.
#include "probehook.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A control of another process that is busy must not hang the probe.
constexpr UINT kSendTimeoutMs = 2000;

void AppendString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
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
    // UTF-8 takes up to three bytes for a character of a path.
    char buffer[3 * MAX_PATH] = {};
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
    // The icon a button shows beside its caption; 0 for none.
    DWORD_PTR image = 0;
    SendMessageTimeoutA(child, BM_GETIMAGE, IMAGE_ICON, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                        &image);
    out += ", \"image\": ";
    AppendNumber(out, image);
    out += "}";
}

// probehook.dll from the probe's own directory, loaded once; null procedures if it cannot be.
probehook::HookProcedures HookProcedures(HMODULE& module) {
    static HMODULE loaded = nullptr;
    static probehook::HookProcedures procedures{};
    if (loaded == nullptr) {
        char path[MAX_PATH] = {};
        const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string directory(path, length);
        directory.resize(directory.find_last_of('\\') + 1);
        loaded = LoadLibraryA((directory + "probehook.dll").c_str());
        if (loaded != nullptr) {
            // Through void (*)(), the one function pointer type that any other converts to.
            const auto get =
                reinterpret_cast<probehook::GetHookProceduresFunction>(reinterpret_cast<void (*)()>(
                    GetProcAddress(loaded, probehook::kGetHookProceduresName)));
            if (get != nullptr) {
                get(&procedures);
            }
        }
    }
    module = loaded;
    return procedures;
}

// A hook of probehook.dll on the thread of another program, for the lifetime of this object.
class ThreadHook {
public:
    // Without a member named, the menu reader for WH_CALLWNDPROC and the command log for
    // WH_GETMESSAGE.
    ThreadHook(int type, DWORD thread, HOOKPROC probehook::HookProcedures::*member = nullptr) {
        HMODULE module = nullptr;
        const probehook::HookProcedures procedures = HookProcedures(module);
        const HOOKPROC procedure = member != nullptr        ? procedures.*member
                                   : type == WH_CALLWNDPROC ? procedures.readMenu
                                                            : procedures.logCommands;
        if (module != nullptr && procedure != nullptr) {
            hook_ = SetWindowsHookExA(type, procedure, module, thread);
        }
    }
    ~ThreadHook() {
        if (hook_ != nullptr) {
            UnhookWindowsHookEx(hook_);
        }
    }
    ThreadHook(const ThreadHook&) = delete;
    ThreadHook& operator=(const ThreadHook&) = delete;

    bool Installed() const { return hook_ != nullptr; }

private:
    HHOOK hook_ = nullptr;
};

enum class MenuStatus { Read, NoMenu, Unreadable };

// The menu bar of a top-level window, read inside its process.
MenuStatus ReadMenu(HWND hwnd, std::vector<probehook::MenuEntry>& entries) {
    entries.clear();
    // GetMenu works across processes, but answers a child window's control id.
    if (HasStyle(hwnd, WS_CHILD) || GetMenu(hwnd) == nullptr) {
        return MenuStatus::NoMenu;
    }
    const auto shared = probehook::MappedView::Create(
        probehook::MenuMappingName(GetCurrentProcessId()), sizeof(probehook::MenuSnapshot));
    auto* snapshot = shared.As<probehook::MenuSnapshot>();
    if (snapshot == nullptr) {
        return MenuStatus::Unreadable;
    }
    {
        const ThreadHook hook(WH_CALLWNDPROC, GetWindowThreadProcessId(hwnd, nullptr));
        if (!hook.Installed()) {
            return MenuStatus::Unreadable;
        }
        DWORD_PTR result = 0;
        SendMessageTimeoutA(hwnd, RegisterWindowMessageA(probehook::kReadMenuMessage),
                            GetCurrentProcessId(), 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
    }
    if (!snapshot->done) {
        return MenuStatus::Unreadable;
    }
    if (!snapshot->hasMenu) {
        return MenuStatus::NoMenu;
    }
    const LONG count =
        snapshot->count < probehook::kMaxEntries ? snapshot->count : probehook::kMaxEntries;
    for (LONG i = 0; i < count; ++i) {
        probehook::MenuEntry entry = snapshot->entries[i];
        entry.text[probehook::kMaxText - 1] = '\0';
        entries.push_back(entry);
    }
    return MenuStatus::Read;
}

bool IsSeparator(const probehook::MenuEntry& entry) {
    return (entry.type & MFT_SEPARATOR) != 0;
}

bool IsEnabled(const probehook::MenuEntry& entry) {
    return (entry.state & MFS_DISABLED) == 0;
}

// The items of one menu level from entries[i] on, all of the given depth with their popups'
// items nested; returns the index after them.
size_t AppendMenuItems(std::string& out, const std::vector<probehook::MenuEntry>& entries, size_t i,
                       LONG depth) {
    out += "[";
    bool first = true;
    while (i < entries.size() && entries[i].depth == depth) {
        const probehook::MenuEntry& entry = entries[i++];
        if (!first) {
            out += ", ";
        }
        first = false;
        out += "{\"text\": ";
        AppendString(out, entry.text);
        out += ", \"id\": ";
        if (entry.popup || IsSeparator(entry)) {
            out += "null";
        } else {
            AppendNumber(out, entry.id);
        }
        out += ", \"enabled\": ";
        out += IsEnabled(entry) ? "true" : "false";
        out += ", \"checked\": ";
        out += (entry.state & MFS_CHECKED) != 0 ? "true" : "false";
        out += ", \"separator\": ";
        out += IsSeparator(entry) ? "true" : "false";
        out += ", \"items\": ";
        if (entry.popup) {
            i = AppendMenuItems(out, entries, i, depth + 1);
        } else {
            out += "null";
        }
        out += "}";
    }
    out += "]";
    return i;
}

// The menu bar as JSON; null when the window has none or it cannot be read.
void AppendMenu(std::string& out, HWND hwnd) {
    std::vector<probehook::MenuEntry> entries;
    if (ReadMenu(hwnd, entries) == MenuStatus::Read) {
        AppendMenuItems(out, entries, 0, 0);
    } else {
        out += "null";
    }
}

// The window that has the keyboard focus on the thread of hwnd, or null.
HWND FocusOfThread(HWND hwnd) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info)) {
        return nullptr;
    }
    return info.hwndFocus;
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
    const std::string className = ClassOf(hwnd);
    out += ", \"class\": ";
    AppendString(out, className);
    // A tooltip answers WM_GETTEXT with the tip it shows; its title is empty.
    if (className == "tooltips_class32") {
        out += ", \"text\": ";
        AppendString(out, ControlText(hwnd));
    }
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
    out += ", \"focus\": ";
    AppendNumber(out, reinterpret_cast<ULONG_PTR>(FocusOfThread(hwnd)));
    out += ", \"foreground\": ";
    out += GetForegroundWindow() == hwnd ? "true" : "false";
    out += ", \"menu\": ";
    AppendMenu(out, hwnd);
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

// A window inside another, such as a wizard's page with its own controls, as List shows one.
int ShowWindowOf(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        Print("{\"error\": \"no such window\"}");
        return 1;
    }
    std::string out;
    AppendWindow(out, hwnd);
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

int Deliver(bool post, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hwnd)) {
        Print("{\"error\": \"no such window\"}");
        return 1;
    }
    DWORD_PTR result = 0;
    const bool delivered =
        post ? PostMessageA(hwnd, message, wParam, lParam) != 0
             : SendMessageTimeoutA(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                                   &result) != 0;
    Print(delivered ? "{\"delivered\": true}" : "{\"delivered\": false}");
    return 0;
}

// Posts and sends each message MSG:WPARAM:LPARAM (numbers in C notation) to the window, as a
// hostile program would; says how many of the sends were answered in time.
int Flood(HWND hwnd, const std::vector<std::string>& messages) {
    if (!IsWindow(hwnd)) {
        Print("{\"error\": \"no such window\"}");
        return 1;
    }
    int posted = 0;
    int answered = 0;
    for (const std::string& text : messages) {
        char* end = nullptr;
        const auto message = static_cast<UINT>(std::strtoul(text.c_str(), &end, 0));
        const auto wParam = static_cast<WPARAM>(std::strtoul(*end == ':' ? end + 1 : end, &end, 0));
        const auto lParam = static_cast<LPARAM>(std::strtoul(*end == ':' ? end + 1 : end, &end, 0));
        posted += PostMessageA(hwnd, message, wParam, lParam) != 0 ? 1 : 0;
        DWORD_PTR result = 0;
        answered += SendMessageTimeoutA(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG,
                                        kSendTimeoutMs, &result) != 0
                        ? 1
                        : 0;
    }
    Print("{\"posted\": " + std::to_string(posted) + ", \"answered\": " + std::to_string(answered) +
          "}");
    return 0;
}

int Minimize(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        Print("{\"error\": \"no such window\"}");
        return 1;
    }
    ShowWindow(hwnd, SW_MINIMIZE);
    Print("{\"minimized\": true}");
    return 0;
}

// The message-only windows of a class, which no list of top-level windows holds.
int MessageWindows(const char* className) {
    std::string out = "{\"windows\": [";
    HWND found = nullptr;
    bool first = true;
    while ((found = FindWindowExA(HWND_MESSAGE, found, className, nullptr)) != nullptr) {
        out += (first ? "" : ", ") + std::to_string(reinterpret_cast<ULONG_PTR>(found));
        first = false;
    }
    Print(out + "]}");
    return 0;
}

int PrintError(const std::string& text) {
    std::string out = "{\"error\": ";
    AppendString(out, text);
    out += "}";
    Print(out);
    return 1;
}

int Menu(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return PrintError("no such window");
    }
    std::vector<probehook::MenuEntry> entries;
    switch (ReadMenu(hwnd, entries)) {
    case MenuStatus::Read: {
        std::string out;
        AppendMenuItems(out, entries, 0, 0);
        Print(out);
        return 0;
    }
    case MenuStatus::NoMenu:
        Print("null");
        return 0;
    case MenuStatus::Unreadable:
        break;
    }
    return PrintError("the menu cannot be read (is probehook.dll beside probe.exe?)");
}

// Sends the registered message to hwnd under the inspecting hook, which answers it inside
// hwnd's process; false when the hook cannot be installed.
bool AskInside(HWND hwnd, const char* messageName) {
    const ThreadHook hook(WH_CALLWNDPROC, GetWindowThreadProcessId(hwnd, nullptr),
                          &probehook::HookProcedures::inspect);
    if (!hook.Installed()) {
        return false;
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutA(hwnd, RegisterWindowMessageA(messageName), GetCurrentProcessId(), 0,
                        SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
    return true;
}

int Measure(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return PrintError("no such window");
    }
    const auto shared = probehook::MappedView::Create(
        probehook::MeasureMappingName(GetCurrentProcessId()), sizeof(probehook::MeasureSnapshot));
    const auto* snapshot = shared.As<probehook::MeasureSnapshot>();
    if (snapshot == nullptr || !AskInside(hwnd, probehook::kMeasureMessage) || !snapshot->done) {
        return PrintError("the controls cannot be measured (is probehook.dll beside probe.exe?)");
    }
    std::string out = "[";
    const LONG count =
        snapshot->count < probehook::kMaxControls ? snapshot->count : probehook::kMaxControls;
    for (LONG i = 0; i < count; ++i) {
        const probehook::ControlMeasure& measure = snapshot->controls[i];
        out += i == 0 ? "{\"hwnd\": " : ",\n {\"hwnd\": ";
        AppendNumber(out, reinterpret_cast<ULONG_PTR>(measure.control));
        out += ", \"id\": ";
        AppendNumber(out, static_cast<unsigned>(GetDlgCtrlID(measure.control)) & 0xFFFFu);
        out += ", \"text_size\": [" + std::to_string(measure.textWidth) + ", " +
               std::to_string(measure.textHeight) +
               "], \"wrapped_height\": " + std::to_string(measure.wrappedHeight) +
               ", \"font_height\": " + std::to_string(measure.fontHeight) + ", \"asked_face\": ";
        AppendString(out, measure.askedFace);
        out += ", \"realised_face\": ";
        AppendString(out, measure.realisedFace);
        out += "}";
    }
    out += "]";
    Print(out);
    return 0;
}

int ChangeDpi(HWND hwnd, LONG dpi, const RECT& suggested) {
    if (!IsWindow(hwnd)) {
        return PrintError("no such window");
    }
    const auto shared = probehook::MappedView::Create(
        probehook::DpiMappingName(GetCurrentProcessId()), sizeof(probehook::DpiChange));
    auto* change = shared.As<probehook::DpiChange>();
    if (change == nullptr) {
        return PrintError("no shared memory for the change");
    }
    change->dpi = dpi;
    change->suggested = suggested;
    if (!AskInside(hwnd, probehook::kChangeDpiMessage) || !change->done) {
        return PrintError("the change cannot be handed over (is probehook.dll beside probe.exe?)");
    }
    Print("{\"changed\": true}");
    return 0;
}

struct Key {
    WORD code;
    const char* name;
};

constexpr Key kF10{VK_F10, "F10"};
constexpr Key kRight{VK_RIGHT, "Right"};
constexpr Key kDown{VK_DOWN, "Down"};
constexpr Key kEnter{VK_RETURN, "Enter"};

// The keys that choose the item at the end of the caption path: F10 selects the first item of
// the menu bar, Right moves along it, Down opens a popup and Right a nested one, each with its
// first item selected; Down moves down, skipping separators only; Enter chooses. Fills id, or
// error and returns false.
bool KeysFor(const std::vector<probehook::MenuEntry>& entries, const std::vector<std::string>& path,
             std::vector<Key>& keys, UINT& id, std::string& error) {
    keys = {kF10};
    size_t begin = 0; // the first entry of the level being searched
    for (size_t level = 0; level < path.size(); ++level) {
        const LONG depth = static_cast<LONG>(level);
        int position = 0;
        size_t found = entries.size();
        for (size_t i = begin; i < entries.size() && entries[i].depth >= depth; ++i) {
            if (entries[i].depth != depth) {
                continue;
            }
            if (path[level] == entries[i].text && !IsSeparator(entries[i])) {
                found = i;
                break;
            }
            position += IsSeparator(entries[i]) ? 0 : 1;
        }
        if (found == entries.size()) {
            error = "no menu item \"" + path[level] + "\" at that place";
            return false;
        }
        const probehook::MenuEntry& entry = entries[found];
        if (!IsEnabled(entry)) {
            error = "the menu item \"" + path[level] + "\" is disabled";
            return false;
        }
        const bool last = level + 1 == path.size();
        if (last == (entry.popup != 0)) {
            error = last ? "\"" + path[level] + "\" opens a menu; name one of its items"
                         : "\"" + path[level] + "\" opens no menu";
            return false;
        }
        const Key move = level == 0 ? kRight : kDown;
        keys.insert(keys.end(), static_cast<size_t>(position), move);
        if (last) {
            keys.push_back(kEnter);
            id = entry.id;
        } else {
            keys.push_back(level == 0 ? kDown : kRight);
        }
        begin = found + 1;
    }
    return true;
}

// The arrows and the keys above them, not those of the numeric keypad.
bool IsExtendedKey(WORD code) {
    return code == VK_UP || code == VK_DOWN || code == VK_LEFT || code == VK_RIGHT ||
           code == VK_HOME || code == VK_END || code == VK_PRIOR || code == VK_NEXT;
}

void AppendKeyEvent(std::vector<INPUT>& inputs, WORD code, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = flags | (IsExtendedKey(code) ? KEYEVENTF_EXTENDEDKEY : 0);
    inputs.push_back(input);
}

bool SendInputs(std::vector<INPUT>& inputs) {
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

bool SendKeys(const std::vector<Key>& keys) {
    std::vector<INPUT> inputs;
    for (const Key& key : keys) {
        AppendKeyEvent(inputs, key.code, 0);
        AppendKeyEvent(inputs, key.code, KEYEVENTF_KEYUP);
    }
    return SendInputs(inputs);
}

// The virtual keys of a chord such as "Tab", "Shift+Tab" or "Alt+N": the modifiers, then the
// key. Empty for a chord the probe does not know.
std::vector<WORD> ChordKeys(const std::string& chord) {
    static const std::pair<const char*, WORD> kModifiers[] = {
        {"Shift+", VK_SHIFT}, {"Ctrl+", VK_CONTROL}, {"Alt+", VK_MENU}};
    static const std::pair<const char*, WORD> kNamed[] = {
        {"Tab", VK_TAB},   {"Space", VK_SPACE},  {"Enter", VK_RETURN}, {"Up", VK_UP},
        {"Down", VK_DOWN}, {"Left", VK_LEFT},    {"Right", VK_RIGHT},  {"Home", VK_HOME},
        {"End", VK_END},   {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}};
    std::vector<WORD> codes;
    std::string rest = chord;
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, code] : kModifiers) {
            if (rest.starts_with(prefix)) {
                codes.push_back(code);
                rest = rest.substr(std::strlen(prefix));
                found = true;
            }
        }
    }
    for (const auto& [name, code] : kNamed) {
        if (rest == name) {
            codes.push_back(code);
            return codes;
        }
    }
    // Letters and digits are their own virtual keys, letters in upper case.
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        codes.push_back(static_cast<WORD>(std::toupper(static_cast<unsigned char>(rest[0]))));
        return codes;
    }
    return {};
}

bool BringToForeground(HWND hwnd) {
    const DWORD start = GetTickCount();
    SetForegroundWindow(hwnd);
    while (GetForegroundWindow() != hwnd) {
        if (GetTickCount() - start >= kSendTimeoutMs) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

// Waits until the command arrives or the time is up.
bool AwaitCommand(const probehook::CommandLog& log, UINT id) {
    const DWORD start = GetTickCount();
    while (log.count == 0 || log.lastId != id) {
        if (GetTickCount() - start >= kSendTimeoutMs) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

int Choose(HWND hwnd, const std::vector<std::string>& path) {
    if (!IsWindow(hwnd)) {
        return PrintError("no such window");
    }
    std::vector<probehook::MenuEntry> entries;
    const MenuStatus status = ReadMenu(hwnd, entries);
    if (status != MenuStatus::Read) {
        return PrintError(status == MenuStatus::NoMenu ? "the window has no menu bar"
                                                       : "the menu cannot be read");
    }
    std::vector<Key> keys;
    UINT id = 0;
    std::string error;
    if (!KeysFor(entries, path, keys, id, error)) {
        return PrintError(error);
    }
    if (!IsWindowEnabled(hwnd)) {
        return PrintError("the window is disabled (a modal box is open?)");
    }
    const DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
    const auto shared = probehook::MappedView::Create(probehook::CommandMappingName(thread),
                                                      sizeof(probehook::CommandLog));
    const auto* log = shared.As<probehook::CommandLog>();
    const ThreadHook hook(WH_GETMESSAGE, thread);
    if (log == nullptr || !hook.Installed()) {
        return PrintError("cannot watch the window's commands");
    }
    if (!BringToForeground(hwnd)) {
        return PrintError("the window does not come to the foreground");
    }
    if (!SendKeys(keys)) {
        return PrintError("the keys cannot be sent");
    }
    const bool delivered = AwaitCommand(*log, id);
    std::string out = "{\"id\": ";
    AppendNumber(out, id);
    out += ", \"keys\": [";
    for (size_t i = 0; i < keys.size(); ++i) {
        out += i == 0 ? "" : ", ";
        AppendString(out, keys[i].name);
    }
    out += "], \"delivered\": ";
    out += delivered ? "true" : "false";
    out += "}";
    Print(out);
    return delivered ? 0 : 1;
}

// Types the chords into the window, brought to the foreground, each with its modifiers held
// down around the key. Returns before the window has handled them.
int Type(HWND hwnd, const std::vector<std::string>& chords) {
    if (!IsWindow(hwnd)) {
        return PrintError("no such window");
    }
    std::vector<INPUT> inputs;
    for (const std::string& chord : chords) {
        const std::vector<WORD> codes = ChordKeys(chord);
        if (codes.empty()) {
            return PrintError("no such key: " + chord);
        }
        for (const WORD code : codes) {
            AppendKeyEvent(inputs, code, 0);
        }
        for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
            AppendKeyEvent(inputs, *code, KEYEVENTF_KEYUP);
        }
    }
    if (!BringToForeground(hwnd)) {
        return PrintError("the window does not come to the foreground");
    }
    if (!SendInputs(inputs)) {
        return PrintError("the keys cannot be sent");
    }
    Print("{\"typed\": true}");
    return 0;
}

int Keep(DWORD seconds) {
    // Asking for the desktop window starts the desktop process; it stays while this one lives.
    GetDesktopWindow();
    Sleep(seconds * 1000);
    return 0;
}

// Pumps the messages of this thread's windows for that long.
void PumpFor(DWORD seconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD waited = GetTickCount() - start;
        if (waited >= seconds * 1000) {
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, seconds * 1000 - waited, QS_ALLINPUT);
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
    }
}

// Holds a combination, as another program that uses it would, and says whether it got it.
int Hold(const std::string& chord, DWORD seconds) {
    std::vector<WORD> codes = ChordKeys(chord);
    if (codes.empty()) {
        return PrintError("no such key: " + chord);
    }
    UINT modifiers = 0;
    for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
        modifiers |= codes[i] == VK_SHIFT     ? MOD_SHIFT
                     : codes[i] == VK_CONTROL ? MOD_CONTROL
                                              : MOD_ALT;
    }
    HWND window = CreateWindowExA(0, "STATIC", "Hold", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr);
    if (window == nullptr || !RegisterHotKey(window, 1, modifiers, codes.back())) {
        return PrintError("the key cannot be registered");
    }
    Print("{\"held\": true}");
    PumpFor(seconds);
    return 0;
}

// Another program's window in front of the others.
int Cover(const RECT& rect, DWORD seconds) {
    HWND window = CreateWindowExA(0, "STATIC", "Cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                  nullptr, nullptr, nullptr);
    if (window == nullptr || !BringToForeground(window)) {
        return PrintError("the cover does not come to the foreground");
    }
    Print("{\"covered\": true}");
    PumpFor(seconds);
    return 0;
}

int Metrics() {
    std::printf("{\"min_track\": [%d, %d]}\n", GetSystemMetrics(SM_CXMINTRACK),
                GetSystemMetrics(SM_CYMINTRACK));
    return 0;
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        auto& monitors = *reinterpret_cast<std::vector<MONITORINFO>*>(param);
        // The primary monitor first.
        monitors.insert(
            (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? monitors.begin() : monitors.end(), info);
    }
    return TRUE;
}

// The monitors' rectangles, and their work areas in the same order.
int Monitors() {
    std::vector<MONITORINFO> monitors;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    std::string out = "{\"monitors\": [";
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        out += i == 0 ? "" : ", ";
        AppendRect(out, monitors[i].rcMonitor);
    }
    out += "], \"work_areas\": [";
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        out += i == 0 ? "" : ", ";
        AppendRect(out, monitors[i].rcWork);
    }
    out += "]}";
    Print(out);
    return 0;
}

int Usage() {
    std::fputs("usage: probe list | window HWND | wait MS [title=T] [class=C] [exe=PATH]"
               " | click HWND ID [MS] | close HWND | command HWND ID"
               " | post|send HWND MSG WPARAM LPARAM | flood HWND MSG:WPARAM:LPARAM..."
               " | menu HWND | choose HWND CAPTION..."
               " | type HWND KEY... | measure HWND | dpi HWND DPI LEFT TOP RIGHT BOTTOM"
               " | keep SECONDS | metrics | monitors | messagewindows CLASS | minimize HWND"
               " | hold KEY SECONDS"
               " | cover LEFT TOP RIGHT BOTTOM SECONDS\n",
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
    if (command == "window" && argc == 3) {
        return ShowWindowOf(ParseWindow(argv[2]));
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
    if ((command == "post" || command == "send") && argc == 6) {
        const auto number = [&](int i) { return std::strtoull(argv[i], nullptr, 0); };
        return Deliver(command == "post", ParseWindow(argv[2]), static_cast<UINT>(number(3)),
                       static_cast<WPARAM>(number(4)), static_cast<LPARAM>(number(5)));
    }
    if (command == "flood" && argc >= 4) {
        return Flood(ParseWindow(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    }
    if (command == "menu" && argc == 3) {
        return Menu(ParseWindow(argv[2]));
    }
    if (command == "choose" && argc >= 4) {
        return Choose(ParseWindow(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    }
    if (command == "type" && argc >= 4) {
        return Type(ParseWindow(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    }
    if (command == "measure" && argc == 3) {
        return Measure(ParseWindow(argv[2]));
    }
    if (command == "dpi" && argc == 8) {
        const auto at = [&](int i) { return std::strtol(argv[i], nullptr, 10); };
        return ChangeDpi(ParseWindow(argv[2]), at(3), RECT{at(4), at(5), at(6), at(7)});
    }
    if (command == "keep" && argc == 3) {
        return Keep(ParseNumber(argv[2]));
    }
    if (command == "metrics" && argc == 2) {
        return Metrics();
    }
    if (command == "monitors" && argc == 2) {
        return Monitors();
    }
    if (command == "messagewindows" && argc == 3) {
        return MessageWindows(argv[2]);
    }
    if (command == "minimize" && argc == 3) {
        return Minimize(ParseWindow(argv[2]));
    }
    if (command == "hold" && argc == 4) {
        return Hold(argv[2], ParseNumber(argv[3]));
    }
    if (command == "cover" && argc == 7) {
        const auto at = [&](int i) { return std::strtol(argv[i], nullptr, 10); };
        return Cover(RECT{at(2), at(3), at(4), at(5)}, ParseNumber(argv[6]));
    }
    return Usage();
}
