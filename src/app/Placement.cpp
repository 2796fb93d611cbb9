#include "panel/Placement.h"

#include "app/FrmVontaro.h"
#include "database/Warning.h"
#include "platform/Failure.h"
#include "platform/Screen.h"
#include "platform/System.h"
#include "platform/UpperCase.h"

#include <algorithm>
#include <cmath>

namespace vontaro {
namespace {

// HKCU\Software\Vontaro\Positions: a value for each database whose window is kept where the
// user moved it.
constexpr char kKeptPositionsKey[] = "Positions";

// A kept coordinate, in the database's pixels, within what a window position can be.
std::optional<int> KeptPixels(double twips, double twipsPerPixel) {
    const double pixels = twips / twipsPerPixel;
    if (!std::isfinite(pixels)) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(std::clamp(pixels, -32768.0, 32767.0)));
}

} // namespace

std::string FrmVontaro::KeptPositionName() const {
    return UpperCase(DatabasePath());
}

void FrmVontaro::PlaceWindow() {
    if (settings.RememberPosition) {
        // Whatever else is stored there is no position and leaves the file's.
        if (const auto text = system_.UserSetting(kKeptPositionsKey, KeptPositionName())) {
            if (const std::optional<PixelPosition> kept = ParseKeptPosition(*text)) {
                settings.WindowPosX = kept->left;
                settings.WindowPosY = kept->top;
            }
        }
    }
    const double twipsX = static_cast<float>(screen_.TwipsPerPixelX());
    const double twipsY = static_cast<float>(screen_.TwipsPerPixelY());
    WindowPosition at;
    TitleBar bar;
    try {
        at = {settings.WindowPosX.ToNumber() * twipsX, settings.WindowPosY.ToNumber() * twipsY};
        const double columns = settings.ButtonHorizontal.ToNumber();
        bar.width = settings.ButtonWidth.ToNumber() * twipsX * columns +
                    settings.ButtonPosX.ToNumber() * twipsX * (columns + 1) + Panel::kFrameWidth;
    } catch (const Failure&) {
        // A setting that is no number fails at the panel's set-up, at its item of the file.
        return;
    }
    bar.titleBarHeight = screen_.TitleBarHeightTwips();
    const std::optional<WindowPosition> moved = PositionOnWorkArea(at, bar, screen_.WorkAreas());
    if (!moved) {
        return;
    }
    ShowWarning(system_, "Your Windows is beyond the current screen Size!", NewLine,
                "Setting a Default Coordinate of 0.");
    const PositionMove move{moved->left != at.left, moved->top != at.top};
    if (move.left) {
        settings.WindowPosX = 0;
    }
    if (move.top) {
        settings.WindowPosY = 0;
    }
    loadObserver_->PositionMoved(move);
}

void FrmVontaro::WindowMoved(double leftTwips, double topTwips) {
    if (!settings.RememberPosition) {
        return;
    }
    const std::optional<int> left = KeptPixels(leftTwips, screen_.TwipsPerPixelX());
    const std::optional<int> top = KeptPixels(topTwips, screen_.TwipsPerPixelY());
    if (!left || !top) {
        return;
    }
    // A position Windows cannot keep is lost at the end of the run, as any other would be.
    system_.StoreUserSetting(kKeptPositionsKey, KeptPositionName(),
                             KeptPositionText({*left, *top}));
}

} // namespace vontaro
