#include "win32/windows/PanelClaim.h"

#include "win32/system/CodePage.h"

#include <cstdio>
#include <vector>

namespace vontaro::win32 {
namespace {

// How long a later run waits for a starting one to show its window.
constexpr DWORD kWaitForWindowMilliseconds = 3000;
constexpr DWORD kPollMilliseconds = 50;

// The path as Windows resolves it (".", "..", "/"), in capitals.
std::wstring ComparablePath(const std::string& path) {
    const std::wstring wide = WideText(path, ProcessCodePage());
    std::wstring full = wide;
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed > 0) {
        std::vector<wchar_t> buffer(needed + 1, L'\0');
        const DWORD written = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()),
                                               buffer.data(), nullptr);
        if (written > 0 && written < buffer.size()) {
            full.assign(buffer.data(), written);
        }
    }
    if (!full.empty()) {
        CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    }
    return full;
}

bool IsVontaroWindow(HWND window, DWORD process, const char* windowClass) {
    if (window == nullptr || !IsWindow(window) || process == GetCurrentProcessId()) {
        return false;
    }
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64] = {};
    return owner == process && GetClassNameA(window, name, sizeof name) > 0 &&
           lstrcmpA(name, windowClass) == 0;
}

} // namespace

std::string PanelClaimName(const std::string& path) {
    // 64-bit FNV-1a over the UTF-16 units.
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t unit : ComparablePath(path)) {
        hash = (hash ^ static_cast<std::uint16_t>(unit)) * 1099511628211ull;
    }
    char name[64] = {};
    std::snprintf(name, sizeof name, "Local\\Vontaro.Panel.%016llx",
                  static_cast<unsigned long long>(hash));
    return name;
}

bool PanelClaim::Claim(const std::string& path, const char* windowClass) {
    Release();
    const std::string name = PanelClaimName(path);
    const HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              sizeof(Shown), name.c_str());
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (mapping == nullptr) {
        // Without the claim the panel shows as it always did.
        return true;
    }
    auto* shown = static_cast<Shown*>(
        MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(Shown)));
    if (shown == nullptr) {
        CloseHandle(mapping);
        return true;
    }
    if (!existed) {
        mapping_ = mapping;
        shown_ = shown;
        shown_->process = GetCurrentProcessId();
        if (window_ != nullptr) {
            Publish(window_);
        }
        return true;
    }
    // Another run holds it: its window may still be on its way.
    HWND other = nullptr;
    for (DWORD waited = 0;; waited += kPollMilliseconds) {
        // The other process writes it meanwhile.
        const volatile Shown* seen = shown;
        const DWORD process = seen->process;
        const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(seen->window));
        if (IsVontaroWindow(window, process, windowClass)) {
            other = window;
            break;
        }
        if (waited >= kWaitForWindowMilliseconds) {
            break;
        }
        Sleep(kPollMilliseconds);
    }
    UnmapViewOfFile(shown);
    CloseHandle(mapping);
    if (other == nullptr) {
        return true;
    }
    if (IsIconic(other)) {
        // Asynchronous: a window that does not answer holds this run up no longer.
        ShowWindowAsync(other, SW_RESTORE);
    }
    SetForegroundWindow(other);
    return false;
}

void PanelClaim::Publish(HWND window) {
    window_ = window;
    if (shown_ != nullptr) {
        shown_->window = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
    }
}

void PanelClaim::Release() {
    if (shown_ != nullptr) {
        UnmapViewOfFile(shown_);
        shown_ = nullptr;
    }
    if (mapping_ != nullptr) {
        CloseHandle(mapping_);
        mapping_ = nullptr;
    }
}

} // namespace vontaro::win32
