/*
 * Works out which program a command line leads to and turns that program's icon into images for a
 * button. A document is followed through the registry's classes root to the command of its file
 * type. Icons are taken apart into 32-bit pixels, changed in memory, and built again as icons with
 * a mask and no alpha channel. The greyed image is made from a finished icon by the same two
 * steps, reading and rebuilding. No state is kept between calls, and failures come back as an
 * empty string or a null icon.
 */
#include "win32/background/IconFiles.h"

#include "platform/ProgramFile.h"
#include "win32/system/Files.h"

#include <cstdint>
#include <vector>

namespace vontaro::win32 {
namespace {

// The file that a press on the command line starts or opens.
CommandFile FileOf(const std::string& commandLine) {
    return FileOfCommand(commandLine, PathKindOf);
}

// A value of the classes root as text, environment variables expanded; empty when missing.
std::string ClassesValue(const std::string& key, const char* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE, &opened) !=
        ERROR_SUCCESS) {
        return {};
    }
    char value[MAX_PATH * 2] = {};
    // One byte is held back from the zeroed buffer, since a registry string may be stored without
    // its terminating null. A value too long for the rest makes the query fail and counts as
    // missing.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    const LONG read =
        RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(opened);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return {};
    }
    char expanded[MAX_PATH * 2] = {};
    const DWORD length = ExpandEnvironmentStringsA(value, expanded, sizeof expanded);
    // The length counts the terminating null, so one equal to the buffer's size still fits. When
    // the expansion fails or is too long, the text is returned unexpanded.
    return length > 0 && length <= sizeof expanded ? expanded : value;
}

// The program of the file type's default verb ("open" unless the type names another).
std::string OpeningProgram(const std::string& document) {
    const std::size_t dot = document.rfind('.');
    // A backslash after the last dot means the dot belongs to a folder, as in C:\a.b\notes, and
    // the file has no extension to look up.
    if (dot == std::string::npos || document.find('\\', dot) != std::string::npos) {
        return {};
    }
    // A null name reads a key's default value. For example, .txt may give txtfile, whose command
    // is then read from txtfile\shell\open\command.
    const std::string type = ClassesValue(document.substr(dot), nullptr);
    if (type.empty()) {
        return {};
    }
    std::string verb = ClassesValue(type + "\\shell", nullptr);
    if (verb.empty()) {
        verb = "open";
    }
    const std::string command = ClassesValue(type + "\\shell\\" + verb + "\\command", nullptr);
    const CommandFile program = FileOf(command);
    return program.kind == CommandFileKind::Program ? program.path : std::string();
}

// The icon's pixels, 32 bits each, rows from the top, with an alpha channel: the icon's own,
// or its mask's where it has none.
struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

bool ReadBits(HDC dc, HBITMAP bitmap, int width, int height, std::uint32_t* into) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top; a positive one would give them from the
    // bottom. Rows of 32-bit pixels need no padding, so the buffer must hold exactly width times
    // height of them.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), into, &format, DIB_RGB_COLORS) ==
           height;
}

// GetIconInfo hands over copies of both bitmaps, which are deleted here whatever the outcome. The
// icon itself stays the caller's. An icon without a colour bitmap gives false.
bool ReadIconPixels(HICON icon, IconPixels& pixels) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        return false;
    }
    BITMAP color{};
    bool read = false;
    if (info.hbmColor != nullptr && GetObjectA(info.hbmColor, sizeof color, &color) != 0 &&
        color.bmWidth > 0 && color.bmHeight > 0) {
        pixels.width = color.bmWidth;
        pixels.height = color.bmHeight;
        const auto count = static_cast<std::size_t>(pixels.width) * pixels.height;
        pixels.argb.assign(count, 0);
        const HDC dc = CreateCompatibleDC(nullptr);
        read = ReadBits(dc, info.hbmColor, pixels.width, pixels.height, pixels.argb.data());
        bool alpha = false;
        // An alpha byte of zero in every pixel means that the icon has no alpha channel, not that
        // it is invisible; its mask then decides. Icons made by IconFromPixels are read back this
        // way.
        for (const std::uint32_t pixel : pixels.argb) {
            alpha = alpha || (pixel >> 24) != 0;
        }
        if (read && !alpha) {
            std::vector<std::uint32_t> mask(count, 0);
            read = ReadBits(dc, info.hbmMask, pixels.width, pixels.height, mask.data());
            for (std::size_t k = 0; k < count; ++k) {
                // A set mask bit leaves the screen as it is.
                const bool transparent = (mask[k] & 0xFFFFFF) != 0;
                pixels.argb[k] = (pixels.argb[k] & 0xFFFFFF) | (transparent ? 0 : 0xFF000000u);
            }
        }
        DeleteDC(dc);
    }
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    if (info.hbmMask != nullptr) {
        DeleteObject(info.hbmMask);
    }
    return read;
}

