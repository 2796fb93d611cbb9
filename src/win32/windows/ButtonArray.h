#pragma once

#include "panel/ButtonArrayModel.h"
#include "platform/FormDesign.h"
#include "win32/system/Lengths.h"
#include "win32/system/Win32.h"
#include "win32/windows/Fonts.h"
#include "win32/windows/RedrawBatch.h"
#include "win32/windows/DesktopScreen.h"

#include <string>
#include <vector>

namespace vontaro::win32 {

// Element i of the button array is a BUTTON child of the main window with control id
// kFirstButtonId + i (1000 to 2000). No button therefore has the id of IDOK or IDCANCEL, so
// the Enter key in IsDialogMessage never reaches a button through those ids; the end-to-end
// probe finds element i by this id.
inline constexpr int kFirstButtonId = 1000;
inline constexpr int kLastButtonIndex = design::kLastButtonIndex;

// The control array of push buttons. Its elements follow the model every form window follows
// (panel/ButtonArrayModel.h): element 0 is the hidden template, Create(i) copies it, and every
// operation on an element that does not exist throws its Failure. This class only makes, moves
// and changes the real windows. Lengths are twips relative to the parent's client area, kept as
// given and converted at the parent's DPI (Lengths.h ControlPixels), so a change of DPI lays
// every element out afresh.
//
// An element keeps its own state and gets its BUTTON window only when it is first shown, once
// the parent exists (the template gets one then too): most elements of a large array sit on
// pages nobody looks at, and each window costs time to make and to take down. Changes go to the
// window once it exists. Windows stay in index order in the z-order, which is the tab order.
// Changes that repaint the parent go into its redraw batch.
class ButtonArray {
public:
    ButtonArray(HINSTANCE instance, const ScreenMetrics& dpi, FontCache& fonts, RedrawBatch& batch);
    ButtonArray(const ButtonArray&) = delete;
    ButtonArray& operator=(const ButtonArray&) = delete;

    // The parent window has been made: the template and the elements shown so far get their
    // windows, in index order.
    void Attach(HWND parent);
    // A hidden copy of the template: caption, position, size, enabled state and font.
    void Create(int index);
    // Element index goes with its window; the template cannot.
    void Unload(int index);

    void SetLeft(int index, float twips);
    void SetTop(int index, float twips);
    void SetWidth(int index, float twips);
    void SetHeight(int index, float twips);
    void SetCaption(int index, const std::string& caption);
    void SetVisible(int index, bool visible);
    void SetEnabled(int index, bool enabled);
    // An empty name keeps the element's face.
    void SetFontName(int index, const std::string& name);
    void SetFontSize(int index, float points);
    // The icon left of the caption, or none; the caller keeps it alive while it is shown.
    void SetImage(int index, HICON icon);

    // The parent now shows at another DPI: every element takes the position, size and font it
    // has there; those without a window take them when they get one.
    void SetDpi(const ScreenMetrics& dpi);

    // Only the focused element looks like the default button, the one Enter presses; the
    // others lose that look. Nothing changes when focus is no element's window.
    void MarkDefault(HWND focus);

    // The element's window, null until it is first shown; its caption; its height at the
    // parent's DPI. Throw Failure when the element does not exist.
    HWND Window(int index);
    const std::string& Caption(int index);
    int HeightPixels(int index);
    bool IsVisible(int index);
    const ScreenMetrics& Dpi() const { return dpi_; }

    // The element index of a control of this array, or -1.
    int IndexOf(HWND control) const;
    // Whether element index exists and is shown and enabled, as the element itself is set:
    // during a batch the parent does not count as visible.
    bool IsUsable(int index) const;
    // The window of the first usable element in index order, which is the tab order; null if
    // there is none. What GetNextDlgTabItem finds from the start, without asking the window
    // system about every window on the way: Wine answers each step from its server.
    HWND FirstUsable() const;
    // The window of element index if it is usable, else null; throws Failure if the element
    // does not exist.
    HWND UsableWindow(int index);

private:
    // What an element has on the screen besides what the model holds.
    struct ElementWindow {
        HWND window = nullptr;
        // Where the element is at the parent's DPI.
        PixelRect pixels;
        HICON image = nullptr;
    };

    ElementWindow& WindowOf(int index) { return windows_[static_cast<std::size_t>(index)]; }
    const ElementWindow& WindowOf(int index) const {
        return windows_[static_cast<std::size_t>(index)];
    }
    // Makes the element's window, shown if the element is, in its place in the z-order.
    void Realise(int index);
    // Converts the element's twips at the DPI and moves its window if they land elsewhere.
    void Relocate(int index);
    void ApplyFont(int index);
    bool ParentShown() const;
    // A hidden or disabled button loses the focus, which would leave the keyboard without a
    // target: the main window takes it and hands it on to a button that can have it.
    void PassFocusOn();

    HINSTANCE instance_;
    ScreenMetrics dpi_;
    FontCache& fonts_;
    RedrawBatch& batch_;
    HWND parent_ = nullptr;
    ButtonArrayModel model_;
    // Slot i belongs to element i of the model.
    std::vector<ElementWindow> windows_;
    // The highest index that has a window.
    int lastWindow_ = 0;
    // The window that has the default button's look, if any.
    HWND defaultLook_ = nullptr;
};

} // namespace vontaro::win32
