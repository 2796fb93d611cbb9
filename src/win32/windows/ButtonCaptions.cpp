#include "win32/windows/ButtonCaptions.h"

#include "win32/system/Handles.h"

#include <string>

namespace vontaro::win32 {
namespace {

// The push button's label lies inside its 3-D edge, and inside the default button's frame.
RECT LabelRect(HWND button, RECT client) {
    if ((GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        InflateRect(&client, -1, -1);
    }
    InflateRect(&client, -2, -2);
    return client;
}

std::wstring CaptionOf(HWND button) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(button)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(button, text.data(), static_cast<int>(text.size()))));
    return text;
}

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || GetIconInfo(icon, &info) == FALSE) {
        return {0, 0};
    }
    BITMAP bitmap{};
    GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    } else {
        // A monochrome icon holds its mask and its image one above the other.
        bitmap.bmHeight /= 2;
    }
    if (info.hbmMask != nullptr) {
        DeleteObject(info.hbmMask);
    }
    return {bitmap.bmWidth, bitmap.bmHeight};
}

// Where the label goes and whether the caption fits there, measured on dc with the button's
// font selected.
struct CaptionLayout {
    RECT label{};
    HICON icon = nullptr;
    SIZE iconSize{};
    RECT margin{};
    std::wstring caption;
    bool fits = true;
};

CaptionLayout LayOut(HWND button, HDC dc, const RECT& client) {
    CaptionLayout layout;
    layout.label = LabelRect(button, client);
    layout.caption = CaptionOf(button);
    layout.icon = reinterpret_cast<HICON>(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0));
    layout.iconSize = IconSize(layout.icon);
    SendMessageA(button, BCM_GETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&layout.margin));
    RECT text{0, 0, 0, 0};
    DrawTextW(dc, layout.caption.c_str(), static_cast<int>(layout.caption.size()), &text,
              DT_CALCRECT | DT_SINGLELINE);
    const LONG room = layout.label.right - layout.label.left - layout.iconSize.cx -
                      layout.margin.left - layout.margin.right;
    layout.fits = text.right - text.left <= room;
    return layout;
}

struct DrawnText {
    const std::wstring* text;
    UINT format;
};

BOOL CALLBACK DrawTextPart(HDC dc, LPARAM data, WPARAM, int width, int height) {
    const auto& drawn = *reinterpret_cast<const DrawnText*>(data);
    RECT rect{0, 0, width, height};
    DrawTextW(dc, drawn.text->c_str(), static_cast<int>(drawn.text->size()), &rect, drawn.format);
    return TRUE;
}

void DrawCutCaption(const NMCUSTOMDRAW& draw, CaptionLayout& layout) {
    const HWND button = draw.hdr.hwndFrom;
    const HDC dc = draw.hdc;
    const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0;
    const UINT state = disabled ? DSS_DISABLED : DSS_NORMAL;
    const auto cues = static_cast<UINT>(SendMessageA(button, WM_QUERYUISTATE, 0, 0));
    RECT label = layout.label;
    if ((draw.uItemState & CDIS_SELECTED) != 0) {
        OffsetRect(&label, 1, 1);
    }
    if (layout.icon != nullptr) {
        const int top = label.top + (label.bottom - label.top - layout.iconSize.cy) / 2;
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(layout.icon), 0, label.left, top,
                   layout.iconSize.cx, layout.iconSize.cy, DST_ICON | state);
        label.left += layout.iconSize.cx;
    }
    label.left += layout.margin.left;
    label.right -= layout.margin.right;
    const DrawnText text{&layout.caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS |
                                              ((cues & UISF_HIDEACCEL) != 0 ? DT_HIDEPREFIX : 0U)};
    const COLORREF color = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const int mode = SetBkMode(dc, TRANSPARENT);
    if (label.right > label.left && label.bottom > label.top) {
        DrawStateW(dc, nullptr, DrawTextPart, reinterpret_cast<LPARAM>(&text), 0, label.left,
                   label.top, label.right - label.left, label.bottom - label.top,
                   DST_COMPLEX | state);
    }
    SetBkMode(dc, mode);
    SetTextColor(dc, color);
    if ((draw.uItemState & CDIS_FOCUS) != 0 && (cues & UISF_HIDEFOCUS) == 0) {
        RECT focus = LabelRect(button, draw.rc);
        DrawFocusRect(dc, &focus);
    }
}

} // namespace

bool CaptionFits(HWND button) {
    RECT client{};
    GetClientRect(button, &client);
    const WindowDC dc(button);
    if (dc.Get() == nullptr) {
        return true;
    }
    const Selection font(dc.Get(),
                         reinterpret_cast<HGDIOBJ>(SendMessageA(button, WM_GETFONT, 0, 0)));
    return LayOut(button, dc.Get(), client).fits;
}

LRESULT DrawButtonCaption(const NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage != CDDS_PREPAINT || draw.hdc == nullptr) {
        return CDRF_DODEFAULT;
    }
    const HWND button = draw.hdr.hwndFrom;
    const Selection font(draw.hdc,
                         reinterpret_cast<HGDIOBJ>(SendMessageA(button, WM_GETFONT, 0, 0)));
    CaptionLayout layout = LayOut(button, draw.hdc, draw.rc);
    if (layout.fits) {
        return CDRF_DODEFAULT;
    }
    DrawCutCaption(draw, layout);
    return CDRF_SKIPDEFAULT;
}

} // namespace vontaro::win32
