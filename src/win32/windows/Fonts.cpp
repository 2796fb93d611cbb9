#include "win32/windows/Fonts.h"

#include "platform/Failure.h"

#include <algorithm>
#include <cmath>

namespace vontaro::win32 {

float ClampFontPoints(float points, float current) {
    if (std::isnan(points)) {
        return current;
    }
    return std::clamp(points, kMinFontPoints, kMaxFontPoints);
}

int RealisedEmPixels(HFONT font, int requested) {
    const WindowDC screen;
    if (screen.Get() == nullptr) {
        return requested;
    }
    const Selection selected(screen.Get(), font);
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(screen.Get(), &metrics) && metrics.tmHeight > metrics.tmInternalLeading) {
        return metrics.tmHeight - metrics.tmInternalLeading;
    }
    return requested;
}

HFONT FontCache::Get(const std::string& face, int emPixels, int weight) {
    const auto key = std::make_tuple(face, emPixels, weight);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second.Get();
    }
    // A negative height asks for the em height rather than the cell height, as point sizes do.
    HFONT font = CreateFontA(-emPixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    if (font == nullptr) {
        throw Failure("Cannot create the font \"" + face + "\" " + std::to_string(emPixels) +
                      " pixels high.");
    }
    fonts_.emplace(key, GdiObject<HFONT>(font));
    return font;
}

} // namespace vontaro::win32
