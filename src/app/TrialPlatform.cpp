/*
 * Keeps one flag per button, so that creating a button twice, or naming one that is missing or out
 * of range, throws.
 */
#include "app/TrialPlatform.h"

#include "platform/Failure.h"

namespace vontaro {

void TrialPlatform::CreateButton(int index) {
    // The range test comes first because indexing the array checks nothing.
    if (index < 0 || index > design::kLastButtonIndex) {
        throw ElementOutOfRange(index, design::kLastButtonIndex);
    }
    if (elements_[static_cast<std::size_t>(index)]) {
        throw ElementExists(index);
    }
    elements_[static_cast<std::size_t>(index)] = true;
}

void TrialPlatform::UnloadButton(int index) {
    // Button 0 exists from construction on and cannot be unloaded.
    if (index == 0) {
        throw TemplateUnloaded();
    }
    Require(index);
    elements_[static_cast<std::size_t>(index)] = false;
}

void TrialPlatform::Require(int index) const {
    if (index < 0 || index > design::kLastButtonIndex ||
        !elements_[static_cast<std::size_t>(index)]) {
        throw NoSuchElement(index);
    }
}

} // namespace vontaro
