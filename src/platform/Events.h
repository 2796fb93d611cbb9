#pragma once

#include <cstdint>

namespace vontaro {

// The items of the main window's only menu, "&Main", in their order.
enum class MenuItem { Help, Configure, About, Exit };

// The keys that move the focus over the page shown or turn it: the arrows, Home and End, Page
// Up and Page Down, typed without Shift, Ctrl or Alt.
enum class NavigationKey { Up, Down, Left, Right, Home, End, PageUp, PageDown };

// What a button's own menu offers for its entry: the press itself, the start as administrator,
// the folder that holds the file it starts, and the command line to paste elsewhere.
enum class ButtonCommand { Press, RunAsAdministrator, OpenFileLocation, CopyCommandLine };

// What the platform delivers to the logic, one event at a time on the window's event thread,
// once the Load event has finished. A failure that a handler does not catch goes to the error
// report.
class FormEvents {
public:
    // A press on element index of the button array; only visible, enabled elements from 1 up
    // are ever pressed.
    virtual void CmdBoxClick(std::int16_t index) = 0;
    // The user asked for element index's own menu (a right click, Shift+F10 or the menu key).
    virtual void CmdBoxMenu(std::int16_t index) = 0;
    // Shift+Enter on element index, or a choice of its menu.
    virtual void CmdBoxCommand(std::int16_t index, ButtonCommand command) = 0;
    virtual void MenuClick(MenuItem item) = 0;
    // The About window's Close button, or the window being closed by its caption bar or Esc.
    virtual void CmdCloseClick() = 0;
    // A navigation key typed in the main window while element focused (from 1 up) has the
    // keyboard focus; 0 when no button has it.
    virtual void NavigationKeyDown(NavigationKey key, std::int16_t focused) = 0;
    // The file given to Desktop::WatchFile changed, and its writes have settled.
    virtual void DatabaseChanged() = 0;
    // The watch on the file given to Desktop::WatchFile could not begin, or Windows ended it:
    // its changes are told no more.
    virtual void WatchEnded() = 0;
    // The combination given to Desktop::RegisterSummonKey was typed.
    virtual void SummonKeyPressed() = 0;
    // The user has moved the main window, which now starts at that place: twips from the
    // primary monitor's top left corner, as the window's left and top are set.
    virtual void WindowMoved(double leftTwips, double topTwips) = 0;

protected:
    ~FormEvents() = default;
};

} // namespace vontaro
