// probehook: what probe.exe and probehook.dll share. Menus cannot be read from another process
// under Wine, so the probe hooks the thread of the window and the hook, running in that
// process, copies the menu bar into shared memory. It also notes the menu commands the thread
// takes from its queue, which is how the probe knows that a choice it typed arrived.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstdio>
#include <string>
#include <windows.h>

namespace probehook {

// Sent to the window, wParam = the probe's process id: copy the menu bar into the probe's
// menu mapping.
inline constexpr char kReadMenuMessage[] = "VontaroProbeReadMenu";

inline constexpr int kMaxEntries = 512;
inline constexpr int kMaxText = 256;
// Deeper menus are cut off; real ones have two or three levels.
inline constexpr int kMaxDepth = 8;

// One menu item, in the order of a depth-first walk: the items of a popup follow it with
// depth + 1.
struct MenuEntry {
    LONG depth;
    UINT id;
    UINT type;  // MFT_* bits
    UINT state; // MFS_* bits
    LONG popup; // nonzero for an item that opens a popup
    char text[kMaxText];
};

struct MenuSnapshot {
    LONG done;      // nonzero once the hook has written the snapshot
    LONG hasMenu;   // nonzero if the window has a menu bar
    LONG truncated; // nonzero if entries were left out
    LONG count;
    MenuEntry entries[kMaxEntries];
};

// Menu commands (WM_COMMAND from a menu) that the hooked thread took from its queue.
struct CommandLog {
    LONG count;
    UINT lastId;
};

inline std::string MenuMappingName(DWORD probeProcessId) {
    char name[64];
    std::snprintf(name, sizeof name, "VontaroProbeMenu.%lu", probeProcessId);
    return name;
}

inline std::string MeasureMappingName(DWORD probeProcessId) {
    char name[64];
    std::snprintf(name, sizeof name, "VontaroProbeMeasure.%lu", probeProcessId);
    return name;
}

inline std::string DpiMappingName(DWORD probeProcessId) {
    char name[64];
    std::snprintf(name, sizeof name, "VontaroProbeDpi.%lu", probeProcessId);
    return name;
}

inline std::string CommandMappingName(DWORD threadId) {
    char name[64];
    std::snprintf(name, sizeof name, "VontaroProbeCommands.%lu", threadId);
    return name;
}

// Sent to a top-level window, wParam = the probe's process id: measure each child control's
// text with the control's own font (fonts belong to their process) into the probe's measure
// mapping.
inline constexpr char kMeasureMessage[] = "VontaroProbeMeasure";
// Sent to a top-level window, wParam = the probe's process id: hand the window the
// WM_DPICHANGED of the probe's DPI mapping, as Windows does when it moves to a monitor of
// another DPI. The message carries a pointer, so it has to come from inside the process.
inline constexpr char kChangeDpiMessage[] = "VontaroProbeChangeDpi";

inline constexpr int kMaxControls = 1100;

struct ControlMeasure {
    HWND control;
    LONG textWidth; // of the text as DrawText shows it on one line, "&" prefixes taken out
    LONG textHeight;
    // The height of the text word-wrapped to the control's inner width, as a static control
    // shows it.
    LONG wrappedHeight;
    LONG fontHeight; // lfHeight of the control's font; 0 when it uses the system font
    // In UTF-8: the face that the control's font asks for, and the one GDI realised for it.
    char askedFace[128];
    char realisedFace[128];
};

struct MeasureSnapshot {
    LONG done;
    LONG count;
    ControlMeasure controls[kMaxControls];
};

struct DpiChange {
    LONG done;
    LONG dpi;
    RECT suggested;
};

// The hook procedures, for SetWindowsHookExA: WH_CALLWNDPROC (readMenu, inspect) and
// WH_GETMESSAGE (logCommands).
struct HookProcedures {
    HOOKPROC readMenu;
    HOOKPROC logCommands;
    HOOKPROC inspect;
};

// The one export of probehook.dll, undecorated with every compiler.
using GetHookProceduresFunction = void (*)(HookProcedures*);
inline constexpr char kGetHookProceduresName[] = "GetHookProcedures";

// A view of a named file mapping, unmapped and closed with it. The probe creates the mapping
// (zeroed); the hook opens the one the probe made.
class MappedView {
public:
    static MappedView Create(const std::string& name, DWORD size) {
        return MappedView(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size,
                                             name.c_str()));
    }
    static MappedView Open(const std::string& name) {
        return MappedView(OpenFileMappingA(FILE_MAP_WRITE, FALSE, name.c_str()));
    }
    MappedView(MappedView&& other) noexcept : mapping_(other.mapping_), data_(other.data_) {
        other.mapping_ = nullptr;
        other.data_ = nullptr;
    }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    MappedView& operator=(MappedView&&) = delete;
    ~MappedView() {
        if (data_ != nullptr) {
            UnmapViewOfFile(data_);
        }
        if (mapping_ != nullptr) {
            CloseHandle(mapping_);
        }
    }

    template <typename T>
    T* As() const {
        return static_cast<T*>(data_);
    }

private:
    explicit MappedView(HANDLE mapping) : mapping_(mapping) {
        if (mapping_ != nullptr) {
            data_ = MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, 0);
        }
    }

    HANDLE mapping_ = nullptr;
    void* data_ = nullptr;
};

} // namespace probehook
