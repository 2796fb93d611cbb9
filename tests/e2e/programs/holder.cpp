// holder: an editor that saves a file and keeps it open, unshared, for a while. Writes the bytes
// of SOURCE into TARGET, holds TARGET for MS milliseconds with no sharing, then closes it.
// Exit code 0 when it held the file, 1 when it could not write it.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstdlib>
#include <string>
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const HANDLE source =
        CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE) {
        return 1;
    }
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(source, chunk, sizeof chunk, &read, nullptr) && read > 0) {
        bytes.append(chunk, read);
    }
    CloseHandle(source);
    const HANDLE target =
        CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    const bool wrote =
        WriteFile(target, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    FlushFileBuffers(target);
    Sleep(static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
    CloseHandle(target);
    return wrote ? 0 : 1;
}
