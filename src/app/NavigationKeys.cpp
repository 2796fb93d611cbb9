#include "app/FrmVontaro.h"
#include "platform/FormWindow.h"

namespace vontaro {

void FrmVontaro::NavigationKeyDown(NavigationKey key, std::int16_t focused) {
    if (const int pageButton = panel_.PageTurnButton(key)) {
        CmdBoxClick(static_cast<std::int16_t>(pageButton));
        return;
    }
    if (const int target = panel_.FocusTarget(key, focused)) {
        window_.SetButtonFocus(target);
    }
}

} // namespace vontaro
