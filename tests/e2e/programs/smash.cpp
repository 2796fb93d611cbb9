// smash: overruns a buffer on its own stack by its command line's length, as a careless copy
// would. Built like every program of the project, it must be stopped by the stack protector
// (exit code 0xC0000409) before the overrun function returns; without the protector it returns
// through whatever the copy left there.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstring>
#include <windows.h>

namespace {

// Not inlined, so that its frame and canary are its own.
[[gnu::noinline]] int Copy(const char* text) {
    char buffer[8];
    // The copy goes through a volatile pointer: the compiler cannot see its size and check it.
    char* volatile target = buffer;
    std::memcpy(target, text, std::strlen(text) + 1);
    return buffer[0];
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    return Copy(commandLine) == 0 ? 0 : 1;
}
