"""Presses as a person makes them: a real double click, held keys."""

import json
import shutil
import subprocess
import time
import unittest

import wineenv
from harness import PAINT_TIMEOUT, PROBE_SLACK, VontaroTestCase

# How long a started program may take to write its log line.
START_TIMEOUT = 30
# How long a second start, had it come, would have taken to write its line after the first.
SETTLE = 2


def database(rows, columns, pages, entries):
    return [
        "[WINDOWPOSX],40", "[WINDOWPOSY],50",
        f"[BUTTONVERTICAL],{rows}", f"[BUTTONHORIZONTAL],{columns}",
        f"[NUMBEROFPAGE],{pages}",
        "[BUTTONWIDTH],120", "[BUTTONHEIGHT],40", "[BUTTONPOSX],8", "[BUTTONPOSY],8",
    ] + list(entries)


def shown_buttons(window):
    return [i for i in window.button_indexes() if window.button(i)["visible"]]


class PressesTest(VontaroTestCase):
    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env={"DISPLAY": self.environment.display},
                       check=True, timeout=PROBE_SLACK)

    def click(self, window, index, count=1, delay_ms=80):
        """Clicks the middle of button index with the real mouse, count times delay_ms apart."""
        left, top, right, bottom = window.button(index)["rect"]
        client_left, client_top = window.client[:2]
        self.xdotool("mousemove", client_left + (left + right) // 2,
                     client_top + (top + bottom) // 2)
        self.xdotool("click", "--repeat", count, "--delay", delay_ms, 1)

    def install_recorder(self, directory):
        folder = directory.path / "record"
        folder.mkdir()
        shutil.copy(self.environment.windows_build / "recorder.exe", folder / "recorder.exe")
        return f"{directory.dos_path}record\\recorder.exe", folder / "recorder.log"

    def recorded(self, log, at_least=1):
        """The recorder's log lines once it has written at_least of them, and SETTLE seconds
        more for any that would follow."""
        def lines():
            return log.read_text().splitlines() if log.exists() else []

        found = wineenv.poll(lines, lambda found: len(found) >= at_least, START_TIMEOUT, 0.2)
        self.assertGreaterEqual(len(found), at_least,
                                f"the recorder wrote {len(found)} lines within {START_TIMEOUT} s")
        time.sleep(SETTLE)
        return [json.loads(line) for line in lines()]

    def test_double_click_on_a_page_button_turns_one_page(self):
        # Page 2 holds the restart where page 1 holds the next page button: the second click of
        # a double click lands on it.
        directory = self.install(database(1, 1, 3, ["[NP]Next", "[QR]Reload", "[B]Three"]))
        with self.start(directory) as run:
            window = self.main_window(run)
            self.click(window, 1, count=2)
            window = wineenv.poll(lambda: self.main_window(run),
                                  lambda w: shown_buttons(w) == [2], PAINT_TIMEOUT, 0.2)
            self.assertEqual(shown_buttons(window), [2], "the page turned once")
            time.sleep(SETTLE)
            self.assertFalse(run.ended(), "the second click restarted the panel")
            self.assertEqual(self.main_window(run).hwnd, window.hwnd)

    def test_double_click_on_a_button_starts_its_program_once(self):
        directory = self.program_directory()
        recorder, log = self.install_recorder(directory)
        directory.write("Vontaro.cfg", database(1, 1, 1, [f"[B]Record,{recorder} once"]))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            window = self.main_window(run)
            self.click(window, 1, count=2)
            self.assertEqual(len(self.recorded(log)), 1, "a double click is one press")
            # Clicks farther apart than a double click each press.
            log.unlink()
            self.click(window, 1, count=2, delay_ms=900)
            self.assertEqual(len(self.recorded(log, at_least=2)), 2)
            self.assertFalse(run.ended())

    def test_held_enter_presses_once(self):
        directory = self.program_directory()
        recorder, log = self.install_recorder(directory)
        directory.write("Vontaro.cfg", database(1, 1, 1, [f"[B]Record,{recorder} held"]))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            window = self.main_window(run)
            # The window in front, its button focused, before the key goes down.
            self.probe.type(window.hwnd, "Tab")
            wineenv.poll(lambda: self.main_window(run), lambda w: w.focused_button == 1,
                         PAINT_TIMEOUT, 0.2)
            self.xdotool("keydown", "Return")
            # Well past the keyboard's delay before it repeats.
            time.sleep(1.5)
            self.xdotool("keyup", "Return")
            self.assertEqual(len(self.recorded(log)), 1, "the repeats pressed again")


if __name__ == "__main__":
    unittest.main()
