"""Captions wider than their button keep their start and end with an ellipsis, inside the
button's edges; such a caption shows in full in a tooltip under the pointer, on a disabled
button too, and when a key gives its button the focus. A caption that fits gets no tip."""

import shutil
import subprocess
import time
import unittest

import wineenv
from harness import PAINT_TIMEOUT, PROBE_SLACK, Screen, VontaroTestCase

# Three rows of 100-pixel buttons on a light grey window.
HEAD = ["[WINDOWPOSX],40", "[WINDOWPOSY],50", "[BUTTONVERTICAL],3", "[BUTTONHORIZONTAL],1",
        "[NUMBEROFPAGE],1", "[BUTTONWIDTH],100", "[BUTTONHEIGHT],26", "[BUTTONPOSX],8",
        "[BUTTONPOSY],8", "[WINDOWCOLOR],7"]
LONG = "Word processor of the whole office"
DISABLED_LONG = "Reports of the last quarter"
ENTRIES = [f"[B]&{LONG}", "[B]&Short", f"[D]{DISABLED_LONG}"]
# Seconds: well beyond the half second a tooltip waits before it shows.
TIP_DELAY = 2


def inked(rgb):
    """Text on the grey face of a button."""
    return max(rgb) < 96


class CaptionsTest(VontaroTestCase):
    def setUp(self):
        self.move_pointer(wineenv.SCREEN_SIZE[0] - 1, wineenv.SCREEN_SIZE[1] - 1)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env={"DISPLAY": self.environment.display},
                       check=True, timeout=PROBE_SLACK)

    def move_pointer(self, x, y):
        self.xdotool("mousemove", str(x), str(y))

    def wait_tip(self, run, text):
        shown = wineenv.poll(lambda: self.tip(run), lambda found: found == text, PAINT_TIMEOUT,
                             0.2)
        if text is None:
            time.sleep(TIP_DELAY)
            shown = self.tip(run)
        self.assertEqual(shown, text)

    def rest_pointer_on(self, window, index):
        left, top, right, bottom = window.button(index)["rect"]
        x, y = window.client[0] + (left + right) // 2, window.client[1] + (top + bottom) // 2
        # Two moves: a tooltip starts its delay on a move within the tool.
        self.move_pointer(x - 2, y)
        self.move_pointer(x, y)

    def ink(self, window, index):
        """The inked pixels of the button's face, as (x, y) from the button's top left corner."""
        left, top, right, bottom = window.button(index)["rect"]
        screen = Screen(self.environment.display)
        x0, y0 = window.client[0] + left, window.client[1] + top
        return {(x - x0, y - y0) for y in range(y0, y0 + bottom - top)
                for x in range(x0, x0 + right - left) if inked(screen.pixel(x, y))}

    def test_a_cut_caption_keeps_its_start_and_ends_with_an_ellipsis(self):
        # The second button, which has no focus rectangle.
        with self.start(self.install(HEAD + ["[B]&Short", f"[B]&{LONG}"])) as run:
            window = self.main_window(run)
            self.assertEqual(window.button(2)["text"], f"&{LONG}", "the caption itself is whole")
            left, top, right, bottom = window.button(2)["rect"]
            width, height = right - left, bottom - top
            # The button's dark edge is ink too: only its face counts.
            ink = {(x, y) for x, y in wineenv.poll(lambda: self.ink(window, 2), bool,
                                                     PAINT_TIMEOUT, 0.2)
                   if 2 <= x < width - 2 and 2 <= y < height - 2}
            xs = [x for x, _ in ink]
            # Inside the face, beginning near its left edge: the start is there.
            self.assertGreaterEqual(min(xs), 3)
            self.assertLessEqual(max(xs), width - 4)
            self.assertLessEqual(min(xs), 8, "the caption's start is not at the left")
            # The last few columns are the ellipsis' dots, no taller than a dot.
            end = [y for x, y in ink if x >= max(xs) - 1]
            self.assertLessEqual(max(end) - min(end), 2, "the caption does not end with dots")

    def test_the_access_key_of_a_cut_caption_still_presses_it(self):
        directory = self.program_directory()
        shutil.copy(self.environment.windows_build / "recorder.exe", directory.path)
        log = directory.path / "recorder.log"
        directory.write("Vontaro.cfg", HEAD + ["[B]&Short", f"[B]&{LONG},"
                                               f"{directory.dos_path}recorder.exe"])
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            wineenv.poll(lambda: self.main_window(run), lambda w: w.focused_button == 1,
                         PAINT_TIMEOUT, 0.2)
            self.xdotool("key", "alt+w")
            self.assertTrue(wineenv.poll(log.exists, bool, PAINT_TIMEOUT, 0.2),
                            "Alt+W did not press the button")

    def test_cut_captions_show_in_full_under_the_pointer_disabled_ones_too(self):
        with self.start(self.install(HEAD + ENTRIES)) as run:
            window = self.main_window(run)
            for index, text in ((1, LONG), (2, None), (3, DISABLED_LONG)):
                with self.subTest(button=index):
                    self.rest_pointer_on(window, index)
                    self.wait_tip(run, text)

    def test_a_cut_caption_shows_in_full_when_a_key_gives_it_the_focus(self):
        with self.start(self.install(HEAD + ["[B]&Short"] + ENTRIES[:1])) as run:
            window = wineenv.poll(lambda: self.main_window(run),
                                  lambda w: w.focused_button == 1, PAINT_TIMEOUT, 0.2)
            self.wait_tip(run, None)
            self.xdotool("key", "Down")
            self.assertEqual(wineenv.poll(lambda: self.main_window(run).focused_button,
                                          lambda focused: focused == 2, PAINT_TIMEOUT, 0.2), 2)
            self.wait_tip(run, LONG)
            self.xdotool("key", "Up")
            self.wait_tip(run, None)
            self.xdotool("key", "Tab")
            self.wait_tip(run, LONG)
            # Dragged away by its caption bar, the panel takes the tip along no more.
            left, top = window.rect[:2]
            x, y = left + 30, top + (window.client[1] - top) // 2
            self.xdotool("mousemove", str(x), str(y))
            self.xdotool("mousedown", "1")
            for step in range(1, 6):
                self.xdotool("mousemove", str(x + 60 * step), str(y + 40 * step))
                time.sleep(0.05)
            self.xdotool("mouseup", "1")
            self.assertNotEqual(wineenv.poll(lambda: self.main_window(run).rect[:2],
                                             lambda at: at != (left, top), PAINT_TIMEOUT, 0.2),
                                (left, top), "the drag did not move the panel")
            self.wait_tip(run, None)


if __name__ == "__main__":
    unittest.main()
