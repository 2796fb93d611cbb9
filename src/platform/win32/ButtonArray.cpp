#include "platform/win32/ButtonArray.h"

#include "platform/Failure.h"
#include "platform/win32/Lengths.h"
#include "platform/win32/WindowsError.h"

#include <cstdint>

namespace vontaro::win32 {

namespace {

constexpr float kTemplateLeftTwips = 120;
constexpr float kTemplateTopTwips = 120;
constexpr float kTemplateWidthTwips = 1500;
constexpr float kTemplateHeightTwips = 375;
constexpr std::size_t kMaxFaceLength = LF_FACESIZE - 1;

std::string ElementName(int index) {
    return "Control array element " + std::to_string(index);
}

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    const int length = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

} // namespace

ButtonArray::ButtonArray(HINSTANCE instance, const ScreenMetrics& screen, FontCache& fonts)
    : instance_(instance), screen_(screen), fonts_(fonts), elements_(kLastButtonIndex + 1) {}

void ButtonArray::CreateTemplate(HWND parent) {
    parent_ = parent;
    Element element;
    element.left = PositionPixels(kTemplateLeftTwips, screen_.TwipsPerPixelX());
    element.top = PositionPixels(kTemplateTopTwips, screen_.TwipsPerPixelY());
    element.width = SizePixels(kTemplateWidthTwips, screen_.TwipsPerPixelX());
    element.height = SizePixels(kTemplateHeightTwips, screen_.TwipsPerPixelY());
    element.face = kDesignFontFace;
    element.points = kDesignFontPoints;
    Make(0, element, "Button 0", true);
}

void ButtonArray::Create(int index) {
    if (index < 0 || index > kLastButtonIndex) {
        throw Failure(ElementName(index) + " cannot be created: the index must lie between 0 and " +
                      std::to_string(kLastButtonIndex) + ".");
    }
    if (elements_[static_cast<std::size_t>(index)].window != nullptr) {
        throw Failure(ElementName(index) + " already exists.");
    }
    const Element& model = At(0);
    Make(index, model, WindowText(model.window), IsWindowEnabled(model.window) != FALSE);
}

void ButtonArray::Make(int index, Element element, const std::string& caption, bool enabled) {
    // Children are added at the bottom of the z-order, so the tab order is the index order.
    const DWORD style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (enabled ? 0 : WS_DISABLED);
    const auto id = static_cast<std::uintptr_t>(kFirstButtonId + index);
    element.window = CreateWindowExA(0, "BUTTON", caption.c_str(), style, element.left, element.top,
                                     element.width, element.height, parent_,
                                     reinterpret_cast<HMENU>(id), instance_, nullptr);
    if (element.window == nullptr) {
        throw Failure(ElementName(index) + " cannot be created: " + LastErrorText());
    }
    elements_[static_cast<std::size_t>(index)] = element;
    ApplyFont(element);
}

ButtonArray::Element& ButtonArray::At(int index) {
    if (index < 0 || index > kLastButtonIndex ||
        elements_[static_cast<std::size_t>(index)].window == nullptr) {
        throw Failure(ElementName(index) + " does not exist.");
    }
    return elements_[static_cast<std::size_t>(index)];
}

void ButtonArray::Place(const Element& element) {
    SetWindowPos(element.window, nullptr, element.left, element.top, element.width, element.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ButtonArray::ApplyFont(const Element& element) {
    HFONT font = fonts_.Get(element.face, EmPixels(element.points, screen_.dpiY));
    SendMessageA(element.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void ButtonArray::PassFocusOn() {
    if (IsWindowVisible(parent_)) {
        SetFocus(parent_);
    }
}

void ButtonArray::SetLeft(int index, float twips) {
    Element& element = At(index);
    element.left = PositionPixels(twips, screen_.TwipsPerPixelX());
    Place(element);
}

void ButtonArray::SetTop(int index, float twips) {
    Element& element = At(index);
    element.top = PositionPixels(twips, screen_.TwipsPerPixelY());
    Place(element);
}

void ButtonArray::SetWidth(int index, float twips) {
    Element& element = At(index);
    element.width = SizePixels(twips, screen_.TwipsPerPixelX());
    Place(element);
}

void ButtonArray::SetHeight(int index, float twips) {
    Element& element = At(index);
    element.height = SizePixels(twips, screen_.TwipsPerPixelY());
    Place(element);
}

void ButtonArray::SetCaption(int index, const std::string& caption) {
    SetWindowTextA(At(index).window, caption.c_str());
}

void ButtonArray::SetVisible(int index, bool visible) {
    const HWND window = At(index).window;
    const bool hadFocus = GetFocus() == window;
    ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
    if (hadFocus && !visible) {
        PassFocusOn();
    }
}

void ButtonArray::SetEnabled(int index, bool enabled) {
    const HWND window = At(index).window;
    const bool hadFocus = GetFocus() == window;
    EnableWindow(window, enabled ? TRUE : FALSE);
    if (hadFocus && !enabled) {
        PassFocusOn();
    }
}

void ButtonArray::SetFontName(int index, const std::string& name) {
    Element& element = At(index);
    if (name.empty()) {
        return;
    }
    // GDI keeps at most LF_FACESIZE - 1 characters of a face name.
    element.face = name.substr(0, kMaxFaceLength);
    ApplyFont(element);
}

void ButtonArray::SetFontSize(int index, float points) {
    Element& element = At(index);
    element.points = ClampFontPoints(points, element.points);
    ApplyFont(element);
}

int ButtonArray::IndexOf(HWND control) const {
    if (control == nullptr || GetParent(control) != parent_) {
        return -1;
    }
    // The id alone proves little, as another child could carry one in this range, so the stored
    // handle must match too. An id of 999 gives -1 and is turned away by the range check.
    const int index = GetDlgCtrlID(control) - kFirstButtonId;
    if (index < 0 || index > kLastButtonIndex ||
        elements_[static_cast<std::size_t>(index)].window != control) {
        return -1;
    }
    return index;
}

} // namespace vontaro::win32
