// probehook.dll: hook procedures that probe.exe installs on the thread of another program's
// window (see probehook.h). They only read, and they hand every message on unchanged.
#include "probehook.h"

#include <cstring>

namespace {

// Flattens the menu tree in preorder: a popup's entry is followed at once by its items, one level
// deeper. A File popup with two items followed by an Edit popup gives depths 0, 1, 1, 0.
// GetMenuItemCount returns -1 on failure, so the loop then adds nothing.
void Walk(HMENU menu, LONG depth, probehook::MenuSnapshot& snapshot) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // This return leaves one level of recursion; a caller with items left meets the same check
        // on its next pass.
        if (snapshot.count >= probehook::kMaxEntries) {
            snapshot.truncated = 1;
            return;
        }
        probehook::MenuEntry& entry = snapshot.entries[snapshot.count++];
        std::memset(&entry, 0, sizeof entry);
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = entry.text;
        info.cch = probehook::kMaxText - 1;
        // The slot is already counted, so an item that can't be read keeps its place with empty
        // text.
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) {
            entry.text[0] = '\0';
        }
        entry.depth = depth;
        entry.id = info.wID;
        entry.type = info.fType;
        entry.state = info.fState;
        entry.popup = info.hSubMenu != nullptr;
        if (info.hSubMenu != nullptr) {
            // If kMaxDepth were 3, depths 0 to 2 would be recorded; a popup at depth 2 would keep
            // its own entry but lose its items.
            if (depth + 1 < probehook::kMaxDepth) {
                Walk(info.hSubMenu, depth + 1, snapshot);
            } else {
                snapshot.truncated = 1;
            }
        }
    }
}

LRESULT CALLBACK ReadMenu(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT readMenuMessage = RegisterWindowMessageA(probehook::kReadMenuMessage);
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The code is tested first because lParam is a CWPSTRUCT only for HC_ACTION.
    if (code == HC_ACTION && message->message == readMenuMessage) {
        const auto view = probehook::MappedView::Open(
            probehook::MenuMappingName(static_cast<DWORD>(message->wParam)));
        if (auto* snapshot = view.As<probehook::MenuSnapshot>()) {
            // Walk appends at count, so it must start from zero on each request.
            snapshot->count = 0;
            snapshot->truncated = 0;
            const HMENU bar = GetMenu(message->hwnd);
            // GetMenu's result is undefined for a child window, hence the IsMenu check.
            snapshot->hasMenu = bar != nullptr && IsMenu(bar);
            if (snapshot->hasMenu) {
                Walk(bar, 0, *snapshot);
            }
            // Set last, and also without a menu, so a finished request with hasMenu 0 differs from
            // one that never ran.
            snapshot->done = 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Measure(HWND window, probehook::MeasureSnapshot& snapshot) {
    snapshot.count = 0;
    const HDC dc = GetDC(window);
    for (HWND child = GetWindow(window, GW_CHILD);
         child != nullptr && snapshot.count < probehook::kMaxControls;
         child = GetWindow(child, GW_HWNDNEXT)) {
        probehook::ControlMeasure& measure = snapshot.controls[snapshot.count++];
        std::memset(&measure, 0, sizeof measure);
        measure.control = child;
        const auto font = reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0));
        LOGFONTW logFont{};
        if (font != nullptr && GetObjectW(font, sizeof logFont, &logFont) == sizeof logFont) {
            measure.fontHeight = logFont.lfHeight;
            WideCharToMultiByte(CP_UTF8, 0, logFont.lfFaceName, -1, measure.askedFace,
                                sizeof measure.askedFace - 1, nullptr, nullptr);
            if (dc != nullptr) {
                const HGDIOBJ before = SelectObject(dc, font);
                wchar_t realised[LF_FACESIZE] = {};
                GetTextFaceW(dc, LF_FACESIZE, realised);
                SelectObject(dc, before);
                WideCharToMultiByte(CP_UTF8, 0, realised, -1, measure.realisedFace,
                                    sizeof measure.realisedFace - 1, nullptr, nullptr);
            }
        }
        char text[1024] = {};
        const int length = GetWindowTextA(child, text, sizeof text);
        if (dc == nullptr || length <= 0) {
            continue;
        }
        const HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
        RECT extent{};
        DrawTextA(dc, text, length, &extent, DT_CALCRECT | DT_SINGLELINE);
        RECT inner{};
        GetClientRect(child, &inner);
        RECT wrapped{0, 0, inner.right, 0};
        DrawTextA(dc, text, length, &wrapped, DT_CALCRECT | DT_WORDBREAK);
        SelectObject(dc, old);
        measure.wrappedHeight = wrapped.bottom - wrapped.top;
        measure.textWidth = extent.right - extent.left;
        measure.textHeight = extent.bottom - extent.top;
    }
    if (dc != nullptr) {
        ReleaseDC(window, dc);
    }
}

LRESULT CALLBACK Inspect(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT measureMessage = RegisterWindowMessageA(probehook::kMeasureMessage);
    static const UINT changeDpiMessage = RegisterWindowMessageA(probehook::kChangeDpiMessage);
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == measureMessage) {
        const auto view = probehook::MappedView::Open(
            probehook::MeasureMappingName(static_cast<DWORD>(message->wParam)));
        if (auto* snapshot = view.As<probehook::MeasureSnapshot>()) {
            Measure(message->hwnd, *snapshot);
            snapshot->done = 1;
        }
    } else if (code == HC_ACTION && message->message == changeDpiMessage) {
        const auto view = probehook::MappedView::Open(
            probehook::DpiMappingName(static_cast<DWORD>(message->wParam)));
        if (auto* change = view.As<probehook::DpiChange>()) {
            // The window procedure gets a pointer to this local copy, so anything it writes there
            // doesn't reach the mapping.
            RECT suggested = change->suggested;
            const auto dpi = static_cast<WORD>(change->dpi);
            // WM_DPICHANGED carries the DPI in both words, so 144 gives 0x00900090. SendMessageA
            // returns after the window has handled it, so done also means handled.
            SendMessageA(message->hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
            change->done = 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK LogCommands(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // A menu posts WM_COMMAND with code 0 and no control. Peeks that leave the message in the
    // queue come here too; only its removal counts.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_COMMAND &&
        HIWORD(message->wParam) == 0 && message->lParam == 0) {
        // The message has no room for a mapping number, so the name comes from the id of the
        // thread taking it off its queue.
        const auto view =
            probehook::MappedView::Open(probehook::CommandMappingName(GetCurrentThreadId()));
        if (auto* log = view.As<probehook::CommandLog>()) {
            // Stored before the increment, so a reader that sees the new count doesn't find an
            // older id. After two quick commands only the second id remains, but count has risen
            // by 2.
            log->lastId = LOWORD(message->wParam);
            InterlockedIncrement(&log->count);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// C linkage keeps the exported name free of C++ mangling for lookup by name. The pointers are
// valid only while this DLL stays loaded.
extern "C" __declspec(dllexport) void GetHookProcedures(probehook::HookProcedures* procedures) {
    procedures->readMenu = ReadMenu;
    procedures->logCommands = LogCommands;
    procedures->inspect = Inspect;
}
