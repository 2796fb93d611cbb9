#pragma once

#include "platform/ButtonIcon.h"

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vontaro {

// What an element of the button array holds, as its form window took it: its place and size
// in twips, its caption, whether it shows and takes clicks, its font, and what it starts.
struct ButtonElement {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    std::string caption;
    bool visible = false;
    bool enabled = true;
    std::string fontName;
    float fontSize = 0;
    std::string program;
    ButtonIcon icon = ButtonIcon::None;
};

// The button array cmdBox as every form window keeps it, real or not: slots 0 to
// kLastButtonIndex, element 0 the hidden template as FormDesign.h has it, every other element
// made as a hidden copy of it, and the rules of the keyboard focus. Naming an element that does
// not exist, making one twice or unloading the template throws the failures of Failure.h.
class ButtonArrayModel {
public:
    ButtonArrayModel();

    // Element index (0 to kLastButtonIndex) as a copy of the template in all but visibility.
    void Create(int index);
    // Element index goes, and the focus with it.
    void Unload(int index);

    bool Exists(int index) const;
    // The element, or nothing when it does not exist.
    const ButtonElement* Find(int index) const;
    // The element; throws NoSuchElement when it does not exist.
    ButtonElement& At(int index);
    const ButtonElement& At(int index) const;
    // The elements that exist, the template included.
    int Count() const { return count_; }

    // A focused element that is hidden or disabled loses the focus.
    void SetVisible(int index, bool visible);
    void SetEnabled(int index, bool enabled);

    // Whether element index can take the keyboard focus: it exists, is not the template, and
    // is shown and enabled. Throws NoSuchElement when it does not exist.
    bool CanTakeFocus(int index) const;
    // Gives element index the focus where it can take it; else nothing changes.
    void Focus(int index);
    // The element with the focus; 0 for none, since the template never takes it.
    int Focused() const { return focused_; }
    // No element has the focus any more: the keyboard went elsewhere.
    void LoseFocus() { focused_ = 0; }

    // The elements that exist, in index order, as (index, element).
    class Iterator {
    public:
        using value_type = std::pair<int, const ButtonElement&>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const ButtonArrayModel* model, int index) : model_(model), index_(index) {
            SkipGaps();
        }
        value_type operator*() const { return {index_, *model_->slots_[Slot(index_)]}; }
        Iterator& operator++() {
            ++index_;
            SkipGaps();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        void SkipGaps();

        const ButtonArrayModel* model_ = nullptr;
        int index_ = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, static_cast<int>(slots_.size())}; }

private:
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

    std::vector<std::optional<ButtonElement>> slots_;
    int count_ = 1;
    int focused_ = 0;
};

} // namespace vontaro
