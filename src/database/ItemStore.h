#pragma once

#include "platform/Failure.h"

#include <string>
#include <vector>

namespace vontaro {

// The items of a file, in slots 0 to lastSlot, every slot starting empty. Naming a slot outside
// them throws Failure rather than reaching past the store. Memory grows with the slots written,
// not with the store's size.
template <typename Item>
class ItemStore {
public:
    ItemStore(int lastSlot, std::string fileName)
        : lastSlot_(lastSlot), fileName_(std::move(fileName)) {}

    // Room for the slots up to slot, so that filling them moves nothing.
    void Reserve(int slot) { written_.reserve(Checked(slot) + 1); }

    void Set(int slot, Item item) {
        const std::size_t at = Checked(slot);
        if (at == written_.size()) {
            written_.push_back(std::move(item)); // the usual case: slots are filled in order
            return;
        }
        if (at > written_.size()) {
            written_.resize(at + 1);
        }
        written_[at] = std::move(item);
    }
    const Item& operator()(int slot) const {
        const std::size_t at = Checked(slot);
        return at < written_.size() ? written_[at] : kEmpty;
    }

private:
    std::size_t Checked(int slot) const {
        if (slot < 0 || slot > lastSlot_) {
            throw Failure("Subscript out of range: there is no slot " + std::to_string(slot) +
                          " in the items of " + fileName_ + "; they fill slots 0 to " +
                          std::to_string(lastSlot_) + ".");
        }
        return static_cast<std::size_t>(slot);
    }

    static inline const Item kEmpty{};
    int lastSlot_;
    std::vector<Item> written_;
    std::string fileName_;
};

} // namespace vontaro
