#pragma once

#include "platform/KeyCombination.h"

#include <optional>
#include <string>

namespace vontaro {

// Services of the desktop around the main window, asked for only when the database turns them
// on. Each may be asked for before the window shows; it then takes effect when it does.
class Desktop {
public:
    // Keeps the window above ordinary windows, or lets them cover it again.
    virtual void SetWindowOnTop(bool onTop) = 0;
    // Restores the window if it is minimised and brings it in front of every other window.
    virtual void BringWindowForward() = 0;
    // Whether the window is the one in front, the keyboard's.
    virtual bool WindowIsInFront() = 0;
    // Minimises the window and gives the foreground back to the window that had it before.
    virtual void SendWindowBack() = 0;
    // From now on, a change of the file at path (a full path) is told by
    // FormEvents::DatabaseChanged once its writes have settled; an empty path stops that. Where
    // Windows cannot watch the file's directory nothing is told.
    virtual void WatchFile(const std::string& path) = 0;
    // The combination summons the panel from now on, wherever the keyboard focus is, through
    // FormEvents::SummonKeyPressed; nullopt gives up the one registered. False when another
    // program holds the combination: then none is registered.
    virtual bool RegisterSummonKey(const std::optional<KeyCombination>& key) = 0;

    // Whether this run shows the panel of the database at path (a full path, compared without
    // regard to case): false when another Vontaro shows it already, which is brought forward,
    // restored if minimised, instead. The claim holds until ReleaseDatabase or the end of the
    // program.
    virtual bool ClaimDatabase(const std::string& path) = 0;
    virtual void ReleaseDatabase() = 0;
    // Whether the combination, which RegisterSummonKey found taken, summons another Vontaro.
    virtual bool SummonKeyHeldByVontaro(const KeyCombination& key) = 0;
    // Puts text on the clipboard, for any program to paste; false when another program keeps
    // the clipboard open.
    virtual bool CopyToClipboard(const std::string& text) = 0;

protected:
    ~Desktop() = default;
};

} // namespace vontaro
