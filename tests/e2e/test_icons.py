"""Icons on the buttons with [BUTTONICONS],1: each [B] button shows the icon of its program,
[D] buttons greyed, and neither page, quit nor missing programs any; the tooltip of a caption
that does not fit."""

import subprocess
import time
import unittest

import wineenv
from harness import PAINT_TIMEOUT, PROBE_SLACK, Screen, VontaroTestCase

HEAD = ["[WINDOWPOSX],40", "[WINDOWPOSY],50", "[BUTTONVERTICAL],3", "[BUTTONHORIZONTAL],2",
        "[NUMBEROFPAGE],2", "[BUTTONWIDTH],120", "[BUTTONHEIGHT],26", "[BUTTONPOSX],8",
        "[BUTTONPOSY],8", "[WINDOWCOLOR],7"]
MISSING = r"C:\e2e-nowhere\GONE.EXE"
NOTEPAD = r"C:\windows\notepad.exe"

# Page 1 in index order, which is the order the icons are asked for: the missing program's
# comes first, so once Notepad's icons show, its answer has come too. Page 2 holds a document,
# shown with the icon of the program it opens with, and a program given by a quoted path.
ENTRIES = [
    f"[B]Tool,{MISSING}", f"[D]Tool,{MISSING}", "[NP]&Next",
    f"[B]Tool,{NOTEPAD}", f"[D]Tool,{NOTEPAD}", "[Q]&Quit",
    r"[B]Document,C:\windows\win.ini", r'[B]Regedit,"C:\windows\regedit.exe"', "[PP]&Back",
]
WITH_ICON = {4, 5}
# Seconds: well beyond the half second a tooltip waits before it shows.
TIP_DELAY = 2
PAGE_2_WITH_ICON = {7, 8}


def colourful(rgb):
    """A pixel of a coloured icon: the panel, the buttons and their captions are grey."""
    return max(rgb) - min(rgb) > 60


def inked(rgb):
    """Anything drawn on a button's white face."""
    return min(rgb) < 235


class IconsTest(VontaroTestCase):
    def setUp(self):
        self.move_pointer(wineenv.SCREEN_SIZE[0] - 1, wineenv.SCREEN_SIZE[1] - 1)

    def move_pointer(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)],
                       env={"DISPLAY": self.environment.display}, check=True,
                       timeout=PROBE_SLACK)

    def images(self, window):
        return {i: window.button(i)["image"] for i in window.button_indexes()
                if window.button(i)["visible"]}

    def wait_images(self, run, indexes):
        """The main window once the buttons of indexes show an image."""
        window = wineenv.poll(lambda: self.main_window(run),
                              lambda w: all(self.images(w).get(i) for i in indexes),
                              PAINT_TIMEOUT, 0.2)
        self.assertTrue(all(self.images(window).get(i) for i in indexes),
                        f"images {self.images(window)}, wanted on {sorted(indexes)}")
        return window

    def faces(self, window, indexes):
        """For each button, its pixels on the screen inside its edges and focus rectangle."""
        screen = Screen(self.environment.display)
        client_left, client_top = window.client[:2]
        faces = {}
        for i in indexes:
            left, top, right, bottom = window.button(i)["rect"]
            faces[i] = screen.region(client_left + left + 4, client_top + top + 4,
                                     client_left + right - 4, client_top + bottom - 4)
        return faces

    def test_programs_show_their_icons_greyed_when_disabled_and_none_when_missing(self):
        with self.start(self.install(HEAD + ["[BUTTONICONS],1"] + ENTRIES)) as run:
            window = self.wait_images(run, WITH_ICON)
            images = self.images(window)
            self.assertEqual({i for i, image in images.items() if image}, WITH_ICON, images)
            self.assertNotEqual(images[4], images[5], "the disabled button's icon is its own")

            def drawn():
                faces = self.faces(window, [1, 2, 4, 5])
                return ({i: sum(map(colourful, face)) for i, face in faces.items()},
                        {i: sum(map(inked, face)) for i, face in faces.items()})

            # The same caption on all four: only the icons tell them apart.
            colours, ink = wineenv.poll(drawn, lambda found: found[0][4] > 20, PAINT_TIMEOUT,
                                        0.2)
            self.assertGreater(colours[4], 20, "Notepad's icon in colour")
            self.assertEqual((colours[1], colours[2], colours[5]), (0, 0, 0),
                             "no colour on the others")
            self.assertGreater(ink[5], ink[2] + 40, "the greyed icon beside the grey caption")
            self.assertLess(abs(ink[1] - ink[2]), 40, "missing programs draw no icon")

            # Page 2 asks for its icons when it shows; page 1's are kept and show at once.
            self.probe.type(window.hwnd, "PageDown")
            self.wait_images(run, PAGE_2_WITH_ICON)
            self.probe.type(window.hwnd, "PageUp")
            window = wineenv.poll(lambda: self.main_window(run),
                                  lambda w: 4 in self.images(w), PAINT_TIMEOUT, 0.2)
            self.assertEqual({i for i, image in self.images(window).items() if image}, WITH_ICON)

    def test_without_the_keyword_no_button_shows_an_icon(self):
        with self.start(self.install(HEAD + ENTRIES)) as run:
            window = self.main_window(run)
            self.probe.type(window.hwnd, "PageDown")
            self.probe.type(window.hwnd, "PageUp")
            window = wineenv.poll(lambda: self.main_window(run),
                                  lambda w: w.focused_button == 1, PAINT_TIMEOUT, 0.2)
            self.assertEqual(set(self.images(window).values()), {0})
            colours = {i: sum(map(colourful, face))
                       for i, face in self.faces(window, [4, 5]).items()}
            self.assertEqual(colours, {4: 0, 5: 0})

    def rest_pointer_on(self, window, index):
        left, top, right, bottom = window.button(index)["rect"]
        x, y = window.client[0] + (left + right) // 2, window.client[1] + (top + bottom) // 2
        # Two moves: a tooltip starts its delay on a move within the tool.
        self.move_pointer(x - 2, y)
        self.move_pointer(x, y)

    def test_a_caption_that_does_not_fit_shows_in_full_with_its_command_line(self):
        long_caption = "A caption far too long for its button"
        command = NOTEPAD + r" C:\windows\win.ini"
        database = HEAD + ["[BUTTONICONS],1", f"[B]{long_caption},{command}",
                           f"[B]&Short,{NOTEPAD}", "[NP]&Next page of the panel and more",
                           "[B]Four", "[B]Five", "[B]Six", "[PP]&Back"]
        with self.start(self.install(database)) as run:
            window = self.main_window(run)
            for index, text in ((1, f"{long_caption}\r\n{command}"), (2, None),
                                (3, "Next page of the panel and more")):
                with self.subTest(button=index):
                    self.rest_pointer_on(window, index)
                    shown = wineenv.poll(lambda: self.tip(run), lambda found: found == text,
                                         PAINT_TIMEOUT, 0.2)
                    if text is None:
                        # Longer than a tip takes to show.
                        time.sleep(TIP_DELAY)
                        shown = self.tip(run)
                    self.assertEqual(shown, text)


if __name__ == "__main__":
    unittest.main()
