#include "check/Svg.h"

#include "check/AccessKey.h"
#include "check/Report.h"
#include "platform/ButtonIcon.h"
#include "platform/FormDesign.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vontaro::check {
namespace {

// The fixed single border, the caption bar and the menu bar in pixels, as Wine's default look
// draws them at 96 DPI (measured on the real window): they take about the 80 twips of width
// and 650 twips of height that the panel adds to the buttons' area.
constexpr double kFrame = 3;
constexpr double kCaption = 18;
constexpr double kMenu = 20; // its last row a line
constexpr double kInnerTop = kFrame + kCaption + kMenu;
// A push button draws its caption within its edge and clips it there.
constexpr double kButtonEdge = 2;
constexpr char kFace[] = "#ffffff";       // buttons, the menu bar
constexpr char kEdge[] = "#aeaeae";       // a button's outline
constexpr char kGreyText[] = "#a0a0a0";   // a disabled caption
constexpr char kCaptionBar[] = "#3296fa"; // the active caption
constexpr char kFrameFace[] = "#f5f5f5";

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : PrintableText(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Colour(std::uint32_t colorref) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colorref & 0xFF, (colorref >> 8) & 0xFF,
                  (colorref >> 16) & 0xFF);
    return buffer;
}

std::string Rect(double x, double y, double width, double height, const std::string& attributes) {
    return "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
           "\" height=\"" + Number(height) + "\" " + attributes + "/>";
}

// One ring of a raised edge, inset pixels in: light top and left, dark bottom and right.
std::string EdgeRing(double x, double y, double width, double height, double inset,
                     const char* light, const char* dark) {
    const std::string left = Number(x + inset + 0.5);
    const std::string top = Number(y + inset + 0.5);
    const std::string right = Number(x + width - inset - 0.5);
    const std::string bottom = Number(y + height - inset - 0.5);
    return "<path d=\"M" + left + " " + bottom + "V" + top + "H" + right +
           "\" fill=\"none\" stroke=\"" + light + "\"/><path d=\"M" + left + " " + bottom + "H" +
           right + "V" + top + "\" fill=\"none\" stroke=\"" + dark + "\"/>";
}

std::string Caption(const std::string& caption, double x, double y, const std::string& style) {
    const CaptionParts parts = SplitCaption(caption);
    std::string text = "<text x=\"" + Number(x) + "\" y=\"" + Number(y) +
                       "\" text-anchor=\"middle\" " + style + " xml:space=\"preserve\">" +
                       Escaped(parts.before);
    if (!parts.key.empty()) {
        text += "<tspan class=\"access-key\" text-decoration=\"underline\">" + Escaped(parts.key) +
                "</tspan>";
    }
    return text + Escaped(parts.after) + "</text>";
}

// Where the button draws the icon of its program: left of the caption, the two centred together.
// The caption's width is not known here: a letter is about 0.6 em wide in the fonts that a
// picture falls back to.
std::string IconPlace(const PictureButton& button, double centre, double fontPixels) {
    const int side = IconPixels(static_cast<int>(button.height), 96);
    if (side == 0) {
        return {};
    }
    const CaptionParts parts = SplitCaption(button.caption);
    const double captionWidth =
        static_cast<double>(parts.before.size() + parts.key.size() + parts.after.size()) *
        fontPixels * 0.6;
    const double left = centre - (IconRoomPixels(side) + captionWidth) / 2;
    return Rect(left, button.top + (button.height - side) / 2, side, side,
                std::string("class=\"icon-place\" rx=\"2\" fill=\"") +
                    (button.icon == ButtonIcon::Greyed ? kFrameFace : "#c8d4e8") + "\" stroke=\"" +
                    (button.icon == ButtonIcon::Greyed ? kGreyText : "#5a78a8") +
                    "\" stroke-dasharray=\"2 1\"");
}

} // namespace

