#include "win32/windows/Fonts.h"

#include "platform/FaceName.h"
#include "platform/Failure.h"
#include "win32/system/CodePage.h"

#include <algorithm>
#include <cmath>

namespace vontaro::win32 {

float ClampFontPoints(float points, float current) {
    if (std::isnan(points)) {
        return current;
    }
    return std::clamp(points, kMinFontPoints, kMaxFontPoints);
}

std::wstring FaceName(const std::string& face, unsigned codePage) {
    std::wstring wide = WideText(face, codePage);
    // Never half of a surrogate pair: the character goes whole, as the checker reports it.
    wide.resize(FaceNameUnitsHeld(std::wstring_view(wide)));
    return wide;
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
    // The face goes in UTF-16: the ANSI call would keep only LF_FACESIZE - 1 bytes of it, a
    // third of a name in CJK characters.
    const std::wstring wide = FaceName(face, ProcessCodePage());
    HFONT font = CreateFontW(-emPixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, wide.c_str());
    if (font == nullptr) {
        throw Failure("Cannot create the font \"" + face + "\" " + std::to_string(emPixels) +
                      " pixels high.");
    }
    fonts_.emplace(key, GdiObject<HFONT>(font));
    return font;
}

} // namespace vontaro::win32
