#include "win32/windows/MessagePointer.h"

#include <cstdint>

namespace vontaro::win32 {

bool IsAccessible(const void* address, std::size_t size, bool writable) {
    if (address == nullptr) {
        return false;
    }
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(address, &region, sizeof region) != sizeof region ||
        region.State != MEM_COMMIT || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) {
        return false;
    }
    constexpr DWORD kWritable =
        PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    constexpr DWORD kReadable = kWritable | PAGE_READONLY | PAGE_EXECUTE_READ;
    if ((region.Protect & (writable ? kWritable : kReadable)) == 0) {
        return false;
    }
    // The object must lie within the region; one that runs past it is not checked further.
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    const auto regionEnd = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    return size <= regionEnd - start;
}

} // namespace vontaro::win32