// An icon without an alpha channel, the pixels drawn over the button's face where they are
// partly transparent: Windows draws such an icon through its mask, which costs less memory and
// time than blending, under Wine above all.
HICON IconFromPixels(const IconPixels& pixels, COLORREF face) {
    const auto count = static_cast<std::size_t>(pixels.width) * pixels.height;
    std::vector<std::uint32_t> colors(count, 0);
    // A monochrome mask's rows are whole 16-bit words.
    const int stride = (pixels.width + 15) / 16 * 2;
    std::vector<BYTE> maskBits(static_cast<std::size_t>(stride) * pixels.height, 0);
    // Blue comes first, to match the pixels, whose lowest byte is blue; a COLORREF has red lowest.
    const std::uint32_t faceChannels[3] = {GetBValue(face), GetGValue(face), GetRValue(face)};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::size_t k = static_cast<std::size_t>(y) * pixels.width + x;
            const std::uint32_t alpha = pixels.argb[k] >> 24;
            if (alpha == 0) {
                // The leftmost pixel is a byte's highest bit: x = 10 sets 0x20 in the row's second
                // byte. The colour must stay zero here, because it is XORed onto the screen where
                // the mask is set.
                maskBits[static_cast<std::size_t>(y) * stride + x / 8] |=
                    static_cast<BYTE>(0x80 >> (x % 8));
                continue;
            }
            std::uint32_t color = 0;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t channel = (pixels.argb[k] >> (8 * c)) & 0xFF;
                // A channel of 200 with alpha 128 over a face of 240 gives (25600 + 30480) / 255 =
                // 219. The top byte is left zero, so the new icon carries no alpha.
                color |= (channel * alpha + faceChannels[c] * (255 - alpha)) / 255 << (8 * c);
            }
            colors[k] = color;
        }
    }
    const HBITMAP color = CreateBitmap(pixels.width, pixels.height, 1, 32, colors.data());
    const HBITMAP mask = CreateBitmap(pixels.width, pixels.height, 1, 1, maskBits.data());
    HICON icon = nullptr;
    if (color != nullptr && mask != nullptr) {
        ICONINFO info{TRUE, 0, 0, mask, color};
        // CreateIconIndirect copies the bitmaps, so both are deleted below even when the icon was
        // made.
        icon = CreateIconIndirect(&info);
    }
    if (mask != nullptr) {
        DeleteObject(mask);
    }
    if (color != nullptr) {
        DeleteObject(color);
    }
    return icon;
}

} // namespace

std::string ProgramFileOf(const std::string& commandLine) {
    const CommandFile file = FileOf(commandLine);
    switch (file.kind) {
    case CommandFileKind::Program:
        return file.path;
    case CommandFileKind::Document:
        return OpeningProgram(file.path);
    case CommandFileKind::Folder:
    case CommandFileKind::None:
        break;
    }
    return {};
}

// The icon returned is always a new one, which the caller must destroy, even when the picture came
// from the shared system icon.
HICON ReadButtonImage(const std::string& program, int side, int gap) {
    HICON icon = nullptr;
    UINT id = 0;
    const UINT found =
        PrivateExtractIconsA(program.c_str(), 0, side, side, &icon, &id, 1, LR_DEFAULTCOLOR);
    // 0xFFFFFFFF: the file cannot be read; 0: it holds no icon.
    const bool own = found != 0 && found != 0xFFFFFFFF && icon != nullptr;
    if (!own) {
        // Shared by the system: not to be destroyed.
        icon = static_cast<HICON>(
            LoadImageA(nullptr, MAKEINTRESOURCEA(32512), IMAGE_ICON, side, side, LR_SHARED));
    }
    IconPixels pixels;
    const bool read = icon != nullptr && ReadIconPixels(icon, pixels);
    if (own) {
        DestroyIcon(icon);
    }
    if (!read) {
        return nullptr;
    }
    IconPixels padded;
    padded.width = pixels.width + gap;
    padded.height = pixels.height;
    // Zero pixels have alpha 0, so the columns not copied into stay transparent. With a width of
    // 16 and a gap of 4, the second row starts at 20 instead of 16.
    padded.argb.assign(static_cast<std::size_t>(padded.width) * padded.height, 0);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            padded.argb[static_cast<std::size_t>(y) * padded.width + x] =
                pixels.argb[static_cast<std::size_t>(y) * pixels.width + x];
        }
    }
    return IconFromPixels(padded, GetSysColor(COLOR_BTNFACE));
}

HICON GreyedImage(HICON image) {
    IconPixels pixels;
    if (!ReadIconPixels(image, pixels)) {
        return nullptr;
    }
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t faceChannels[3] = {GetBValue(face), GetGValue(face), GetRValue(face)};
    for (std::uint32_t& pixel : pixels.argb) {
        const std::uint32_t red = (pixel >> 16) & 0xFF;
        const std::uint32_t green = (pixel >> 8) & 0xFF;
        const std::uint32_t blue = pixel & 0xFF;
        // Its brightness, lifted towards the button's face, which shows through two fifths.
        const std::uint32_t grey = 112 + ((77 * red + 150 * green + 29 * blue) >> 8) / 2;
        // The alpha is kept, so transparent pixels remain so. With a face of 240, black has a grey
        // of 112 and ends at 163, while white has 239 and ends at 239: dark parts are lifted most.
        std::uint32_t greyed = pixel & 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            greyed |= (grey * 3 + faceChannels[c] * 2) / 5 << (8 * c);
        }
        pixel = greyed;
    }
    return IconFromPixels(pixels, face);
}

} // namespace vontaro::win32
