#pragma once

#include "win32/system/Win32.h"

#include <cstdint>
#include <string>

namespace vontaro::win32 {

// The claim of one run on the panel of one database: a named file mapping of the user's
// session, named by a hash of the database's full path in capitals, which holds the process
// and the main window that show it. The first run on a database creates it; a later one finds
// it, brings that window forward and ends. What the mapping holds is only a hint: a window is
// brought forward only when it is a Vontaro main window of the process named, so another
// program that takes the name can at worst keep a second panel from being refused.
class PanelClaim {
public:
    PanelClaim() = default;
    PanelClaim(const PanelClaim&) = delete;
    PanelClaim& operator=(const PanelClaim&) = delete;
    ~PanelClaim() { Release(); }

    // False when another Vontaro shows the database at path, which is then restored if
    // minimised and brought forward; true when this run holds the claim now, or when no
    // running Vontaro answers for it within a few seconds.
    bool Claim(const std::string& path, const char* windowClass);
    // The main window that shows the database, for later runs to find.
    void Publish(HWND window);
    void Release();

private:
    // The mapping's content.
    struct Shown {
        std::uint32_t process;
        std::uint32_t window;
    };

    HANDLE mapping_ = nullptr;
    Shown* shown_ = nullptr;
    HWND window_ = nullptr;
};

// The name of the claim on the database at path: "Local\Vontaro.Panel." and a hash of its full
// path in capitals, as Windows compares file names.
std::string PanelClaimName(const std::string& path);

} // namespace vontaro::win32
