// recorder: a program for test databases to start. It appends one JSON line with its current
// directory and its whole command line, as Windows hands them to a Unicode program, to
// recorder.log beside its own file, then exits. Characters beyond ASCII are written as JSON
// escapes of their UTF-16 units, so the log is ASCII and reads back exactly.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

std::string Quoted(const wchar_t* text) {
    std::string out = "\"";
    for (const wchar_t* p = text; *p; ++p) {
        const auto unit = static_cast<unsigned>(*p);
        if (unit == '"' || unit == '\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit < 0x20 || unit >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unit);
            out += escape;
        } else {
            out += static_cast<char>(unit);
        }
    }
    return out + "\"";
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);

    wchar_t own[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
    std::wstring path(own, length);
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"recorder.log";

    const std::string line = "{\"cwd\": " + Quoted(directory) +
                             ", \"command_line\": " + Quoted(GetCommandLineW()) + "}\n";
    HANDLE log = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(log);
    return ok && written == line.size() ? 0 : 1;
}
