/*
 * Reports neither drives nor a screen, for systems other than Windows.
 */
#include "check/HostSystem.h"

namespace vontaro::check {

std::unique_ptr<HostDrives> RealDrives() {
    return nullptr;
}

std::optional<ScreenSize> RealScreen() {
    return std::nullopt;
}

} // namespace vontaro::check
