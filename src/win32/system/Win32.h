#pragma once

// The one place that includes the Windows header. Every file of the Win32 platform includes
// this instead of <windows.h>, so the macro clean-up below holds everywhere.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>

// System has a member named MessageBox; the macro would rename it to MessageBoxA.
#undef MessageBox
