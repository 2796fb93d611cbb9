#include "platform/Desktop.h"

#include "app/FrmVontaro.h"
#include "database/Warning.h"
#include "platform/System.h"

namespace vontaro {

void FrmVontaro::ApplyDesktopSettings() {
    if (settings.OnTop != onTop_) {
        onTop_ = settings.OnTop;
        desktop_.SetWindowOnTop(onTop_);
    }
    // A combination asked for again after a reload is left as it is, registered or not, so that
    // each save does not warn again.
    if (settings.SummonKey != summonKey_) {
        summonKey_ = settings.SummonKey;
        if (!desktop_.RegisterSummonKey(summonKey_)) {
            ShowWarning(system_, summonKey_->Name() + " is taken by another program!", NewLine,
                        "Vontaro runs on without its [HOTKEY].");
        }
    }
    const std::string watched = settings.Reload ? CurrentPath + "\\" + DatabaseName : std::string();
    if (watched != watchedFile_) {
        watchedFile_ = watched;
        desktop_.WatchFile(watched);
    }
}

void FrmVontaro::SummonKeyPressed() {
    desktop_.BringWindowForward();
    panel_.FocusFirstButton();
}

} // namespace vontaro
