#pragma once

#include "platform/FaceName.h"
#include "win32/system/Handles.h"
#include "win32/system/Lengths.h"
#include "win32/system/Win32.h"

#include <map>
#include <string>
#include <tuple>

namespace vontaro::win32 {

// Font sizes are clamped to 1..1000 points: smaller sizes cannot be read and larger ones only
// make GDI slow. A size that is not a number leaves the font size unchanged.
inline constexpr float kMinFontPoints = 1.0f;
inline constexpr float kMaxFontPoints = 1000.0f;

float ClampFontPoints(float points, float current);

// What GDI keeps of a face name: LF_FACESIZE - 1 UTF-16 units, the portable rule's count.
static_assert(LF_FACESIZE - 1 == kFaceNameUnits);

// The face name, in codePage (the process code page), as GDI is handed it: in UTF-16, cut to
// kFaceNameUnits at a character, never inside one (FaceNameUnitsHeld).
std::wstring FaceName(const std::string& face, unsigned codePage);

// The em height GDI really gives the font, which for bitmap faces may differ from the height
// asked for.
int RealisedEmPixels(HFONT font, int requested);

// The program's fonts, shared by every window that uses the same face, height and weight; all
// freed with the cache, so it must outlive the windows that use them.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // weight is a LOGFONT weight (FW_NORMAL, FW_BOLD). Throws Failure when GDI cannot make the
    // font.
    HFONT Get(const std::string& face, int emPixels, int weight = FW_NORMAL);

private:
    std::map<std::tuple<std::string, int, int>, GdiObject<HFONT>> fonts_;
};

} // namespace vontaro::win32
