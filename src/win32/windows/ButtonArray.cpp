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

TwipsRect TwipsOf(const ButtonElement& element) {
    return {element.left, element.top, element.width, element.height};
}

} // namespace

ButtonArray::ButtonArray(HINSTANCE instance, const ScreenMetrics& dpi, FontCache& fonts,
                         RedrawBatch& batch)
    : instance_(instance), dpi_(dpi), fonts_(fonts), batch_(batch), windows_(kLastButtonIndex + 1) {
    windows_[0].pixels = ControlPixels(TwipsOf(model_.At(0)), dpi_.dpiX, dpi_.dpiY);
}

void ButtonArray::Attach(HWND parent) {
    parent_ = parent;
    for (const auto& [index, element] : model_) {
        // The template is never shown, but it is a window like the elements made from it.
        if (index == 0 || element.visible) {
            Realise(index);
        }
    }
}

void ButtonArray::Create(int index) {
    model_.Create(index);
    ElementWindow& made = WindowOf(index);
    made = WindowOf(0);
    made.window = nullptr;
}

void ButtonArray::Unload(int index) {
    const ButtonElement* element = model_.Find(index);
    const bool visible = element != nullptr && element->visible;
    model_.Unload(index);
    ElementWindow& gone = WindowOf(index);
    if (gone.window != nullptr) {
        if (visible) {
            batch_.BeforeChange();
        }
        const bool hadFocus = HasFocus(gone.window);
        DestroyWindow(gone.window);
        if (hadFocus) {
            PassFocusOn();
        }
    }
    gone = ElementWindow{};
    while (lastWindow_ > 0 && WindowOf(lastWindow_).window == nullptr) {
        --lastWindow_;
    }
}

