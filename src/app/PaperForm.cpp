#include "app/PaperForm.h"

#include "platform/Failure.h"

namespace vontaro {

void PaperForm::CreateButton(int index) {
    if (index < 0 || index > design::kLastButtonIndex) {
        throw ElementOutOfRange(index, design::kLastButtonIndex);
    }
    if (elements_[static_cast<std::size_t>(index)]) {
        throw ElementExists(index);
    }
    elements_[static_cast<std::size_t>(index)] = true;
}

void PaperForm::UnloadButton(int index) {
    if (index == 0) {
        throw TemplateUnloaded();
    }
    Require(index);
    elements_[static_cast<std::size_t>(index)] = false;
}

void PaperForm::Require(int index) const {
    if (index < 0 || index > design::kLastButtonIndex ||
        !elements_[static_cast<std::size_t>(index)]) {
        throw NoSuchElement(index);
    }
}

} // namespace vontaro
