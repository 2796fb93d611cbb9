"""The keyboard: Tab order, Space and Enter, access keys, and the focus across page turns."""

import unittest

import wineenv
from harness import PAINT_TIMEOUT, VontaroTestCase

# Three places a page, two pages: a disabled button and an empty place for Tab to skip, a
# page button on each page, and a quit button whose access key must only work while it shows.
DATABASE = [
    "[WINDOWPOSX],40", "[WINDOWPOSY],50", "[BUTTONVERTICAL],3", "[BUTTONHORIZONTAL],1",
    "[NUMBEROFPAGE],2", "[BUTTONWIDTH],100", "[BUTTONHEIGHT],25", "[BUTTONPOSX],8",
    "[BUTTONPOSY],8",
    "[B]One", "[D]Two", "[NP]&Next",
    "[PP]&Back", "[E]Gap", "[Q]&Quit",
]

PAGE_1, PAGE_2 = [1, 2, 3], [4, 6]

# Keys typed, then the button with the focus (None: the window itself) and the buttons shown.
# A pressed page button goes with its page, and no button of the new page takes the focus.
STEPS = [
    ((), 1, PAGE_1),
    (("Tab",), 3, PAGE_1),
    (("Tab",), 1, PAGE_1),
    (("Shift+Tab",), 3, PAGE_1),
    (("Space",), None, PAGE_2),
    (("Tab",), 4, PAGE_2),
    (("Tab",), 6, PAGE_2),
    (("Shift+Tab",), 4, PAGE_2),
    (("Enter",), None, PAGE_1),
    # Quit has a window now, hidden: its access key does nothing; Next's turns the page.
    (("Alt+Q", "Alt+N"), None, PAGE_2),
    (("Alt+B",), None, PAGE_1),
]


def keyboard_state(window):
    shown = [i for i in window.button_indexes() if window.button(i)["visible"]]
    return window.focused_button, shown


class KeyboardTest(VontaroTestCase):
    def test_keys_move_the_focus_and_press_the_shown_buttons(self):
        with self.start(self.install(DATABASE)) as run:
            hwnd = self.main_window(run).hwnd
            for keys, focus, shown in STEPS:
                if keys:
                    self.probe.type(hwnd, *keys)
                state = wineenv.poll(lambda: keyboard_state(self.main_window(run)),
                                     lambda found: found == (focus, shown), PAINT_TIMEOUT, 0.2)
                self.assertEqual(state, (focus, shown), f"focus and buttons after {keys}")
            self.probe.type(hwnd, "Alt+N", "Alt+Q")
            self.assertEqual(run.wait_exit(), 0, "Alt+Q presses Quit once it shows")


if __name__ == "__main__":
    unittest.main()
