#include "win32/windows/ButtonArray.h"

#include "platform/Failure.h"
#include "platform/Substitute.h"
#include "win32/system/Lengths.h"
#include "win32/system/WindowsError.h"

#include <cstdint>
#include <utility>

namespace vontaro::win32 {

namespace {

// Wine converts the window name of CreateWindowExA in a string with a 16-bit length in bytes,
// terminator included, so a longer caption would be lost; SetWindowTextA takes any length.
constexpr std::size_t kLongestCreationCaption = 32766;

// The button keeps track of the focus itself; GetFocus would cost Wine a round trip to its
// server for every button of a page.
bool HasFocus(HWND button) {
    return (SendMessageA(button, BM_GETSTATE, 0, 0) & BST_FOCUS) != 0;
}

} // namespace

ButtonArray::ButtonArray(HINSTANCE instance, const ScreenMetrics& dpi, FontCache& fonts,
                         RedrawBatch& batch)
    : instance_(instance), dpi_(dpi), fonts_(fonts), batch_(batch),
      elements_(kLastButtonIndex + 1) {
    Element& element = elements_[0];
    element.exists = true;
    element.twips = {design::kTemplateLeft, design::kTemplateTop, design::kTemplateWidth,
                     design::kTemplateHeight};
    element.pixels = ControlPixels(element.twips, dpi_.dpiX, dpi_.dpiY);
    element.caption = design::kTemplateCaption;
    element.face = design::kFontFace;
    element.points = design::kFontPoints;
}

void ButtonArray::Attach(HWND parent) {
    parent_ = parent;
    for (int index = 0; index <= kLastButtonIndex; ++index) {
        const Element& element = elements_[static_cast<std::size_t>(index)];
        // The template is never shown, but it is a window like the elements made from it.
        if (element.exists && (index == 0 || element.visible)) {
            Realise(index);
        }
    }
}

void ButtonArray::Create(int index) {
    if (index < 0 || index > kLastButtonIndex) {
        throw ElementOutOfRange(index, kLastButtonIndex);
    }
    if (elements_[static_cast<std::size_t>(index)].exists) {
        throw ElementExists(index);
    }
    Element element = At(0);
    element.window = nullptr;
    element.visible = false;
    elements_[static_cast<std::size_t>(index)] = std::move(element);
}

void ButtonArray::Unload(int index) {
    if (index == 0) {
        throw TemplateUnloaded();
    }
    Element& element = At(index);
    if (element.window != nullptr) {
        if (element.visible) {
            batch_.BeforeChange();
        }
        const bool hadFocus = HasFocus(element.window);
        DestroyWindow(element.window);
        if (hadFocus) {
            PassFocusOn();
        }
    }
    element = Element{};
    while (lastWindow_ > 0 && elements_[static_cast<std::size_t>(lastWindow_)].window == nullptr) {
        --lastWindow_;
    }
}

void ButtonArray::Realise(int index) {
    Element& element = elements_[static_cast<std::size_t>(index)];
    HFONT font = fonts_.Get(element.face, EmPixels(element.points, dpi_.dpiY));
    // Made hidden and shown once it has its font and place: under Wine the first BUTTON made
    // with WS_VISIBLE raises the peak memory by some 1.7 MiB.
    const DWORD style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (element.enabled ? 0 : WS_DISABLED);
    const auto id = static_cast<std::uintptr_t>(kFirstButtonId + index);
    const bool longCaption = element.caption.size() > kLongestCreationCaption;
    const HWND window = CreateWindowExA(0, "BUTTON", longCaption ? "" : element.caption.c_str(),
                                        style, element.pixels.left, element.pixels.top,
                                        element.pixels.width, element.pixels.height, parent_,
                                        reinterpret_cast<HMENU>(id), instance_, nullptr);
    if (window == nullptr) {
        throw Failure("Control array element " + std::to_string(index) +
                      " cannot be created: " + LastErrorText());
    }
    element.window = window;
    if (longCaption) {
        SetWindowTextA(window, element.caption.c_str());
    }
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (element.image != nullptr) {
        SendMessageA(window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(element.image));
    }
    // A new child goes to the bottom of the z-order; one made after a window of a higher
    // index goes right after the nearest window below it instead.
    if (index < lastWindow_) {
        int before = index - 1;
        while (elements_[static_cast<std::size_t>(before)].window == nullptr) {
            --before;
        }
        SetWindowPos(window, elements_[static_cast<std::size_t>(before)].window, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        lastWindow_ = index;
    }
    if (element.visible) {
        ShowWindow(window, SW_SHOWNA);
    }
}

ButtonArray::Element& ButtonArray::At(int index) {
    if (index < 0 || index > kLastButtonIndex ||
        !elements_[static_cast<std::size_t>(index)].exists) {
        throw NoSuchElement(index);
    }
    return elements_[static_cast<std::size_t>(index)];
}

void ButtonArray::Relocate(Element& element) {
    const PixelRect pixels = ControlPixels(element.twips, dpi_.dpiX, dpi_.dpiY);
    if (pixels != element.pixels) {
        element.pixels = pixels;
        Place(element);
    }
}

void ButtonArray::Place(const Element& element) {
    if (element.window == nullptr) {
        return;
    }
    if (element.visible) {
        batch_.BeforeChange();
    }
    SetWindowPos(element.window, nullptr, element.pixels.left, element.pixels.top,
                 element.pixels.width, element.pixels.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ButtonArray::ApplyFont(const Element& element) {
    if (element.window == nullptr) {
        return;
    }
    HFONT font = fonts_.Get(element.face, EmPixels(element.points, dpi_.dpiY));
    if (element.visible) {
        batch_.BeforeChange();
    }
    SendMessageA(element.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

bool ButtonArray::ParentShown() const {
    return batch_.Active() || IsWindowVisible(parent_);
}

void ButtonArray::PassFocusOn() {
    if (ParentShown()) {
        SetFocus(parent_);
    }
}

void ButtonArray::SetLeft(int index, float twips) {
    Element& element = At(index);
    element.twips.left = twips;
    Relocate(element);
}

void ButtonArray::SetTop(int index, float twips) {
    Element& element = At(index);
    element.twips.top = twips;
    Relocate(element);
}

void ButtonArray::SetWidth(int index, float twips) {
    Element& element = At(index);
    element.twips.width = twips;
    Relocate(element);
}

void ButtonArray::SetHeight(int index, float twips) {
    Element& element = At(index);
    element.twips.height = twips;
    Relocate(element);
}

void ButtonArray::SetCaption(int index, const std::string& caption) {
    Element& element = At(index);
    std::string shown = ShownText(caption);
    if (shown == element.caption) {
        return;
    }
    element.caption = std::move(shown);
    if (element.window != nullptr) {
        if (element.visible) {
            batch_.BeforeChange();
        }
        SetWindowTextA(element.window, element.caption.c_str());
    }
}

void ButtonArray::SetVisible(int index, bool visible) {
    Element& element = At(index);
    if (visible == element.visible) {
        return;
    }
    batch_.BeforeChange();
    if (parent_ == nullptr) {
        // Attach makes the window if the element is shown by then.
        element.visible = visible;
        return;
    }
    if (element.window == nullptr) {
        // Never shown before, so it is being shown now.
        element.visible = true;
        try {
            Realise(index);
        } catch (...) {
            element.visible = false;
            throw;
        }
        return;
    }
    element.visible = visible;
    if (visible) {
        ShowWindow(element.window, SW_SHOWNA);
        return;
    }
    const bool hadFocus = HasFocus(element.window);
    ShowWindow(element.window, SW_HIDE);
    if (hadFocus) {
        PassFocusOn();
    }
}

void ButtonArray::SetEnabled(int index, bool enabled) {
    Element& element = At(index);
    if (enabled == element.enabled) {
        return;
    }
    element.enabled = enabled;
    if (element.window == nullptr) {
        return;
    }
    if (element.visible) {
        batch_.BeforeChange();
    }
    const bool hadFocus = HasFocus(element.window);
    EnableWindow(element.window, enabled ? TRUE : FALSE);
    if (hadFocus && !enabled) {
        PassFocusOn();
    }
}

void ButtonArray::SetFontName(int index, const std::string& name) {
    Element& element = At(index);
    if (name.empty()) {
        return;
    }
    // Whole: the font cache cuts it where GDI would, at a character.
    if (name != element.face) {
        element.face = name;
        ApplyFont(element);
    }
}

void ButtonArray::SetFontSize(int index, float points) {
    Element& element = At(index);
    const float clamped = ClampFontPoints(points, element.points);
    if (clamped != element.points) {
        element.points = clamped;
        ApplyFont(element);
    }
}

void ButtonArray::SetImage(int index, HICON icon) {
    Element& element = At(index);
    if (icon == element.image) {
        return;
    }
    element.image = icon;
    if (element.window != nullptr) {
        if (element.visible) {
            batch_.BeforeChange();
        }
        SendMessageA(element.window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
}

void ButtonArray::MarkDefault(HWND focus) {
    if (IndexOf(focus) < 0) {
        return;
    }
    // The dialog keyboard may have given the look to the button it moved to as well.
    if (defaultLook_ != focus && defaultLook_ != nullptr && IsWindow(defaultLook_)) {
        SendMessageA(defaultLook_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    defaultLook_ = focus;
    if ((GetWindowLongA(focus, GWL_STYLE) & BS_TYPEMASK) != BS_DEFPUSHBUTTON) {
        SendMessageA(focus, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

HWND ButtonArray::Window(int index) {
    return At(index).window;
}

const std::string& ButtonArray::Caption(int index) {
    return At(index).caption;
}

int ButtonArray::HeightPixels(int index) {
    return At(index).pixels.height;
}

bool ButtonArray::IsVisible(int index) {
    return At(index).visible;
}

void ButtonArray::SetDpi(const ScreenMetrics& dpi) {
    if (dpi == dpi_) {
        return;
    }
    dpi_ = dpi;
    for (Element& element : elements_) {
        if (element.exists) {
            Relocate(element);
            ApplyFont(element);
        }
    }
}

int ButtonArray::IndexOf(HWND control) const {
    if (control == nullptr || GetParent(control) != parent_) {
        return -1;
    }
    const int index = GetDlgCtrlID(control) - kFirstButtonId;
    if (index < 0 || index > kLastButtonIndex ||
        elements_[static_cast<std::size_t>(index)].window != control) {
        return -1;
    }
    return index;
}

bool ButtonArray::IsUsable(int index) const {
    if (index < 0 || index > kLastButtonIndex) {
        return false;
    }
    const Element& element = elements_[static_cast<std::size_t>(index)];
    return element.window != nullptr && element.visible && element.enabled;
}

HWND ButtonArray::FirstUsable() const {
    for (int index = 0; index <= lastWindow_; ++index) {
        if (IsUsable(index)) {
            return elements_[static_cast<std::size_t>(index)].window;
        }
    }
    return nullptr;
}

HWND ButtonArray::UsableWindow(int index) {
    const Element& element = At(index);
    return IsUsable(index) ? element.window : nullptr;
}

} // namespace vontaro::win32
