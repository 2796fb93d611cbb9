#include "check/Svg.h"

#include "check/AccessKey.h"
#include "check/Report.h"

#include <cstdio>
#include <string>

namespace vontaro::check {
namespace {

// A fixed single border, caption bar and menu bar of the classic Windows look, in pixels. Their
// sum (3 + 18 + 19 + 3 = 43 pixels) is the 650 twips that the panel adds to the window's height,
// as 2 x 3 pixels are its 80 twips of width.
constexpr double kFrame = 3;
constexpr double kCaption = 18;
constexpr double kMenu = 19;
constexpr double kInnerTop = kFrame + kCaption + kMenu;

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

std::string Escaped(const std::string& ansi) {
    std::string out;
    for (const char c : Utf8FromAnsi(ansi)) {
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

// A raised 3-D edge: light top and left, dark bottom and right.
std::string RaisedEdge(double x, double y, double width, double height) {
    const std::string right = Number(x + width - 0.5);
    const std::string bottom = Number(y + height - 0.5);
    return "<path d=\"M" + Number(x + 0.5) + " " + bottom + "V" + Number(y + 0.5) + "H" + right +
           "\" fill=\"none\" stroke=\"#ffffff\"/><path d=\"M" + Number(x + 0.5) + " " + bottom +
           "H" + right + "V" + Number(y + 0.5) + "\" fill=\"none\" stroke=\"#000000\"/>";
}

std::string Caption(const std::string& caption, double x, double y, const std::string& style) {
    const CaptionParts parts = SplitCaption(caption);
    std::string text = "<text x=\"" + Number(x) + "\" y=\"" + Number(y) +
                       "\" text-anchor=\"middle\" dominant-baseline=\"central\" " + style +
                       " xml:space=\"preserve\">" + Escaped(parts.before);
    if (!parts.key.empty()) {
        text += "<tspan class=\"access-key\" text-decoration=\"underline\">" + Escaped(parts.key) +
                "</tspan>";
    }
    return text + Escaped(parts.after) + "</text>";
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
    svg += "<g class=\"frame\">" + Rect(0, 0, width, height, "fill=\"#c0c0c0\"") +
           RaisedEdge(0, 0, width, height) + "</g>\n";
    const double captionWidth = width - 2 * kFrame;
    svg += "<g class=\"caption\">" +
           Rect(kFrame, kFrame, captionWidth, kCaption, "fill=\"#000080\"") + "<text x=\"" +
           Number(kFrame + 4) + "\" y=\"" + Number(kFrame + kCaption / 2) +
           "\" dominant-baseline=\"central\" fill=\"#ffffff\" font-weight=\"bold\" "
           "font-family=\"Tahoma, 'DejaVu Sans', sans-serif\" font-size=\"11\">Vontaro</text>";
    // The minimise and close boxes; the window has no maximise box.
    for (const auto& [offset, glyph] : {std::pair{34.0, "_"}, std::pair{18.0, "x"}}) {
        const double x = kFrame + captionWidth - offset;
        svg += Rect(x, kFrame + 2, 16, 14, "fill=\"#c0c0c0\"") + RaisedEdge(x, kFrame + 2, 16, 14) +
               "<text x=\"" + Number(x + 8) + "\" y=\"" + Number(kFrame + 8) +
               "\" text-anchor=\"middle\" dominant-baseline=\"central\" font-size=\"10\" "
               "font-family=\"sans-serif\" font-weight=\"bold\">" +
               glyph + "</text>";
    }
    svg += "</g>\n";
    svg += "<g class=\"menu\">" +
           Rect(kFrame, kFrame + kCaption, captionWidth, kMenu, "fill=\"#c0c0c0\"") + "<text x=\"" +
           Number(kFrame + 7) + "\" y=\"" + Number(kFrame + kCaption + kMenu / 2) +
           "\" dominant-baseline=\"central\" font-family=\"Tahoma, 'DejaVu Sans', sans-serif\" "
           "font-size=\"11\">Main</text></g>\n";
    svg += "<g class=\"inner\" transform=\"translate(" + Number(kFrame) + " " + Number(kInnerTop) +
           ")\">" +
           Rect(0, 0, captionWidth, height - kInnerTop - kFrame,
                "class=\"background\" fill=\"" + Colour(page.backColor) + "\"") +
           "\n";
    for (const PictureButton& button : page.buttons) {
        svg += "<g class=\"button\" data-index=\"" + std::to_string(button.index) +
               "\" data-enabled=\"" + (button.enabled ? "true" : "false") + "\">" +
               Rect(button.left, button.top, button.width, button.height, "fill=\"#c0c0c0\"") +
               RaisedEdge(button.left, button.top, button.width, button.height);
        const double x = button.left + button.width / 2;
        const double y = button.top + button.height / 2;
        if (!button.enabled) {
            svg += Caption(button.caption, x + 1, y + 1, "fill=\"#ffffff\" " + font);
        }
        svg += Caption(button.caption, x, y,
                       std::string("fill=\"") + (button.enabled ? "#000000" : "#808080") + "\" " +
                           font) +
               "</g>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace vontaro::check
