// plant: a DLL that stands in for one planted beside a program under a system DLL's name. When
// a process loads it, it appends the path of that process's program to NAME.loaded beside
// itself (NAME: the DLL's own file name), and does nothing else.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <string>
#include <windows.h>

namespace {

void WriteMarker(HINSTANCE self) {
    char dll[MAX_PATH] = {};
    const DWORD dllLength = GetModuleFileNameA(self, dll, sizeof dll);
    char program[MAX_PATH] = {};
    const DWORD programLength = GetModuleFileNameA(nullptr, program, sizeof program);
    const std::string marker = std::string(dll, dllLength) + ".loaded";
    const std::string line = std::string(program, programLength) + "\r\n";
    HANDLE file = CreateFileA(marker.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
    }
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        WriteMarker(self);
    }
    return TRUE;
}
