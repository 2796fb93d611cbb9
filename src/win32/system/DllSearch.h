#pragma once

namespace vontaro::win32 {

// Keeps DLLs planted beside the program, or in the current directory, out of the process.
// Call first thing, before any window is made: from then on DLLs loaded by name come from the
// system directory, and the system's own copies of the DLLs that Windows loads later on the
// program's behalf (the visual styles of the common controls) are already in, so nobody
// searches for them again.
void RestrictDllSearch() noexcept;

} // namespace vontaro::win32
