#include "platform/Desktop.h"

#include "app/FrmVontaro.h"
#include "database/Warning.h"
#include "platform/Quoted.h"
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
            if (desktop_.SummonKeyHeldByVontaro(*summonKey_)) {
                ShowWarning(system_, summonKey_->Name() + " is taken by another Vontaro!", NewLine,
                            "It summons the panel of another database; this one runs on without "
                            "its [HOTKEY].");
            } else {
                ShowWarning(system_, summonKey_->Name() + " is taken by another program!", NewLine,
                            "Vontaro runs on without its [HOTKEY].");
            }
        }
    }
    const std::string watched = settings.Reload ? CurrentPath + "\\" + DatabaseName : std::string();
    if (watched != watchedFile_) {
        watchedFile_ = watched;
        desktop_.WatchFile(watched);
    }
}

void FrmVontaro::SummonKeyPressed() {
    // The key toggles: pressed again while the panel is in front, it puts the panel away.
    if (desktop_.WindowIsInFront()) {
        desktop_.SendWindowBack();
        return;
    }
    desktop_.BringWindowForward();
    panel_.FocusFirstButton();
}

void FrmVontaro::WatchEnded() {
    // Once: the watch is not asked for again until a restart.
    if (watchEnded_) {
        return;
    }
    watchEnded_ = true;
    ShowWarning(system_, "Windows cannot watch " + Quoted(watchedFile_) + " for changes!", NewLine,
                "The panel no longer follows its file: restart Vontaro to see a change.");
}

} // namespace vontaro