std::string PageSvg(const PagePicture& page) {
    const double width = page.width > 2 * kFrame ? page.width : 2 * kFrame;
    const double height = page.height > kInnerTop + kFrame ? page.height : kInnerTop + kFrame;
    const double fontPixels = page.fontPoints * 96.0 / 72.0;
    const std::string font = "font-family=\"" + Escaped(page.fontName) +
                             ", Tahoma, 'DejaVu Sans', sans-serif\" font-size=\"" +
                             Number(fontPixels) + "\"";
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Number(width) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " +
                      Number(width) + " " + Number(height) + "\" data-page=\"" +
                      std::to_string(page.page) + "\">\n";
    svg += "<title>Vontaro, page " + std::to_string(page.page) + "</title>\n";
    svg += "<g class=\"frame\">" +
           Rect(0, 0, width, height, std::string("fill=\"") + kFrameFace + "\"") +
           EdgeRing(0, 0, width, height, 0, "#e3e3e3", "#6a6a6a") +
           EdgeRing(0, 0, width, height, 1, "#ffffff", "#a6a6a6") + "</g>\n";
    const double captionWidth = width - 2 * kFrame;
    svg +=
        "<g class=\"caption\">" +
        Rect(kFrame, kFrame, captionWidth, kCaption, std::string("fill=\"") + kCaptionBar + "\"") +
        "<text x=\"" + Number(kFrame + 20) + "\" y=\"" + Number(kFrame + kCaption / 2 + 4) +
        "\" fill=\"#000000\" "
        "font-family=\"Tahoma, 'DejaVu Sans', sans-serif\" font-size=\"11\">Vontaro</text>";
    // The window's icon, then the minimise box, the maximise box (greyed: the window keeps its
    // size) and the close box.
    svg += Rect(kFrame + 2, kFrame + 1, 16, 16, "fill=\"#000080\" class=\"icon\"");
    const struct {
        double offset;
        const char* glyph;
        const char* colour;
    } boxes[] = {{50, "_", "#000000"}, {34, "\u25a1", kGreyText}, {18, "\u00d7", "#000000"}};
    for (const auto& box : boxes) {
        const double x = kFrame + captionWidth - box.offset;
        svg += Rect(x, kFrame + 2, 16, 14, std::string("fill=\"") + kFrameFace + "\"") +
               EdgeRing(x, kFrame + 2, 16, 14, 0, "#ffffff", "#6a6a6a") + "<text x=\"" +
               Number(x + 8) + "\" y=\"" + Number(kFrame + 13) +
               "\" text-anchor=\"middle\" font-size=\"11\" "
               "font-family=\"'DejaVu Sans', sans-serif\" fill=\"" +
               box.colour + "\">" + box.glyph + "</text>";
    }
    svg += "</g>\n";
    const CaptionParts menu = SplitCaption(design::kMenuCaption);
    svg += "<g class=\"menu\">" +
           Rect(kFrame, kFrame + kCaption, captionWidth, kMenu,
                std::string("fill=\"") + kFace + "\"") +
           Rect(kFrame, kFrame + kCaption, captionWidth, 1,
                std::string("fill=\"") + kFrameFace + "\"") +
           "<text x=\"" + Number(kFrame + 7) + "\" y=\"" +
           Number(kFrame + kCaption + kMenu / 2 + 4) +
           "\" font-family=\"Tahoma, 'DejaVu Sans', sans-serif\" font-size=\"11\">" +
           Escaped(menu.before) + "<tspan text-decoration=\"underline\">" + Escaped(menu.key) +
           "</tspan>" + Escaped(menu.after) + "</text></g>\n";
    // The inner area clips what lies beyond it, and each button its caption, as the window and
    // its buttons do; a button of no size shows nothing.
    const double innerWidth = std::max(0.0, page.innerWidth);
    const double innerHeight = std::max(0.0, page.innerHeight);
    svg += "<defs><clipPath id=\"inner\">" + Rect(0, 0, innerWidth, innerHeight, "") +
           "</clipPath></defs>\n";
    svg += "<g class=\"inner\" transform=\"translate(" + Number(kFrame) + " " + Number(kInnerTop) +
           ")\" clip-path=\"url(#inner)\">" +
           Rect(0, 0, captionWidth, height - kInnerTop - kFrame,
                "class=\"background\" fill=\"" + Colour(page.backColor) + "\"") +
           "\n";
    for (const PictureButton& button : page.buttons) {
        if (button.width <= 0 || button.height <= 0) {
            continue;
        }
        const std::string clip = "caption-" + std::to_string(button.index);
        svg +=
            "<g class=\"button\" data-index=\"" + std::to_string(button.index) +
            "\" data-enabled=\"" + (button.enabled ? "true" : "false") + "\">" +
            Rect(button.left, button.top, button.width, button.height,
                 std::string("fill=\"") + kFace + "\"") +
            Rect(button.left + 0.5, button.top + 0.5, button.width - 1, button.height - 1,
                 std::string("class=\"outline\" fill=\"none\" stroke=\"") + kEdge + "\" rx=\"1\"") +
            "<clipPath id=\"" + clip + "\">" +
            Rect(button.left + kButtonEdge, button.top + kButtonEdge,
                 std::max(0.0, button.width - 2 * kButtonEdge),
                 std::max(0.0, button.height - 2 * kButtonEdge), "") +
            "</clipPath>";
        double x = button.left + button.width / 2;
        if (button.icon != ButtonIcon::None) {
            svg += IconPlace(button, x, fontPixels);
            x += IconRoomPixels(IconPixels(static_cast<int>(button.height), 96)) / 2.0;
        }
        // The baseline a little below the middle centres the letters' body.
        const double y = button.top + button.height / 2 + fontPixels * 0.36;
        svg += Caption(button.caption, x, y,
                       std::string("fill=\"") + (button.enabled ? "#000000" : kGreyText) + "\" " +
                           font + " clip-path=\"url(#" + clip + ")\"") +
               "</g>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace vontaro::check