void ButtonArray::Realise(int index) {
    const ButtonElement& element = model_.At(index);
    ElementWindow& realised = WindowOf(index);
    HFONT font = fonts_.Get(element.fontName, EmPixels(element.fontSize, dpi_.dpiY));
    // Made hidden and shown once it has its font and place: under Wine the first BUTTON made
    // with WS_VISIBLE raises the peak memory by some 1.7 MiB.
    const DWORD style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (element.enabled ? 0 : WS_DISABLED);
    const auto id = static_cast<std::uintptr_t>(kFirstButtonId + index);
    const bool longCaption = element.caption.size() > kLongestCreationCaption;
    const HWND window = CreateWindowExA(0, "BUTTON", longCaption ? "" : element.caption.c_str(),
                                        style, realised.pixels.left, realised.pixels.top,
                                        realised.pixels.width, realised.pixels.height, parent_,
                                        reinterpret_cast<HMENU>(id), instance_, nullptr);
    if (window == nullptr) {
        throw Failure("Control array element " + std::to_string(index) +
                      " cannot be created: " + LastErrorText());
    }
    realised.window = window;
    if (longCaption) {
        SetWindowTextA(window, element.caption.c_str());
    }
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (realised.image != nullptr) {
        SendMessageA(window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(realised.image));
    }
    // A new child goes to the bottom of the z-order; one made after a window of a higher
    // index goes right after the nearest window below it instead.
    if (index < lastWindow_) {
        int before = index - 1;
        while (WindowOf(before).window == nullptr) {
            --before;
        }
        SetWindowPos(window, WindowOf(before).window, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        lastWindow_ = index;
    }
    if (element.visible) {
        ShowWindow(window, SW_SHOWNA);
    }
}

void ButtonArray::Relocate(int index) {
    const ButtonElement& element = model_.At(index);
    ElementWindow& placed = WindowOf(index);
    const PixelRect pixels = ControlPixels(TwipsOf(element), dpi_.dpiX, dpi_.dpiY);
    if (pixels == placed.pixels) {
        return;
    }
    placed.pixels = pixels;
    if (placed.window == nullptr) {
        return;
    }
    if (element.visible) {
        batch_.BeforeChange();
    }
    SetWindowPos(placed.window, nullptr, pixels.left, pixels.top, pixels.width, pixels.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ButtonArray::ApplyFont(int index) {
    const ButtonElement& element = model_.At(index);
    const HWND window = WindowOf(index).window;
    if (window == nullptr) {
        return;
    }
    HFONT font = fonts_.Get(element.fontName, EmPixels(element.fontSize, dpi_.dpiY));
    if (element.visible) {
        batch_.BeforeChange();
    }
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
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
    model_.At(index).left = twips;
    Relocate(index);
}

void ButtonArray::SetTop(int index, float twips) {
    model_.At(index).top = twips;
    Relocate(index);
}

void ButtonArray::SetWidth(int index, float twips) {
    model_.At(index).width = twips;
    Relocate(index);
}

void ButtonArray::SetHeight(int index, float twips) {
    model_.At(index).height = twips;
    Relocate(index);
}

void ButtonArray::SetCaption(int index, const std::string& caption) {
    ButtonElement& element = model_.At(index);
    std::string shown = ShownText(caption);
    if (shown == element.caption) {
        return;
    }
    element.caption = std::move(shown);
    if (const HWND window = WindowOf(index).window) {
        if (element.visible) {
            batch_.BeforeChange();
        }
        SetWindowTextA(window, element.caption.c_str());
    }
}

void ButtonArray::SetVisible(int index, bool visible) {
    if (visible == model_.At(index).visible) {
        return;
    }
    batch_.BeforeChange();
    model_.SetVisible(index, visible);
    if (parent_ == nullptr) {
        // Attach makes the window if the element is shown by then.
        return;
    }
    const HWND window = WindowOf(index).window;
    if (window == nullptr) {
        // Never shown before, so it is being shown now.
        try {
            Realise(index);
        } catch (...) {
            model_.SetVisible(index, false);
            throw;
        }
        return;
    }
    if (visible) {
        ShowWindow(window, SW_SHOWNA);
        return;
    }
    const bool hadFocus = HasFocus(window);
    ShowWindow(window, SW_HIDE);
    if (hadFocus) {
        PassFocusOn();
    }
}

void ButtonArray::SetEnabled(int index, bool enabled) {
    const ButtonElement& element = model_.At(index);
    if (enabled == element.enabled) {
        return;
    }
    model_.SetEnabled(index, enabled);
    const HWND window = WindowOf(index).window;
    if (window == nullptr) {
        return;
    }
    if (element.visible) {
        batch_.BeforeChange();
    }
    const bool hadFocus = HasFocus(window);
    EnableWindow(window, enabled ? TRUE : FALSE);
    if (hadFocus && !enabled) {
        PassFocusOn();
    }
}

void ButtonArray::SetFontName(int index, const std::string& name) {
    ButtonElement& element = model_.At(index);
    if (name.empty()) {
        return;
    }
    // Whole: the font cache cuts it where GDI would, at a character.
    if (name != element.fontName) {
        element.fontName = name;
        ApplyFont(index);
    }
}

void ButtonArray::SetFontSize(int index, float points) {
    ButtonElement& element = model_.At(index);
    const float clamped = ClampFontPoints(points, element.fontSize);
    if (clamped != element.fontSize) {
        element.fontSize = clamped;
        ApplyFont(index);
    }
}

void ButtonArray::SetImage(int index, HICON icon) {
    const ButtonElement& element = model_.At(index);
    ElementWindow& shown = WindowOf(index);
    if (icon == shown.image) {
        return;
    }
    shown.image = icon;
    if (shown.window != nullptr) {
        if (element.visible) {
            batch_.BeforeChange();
        }
        SendMessageA(shown.window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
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
    model_.At(index);
    return WindowOf(index).window;
}

const std::string& ButtonArray::Caption(int index) {
    return model_.At(index).caption;
}

int ButtonArray::HeightPixels(int index) {
    model_.At(index);
    return WindowOf(index).pixels.height;
}

bool ButtonArray::IsVisible(int index) {
    return model_.At(index).visible;
}

void ButtonArray::SetDpi(const ScreenMetrics& dpi) {
    if (dpi == dpi_) {
        return;
    }
    dpi_ = dpi;
    for (const auto& [index, element] : model_) {
        Relocate(index);
        ApplyFont(index);
    }
}

int ButtonArray::IndexOf(HWND control) const {
    if (control == nullptr || GetParent(control) != parent_) {
        return -1;
    }
    const int index = GetDlgCtrlID(control) - kFirstButtonId;
    if (index < 0 || index > kLastButtonIndex || WindowOf(index).window != control) {
        return -1;
    }
    return index;
}

bool ButtonArray::IsUsable(int index) const {
    const ButtonElement* element = model_.Find(index);
    return element != nullptr && WindowOf(index).window != nullptr && element->visible &&
           element->enabled;
}

HWND ButtonArray::FirstUsable() const {
    for (int index = 0; index <= lastWindow_; ++index) {
        if (IsUsable(index)) {
            return WindowOf(index).window;
        }
    }
    return nullptr;
}

HWND ButtonArray::UsableWindow(int index) {
    model_.At(index);
    return IsUsable(index) ? WindowOf(index).window : nullptr;
}

} // namespace vontaro::win32
