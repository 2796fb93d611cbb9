#pragma once

#include "check/HostDrives.h"

#include <memory>
#include <optional>

namespace vontaro::check {

// What the checker learns of the machine it runs on: on Windows its drives and screen; elsewhere
// nothing (no drives, the default screen).
std::unique_ptr<HostDrives> RealDrives();

struct ScreenSize {
    int width = 0;
    int height = 0;
};
std::optional<ScreenSize> RealScreen();

} // namespace vontaro::check
