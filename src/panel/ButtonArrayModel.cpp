#include "panel/ButtonArrayModel.h"

#include "platform/Failure.h"
#include "platform/FormDesign.h"

namespace vontaro {

ButtonArrayModel::ButtonArrayModel() : slots_(design::kLastButtonIndex + 1) {
    ButtonElement& element = slots_[0].emplace();
    element.left = design::kTemplateLeft;
    element.top = design::kTemplateTop;
    element.width = design::kTemplateWidth;
    element.height = design::kTemplateHeight;
    element.caption = design::kTemplateCaption;
    element.fontName = design::kFontFace;
    element.fontSize = design::kFontPoints;
}

void ButtonArrayModel::Create(int index) {
    if (index < 0 || index > design::kLastButtonIndex) {
        throw ElementOutOfRange(index, design::kLastButtonIndex);
    }
    std::optional<ButtonElement>& slot = slots_[Slot(index)];
    if (slot) {
        throw ElementExists(index);
    }
    slot = *slots_[0];
    slot->visible = false;
    ++count_;
}

void ButtonArrayModel::Unload(int index) {
    if (index == 0) {
        throw TemplateUnloaded();
    }
    At(index);
    slots_[Slot(index)].reset();
    --count_;
    if (index == focused_) {
        focused_ = 0;
    }
}

bool ButtonArrayModel::Exists(int index) const {
    return Find(index) != nullptr;
}

const ButtonElement* ButtonArrayModel::Find(int index) const {
    if (index < 0 || index > design::kLastButtonIndex || !slots_[Slot(index)]) {
        return nullptr;
    }
    return &*slots_[Slot(index)];
}

ButtonElement& ButtonArrayModel::At(int index) {
    if (index < 0 || index > design::kLastButtonIndex || !slots_[Slot(index)]) {
        throw NoSuchElement(index);
    }
    return *slots_[Slot(index)];
}

const ButtonElement& ButtonArrayModel::At(int index) const {
    return const_cast<ButtonArrayModel&>(*this).At(index);
}

void ButtonArrayModel::SetVisible(int index, bool visible) {
    At(index).visible = visible;
    if (!visible && index == focused_) {
        focused_ = 0;
    }
}

void ButtonArrayModel::SetEnabled(int index, bool enabled) {
    At(index).enabled = enabled;
    if (!enabled && index == focused_) {
        focused_ = 0;
    }
}

bool ButtonArrayModel::CanTakeFocus(int index) const {
    const ButtonElement& element = At(index);
    return index >= 1 && element.visible && element.enabled;
}

void ButtonArrayModel::Focus(int index) {
    if (CanTakeFocus(index)) {
        focused_ = index;
    }
}

void ButtonArrayModel::Iterator::SkipGaps() {
    const int last = static_cast<int>(model_->slots_.size());
    while (index_ < last && !model_->slots_[Slot(index_)]) {
        ++index_;
    }
}

} // namespace vontaro
