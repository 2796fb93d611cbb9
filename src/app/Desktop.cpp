#include "app/FrmVontaro.h"
#include "database/Warning.h"
#include "platform/Platform.h"
#include "platform/Quoted.h"

namespace vontaro {
namespace {

static_assert(Hotkey::kCtrl == KeyCombination::kCtrl && Hotkey::kAlt == KeyCombination::kAlt &&
              Hotkey::kShift == KeyCombination::kShift && Hotkey::kWin == KeyCombination::kWin);

KeyCombination CombinationOf(const Hotkey& hotkey) {
    const int key = hotkey.functionKey > 0 ? KeyCombination::kF1 + hotkey.functionKey - 1
                                           : static_cast<unsigned char>(hotkey.character);
    return {hotkey.modifiers, key};
}

} // namespace

void FrmVontaro::ApplyDesktopSettings() {
    if (settings.OnTop != onTop_) {
        onTop_ = settings.OnTop;
        platform_.SetWindowOnTop(onTop_);
    }
    // A combination asked for again after a reload is left as it is, registered or not, so that
    // each save does not warn again.
    if (settings.SummonKey != summonKey_) {
        summonKey_ = settings.SummonKey;
        std::optional<KeyCombination> combination;
        if (summonKey_) {
            combination = CombinationOf(*summonKey_);
        }
        if (!platform_.RegisterSummonKey(combination)) {
            ShowWarning(platform_, summonKey_->Name() + " is taken by another program!", NewLine,
                        "Vontaro runs on without its [HOTKEY].");
        }
    }
    const std::string watched = settings.Reload ? CurrentPath + "\\" + DatabaseName : std::string();
    if (watched != watchedFile_) {
        watchedFile_ = watched;
        platform_.WatchFile(watched);
    }
}

void FrmVontaro::SummonKeyPressed() {
    platform_.BringWindowForward();
    panel_.FocusFirstButton();
}

void FrmVontaro::WatchEnded() {
    // Once: the watch is not asked for again until a restart.
    if (watchEnded_) {
        return;
    }
    watchEnded_ = true;
    ShowWarning(platform_, "Windows cannot watch " + Quoted(watchedFile_) + " for changes!",
                NewLine, "The panel no longer follows its file: restart Vontaro to see a change.");
}

} // namespace vontaro
