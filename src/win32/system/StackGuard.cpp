// The stack protector's canary and its failure, linked into every MinGW program of the project
// in place of GCC's libssp. libssp draws its canary from CryptGenRandom, which loads three
// crypto DLLs into each program before its first line runs (about 40 ms and 4 MB a start under
// Wine), and that before the program can restrict where DLLs come from. This canary is mixed as
// the Windows C runtime mixes its own stack cookie.
#include "win32/system/Win32.h"

#include <cstdint>

extern "C" {

// Read by every protected function on entry and exit. Constant until the constructor below
// runs, which is before any code of the program.
std::uintptr_t __stack_chk_guard = 0x2B992D00u;

// A protected function found its canary overwritten: the stack is not to be trusted, so the
// process ends on the spot, without unwinding, handlers or clean-up.
[[noreturn]] void __stack_chk_fail() {
    constexpr UINT kStackBufferOverrun = 0xC0000409; // STATUS_STACK_BUFFER_OVERRUN
    TerminateProcess(GetCurrentProcess(), kStackBufferOverrun);
    __builtin_trap();
}

} // extern "C"

namespace {

// Runs while no protected function is on the stack, and is not protected itself: it changes
// the canary that such a function would check.
[[gnu::constructor, gnu::no_stack_protector]] void SetStackGuard() {
    FILETIME time{};
    GetSystemTimeAsFileTime(&time);
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    std::uintptr_t guard = time.dwLowDateTime ^ time.dwHighDateTime ^ GetCurrentProcessId() ^
                           GetCurrentThreadId() ^ GetTickCount() ^ counter.LowPart ^
                           static_cast<std::uintptr_t>(counter.HighPart) ^
                           reinterpret_cast<std::uintptr_t>(&guard);
    // A zero low byte stops overflows by string copies at the canary.
    guard &= ~std::uintptr_t{0xFF};
    if (guard != 0) {
        __stack_chk_guard = guard;
    }
}

} // namespace
