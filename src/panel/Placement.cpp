#include "panel/Placement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vontaro {
namespace {

constexpr int kLowestPosition = -32768;
constexpr int kHighestPosition = 32767;

// A NaN length counts as none, an infinite one reaches everywhere.
double AtLeastATwip(double length) {
    return std::isnan(length) ? 1.0 : std::max(length, 1.0);
}

bool Overlaps(double start, double length, double areaStart, double areaEnd) {
    return start < areaEnd && start + length > areaStart;
}

// The whole number of a part of "left,top": an optional minus and digits, within range.
std::optional<int> PositionPart(std::string_view part) {
    if (part.empty() || part.front() == '+') {
        return std::nullopt;
    }
    int value = 0;
    const char* end = part.data() + part.size();
    const auto [stop, error] = std::from_chars(part.data(), end, value);
    if (error != std::errc() || stop != end || value < kLowestPosition ||
        value > kHighestPosition) {
        return std::nullopt;
    }
    return value;
}

} // namespace

bool TitleBarOnWorkArea(const WindowPosition& at, const TitleBar& bar,
                        const std::vector<ScreenRect>& workAreas) {
    if (workAreas.empty()) {
        return true;
    }
    const double width = AtLeastATwip(bar.width);
    const double height = AtLeastATwip(bar.titleBarHeight);
    return std::any_of(workAreas.begin(), workAreas.end(), [&](const ScreenRect& area) {
        return Overlaps(at.left, width, area.left, area.right) &&
               Overlaps(at.top, height, area.top, area.bottom);
    });
}

std::optional<WindowPosition> PositionOnWorkArea(const WindowPosition& at, const TitleBar& bar,
                                                 const std::vector<ScreenRect>& workAreas) {
    if (TitleBarOnWorkArea(at, bar, workAreas)) {
        return std::nullopt;
    }
    for (const WindowPosition candidate : {WindowPosition{at.left, 0}, WindowPosition{0, at.top}}) {
        if (TitleBarOnWorkArea(candidate, bar, workAreas)) {
            return candidate;
        }
    }
    return WindowPosition{0, 0};
}

std::string KeptPositionText(const PixelPosition& position) {
    return std::to_string(position.left) + "," + std::to_string(position.top);
}

std::optional<PixelPosition> ParseKeptPosition(const std::string& text) {
    const std::string_view all = text;
    const auto comma = all.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> left = PositionPart(all.substr(0, comma));
    const std::optional<int> top = PositionPart(all.substr(comma + 1));
    if (!left || !top) {
        return std::nullopt;
    }
    return PixelPosition{*left, *top};
}

} // namespace vontaro
