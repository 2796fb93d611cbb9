"""The keyboard: Tab order, Space and Enter, access keys, the arrows along the grid, Home and
End, the page keys, and the focus across page turns."""

import unittest

import wineenv
from harness import PAINT_TIMEOUT, VontaroTestCase

GRID_HEAD = ["[WINDOWPOSX],40", "[WINDOWPOSY],50", "[BUTTONWIDTH],100", "[BUTTONHEIGHT],25",
             "[BUTTONPOSX],8", "[BUTTONPOSY],8"]

# Three places a page, two pages: a disabled button and an empty place for Tab to skip, a
# page button on each page, and a quit button whose access key must only work while it shows.
DATABASE = GRID_HEAD + [
    "[BUTTONVERTICAL],3", "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],2",
    "[B]One", "[D]Two", "[NP]&Next",
    "[PP]&Back", "[E]Gap", "[Q]&Quit",
]

PAGE_1, PAGE_2 = [1, 2, 3], [4, 6]

# Keys typed, then the button with the focus and the buttons shown. A page turn, by key or by
# button, puts the focus on the first button of the new page that can take it.
STEPS = [
    ((), 1, PAGE_1),
    (("Tab",), 3, PAGE_1),
    (("Tab",), 1, PAGE_1),
    (("Shift+Tab",), 3, PAGE_1),
    (("Space",), 4, PAGE_2),
    (("Tab",), 6, PAGE_2),
    (("Shift+Tab",), 4, PAGE_2),
    (("Enter",), 1, PAGE_1),
    # Quit has a window now, hidden: its access key does nothing; Next's turns the page.
    (("Alt+Q", "Alt+N"), 4, PAGE_2),
    (("Alt+B",), 1, PAGE_1),
]

# Three rows of three columns, two pages. Page 1, columns filled top to bottom:
#     1   [D]4    7
#   [E]2    5   [E]8
#     3     6   [NP]9
# Page 2 starts with an empty place and a previous page button, and has no next page button.
GRID = GRID_HEAD + [
    "[BUTTONVERTICAL],3", "[BUTTONHORIZONTAL],3", "[NUMBEROFPAGE],2",
    "[B]One", "[E]Two", "[B]Three", "[D]Four", "[B]Five", "[B]Six", "[B]Seven", "[E]Eight",
    "[NP]&Next",
    "[E]Ten", "[PP]&Back", "[B]Twelve", "[B]13", "[B]14", "[B]15", "[B]16", "[B]17", "[Q]&Quit",
]

GRID_PAGE_1, GRID_PAGE_2 = [1, 3, 4, 5, 6, 7, 9], list(range(11, 19))

# A key that changes nothing is followed by one that does, so that a wrong move shows.
GRID_STEPS = [
    ((), 1, GRID_PAGE_1),
    (("Down",), 3, GRID_PAGE_1),                 # over the empty place
    (("Down", "Right"), 6, GRID_PAGE_1),         # the column's end, then along the row
    (("Up", "Up", "Down"), 6, GRID_PAGE_1),      # a disabled button above 5 ends the column
    (("Left", "Up"), 1, GRID_PAGE_1),
    (("Right",), 7, GRID_PAGE_1),                # over the disabled button
    (("Right", "Down"), 9, GRID_PAGE_1),         # the row's end; over the empty place
    (("Left",), 6, GRID_PAGE_1),
    (("Home",), 1, GRID_PAGE_1),
    (("End",), 9, GRID_PAGE_1),
    (("PageUp", "Up"), 7, GRID_PAGE_1),          # no previous page button on page 1
    (("PageDown",), 11, GRID_PAGE_2),            # presses Next; the first usable button
    (("PageDown", "Down"), 12, GRID_PAGE_2),     # no next page button on page 2
    (("PageUp",), 1, GRID_PAGE_1),
    (("Tab", "Tab"), 5, GRID_PAGE_1),            # Tab keeps the index order
    (("Alt+N",), 11, GRID_PAGE_2),
    (("Right", "End"), 18, GRID_PAGE_2),
]


# BS_DEFPUSHBUTTON: drawn with the default button's border, the one Enter presses.
DEFAULT_LOOK = 1

# After each focus move by the keys or a page turn, the focused button alone looks like the
# default button: the dialog keyboard gives Next the look on Tab, and a page turn must not leave
# it there.
DEFAULT_STEPS = [
    ((), 1),
    (("Tab",), 3),
    (("PageDown",), 4),
    (("PageUp",), 1),
    (("Down",), 3),
    (("Enter",), 4),
    (("Tab",), 6),
    (("Alt+B",), 1),
]


def default_looks(window):
    """The focused button and the buttons that look like the default one, hidden ones too."""
    return window.focused_button, [i for i in window.button_indexes()
                                   if window.button(i)["style"] & 0xF == DEFAULT_LOOK]


def keyboard_state(window):
    shown = [i for i in window.button_indexes() if window.button(i)["visible"]]
    return window.focused_button, shown


class KeyboardTest(VontaroTestCase):
    def type_steps(self, run, steps):
        hwnd = self.main_window(run).hwnd
        for keys, focus, shown in steps:
            if keys:
                self.probe.type(hwnd, *keys)
            state = wineenv.poll(lambda: keyboard_state(self.main_window(run)),
                                 lambda found: found == (focus, shown), PAINT_TIMEOUT, 0.2)
            self.assertEqual(state, (focus, shown), f"focus and buttons after {keys}")
        return hwnd

    def test_only_the_focused_button_looks_like_the_default_one(self):
        with self.start(self.install(DATABASE)) as run:
            hwnd = self.main_window(run).hwnd
            for keys, focus in DEFAULT_STEPS:
                if keys:
                    self.probe.type(hwnd, *keys)
                state = wineenv.poll(lambda: default_looks(self.main_window(run)),
                                     lambda found: found == (focus, [focus]), PAINT_TIMEOUT, 0.2)
                self.assertEqual(state, (focus, [focus]), f"after {keys}")

    def test_keys_move_the_focus_and_press_the_shown_buttons(self):
        with self.start(self.install(DATABASE)) as run:
            hwnd = self.type_steps(run, STEPS)
            self.probe.type(hwnd, "Alt+N", "Alt+Q")
            self.assertEqual(run.wait_exit(), 0, "Alt+Q presses Quit once it shows")

    def test_arrows_home_end_and_the_page_keys_move_along_the_grid(self):
        with self.start(self.install(GRID)) as run:
            hwnd = self.type_steps(run, GRID_STEPS)
            self.probe.type(hwnd, "Enter")
            self.assertEqual(run.wait_exit(), 0, "Enter presses the focused Quit")


if __name__ == "__main__":
    unittest.main()
