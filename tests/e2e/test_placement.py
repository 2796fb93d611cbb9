"""[REMEMBERPOSITION],1: the place the user drags the panel to is kept for the user and the
database in HKCU\\Software\\Vontaro\\Positions and taken at the next start; what the registry
holds there is used only when it is a position, and without the setting the file's position
holds."""

import subprocess
import time
import unittest

import wineenv
from harness import PAINT_TIMEOUT, PROBE_SLACK, VontaroTestCase

KEY = r"HKCU\Software\Vontaro\Positions"
START = (40, 50)
HEAD = ["[BUTTONVERTICAL],2", "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],1", "[BUTTONWIDTH],120",
        "[BUTTONHEIGHT],26", "[BUTTONPOSX],8", "[BUTTONPOSY],8", "[B]One", "[Q]&Quit"]


class RememberedPositionTest(VontaroTestCase):
    def reg(self, *args):
        return subprocess.run(["wine", "reg", *args], env=self.environment.env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=60)

    def kept(self, name):
        """The text kept for the value name, or None."""
        listing = self.reg("query", KEY, "/v", name).stdout.decode(errors="replace")
        for line in listing.splitlines():
            parts = line.split("REG_SZ")
            if len(parts) == 2 and parts[0].strip().lower() == name.lower():
                return parts[1].strip()
        return None

    def database(self, remember):
        return ([f"[WINDOWPOSX],{START[0]}", f"[WINDOWPOSY],{START[1]}"]
                + (["[REMEMBERPOSITION],1"] if remember else []) + HEAD)

    def drag(self, window, dx, dy):
        """Drags the window by its caption bar with the real mouse."""
        left, top = window.rect[:2]
        x, y = left + 30, top + (window.client[1] - top) // 2
        env = {"DISPLAY": self.environment.display}

        def xdotool(*args):
            subprocess.run(["xdotool", *map(str, args)], env=env, check=True, timeout=PROBE_SLACK)

        xdotool("mousemove", x, y)
        xdotool("mousedown", 1)
        for step in range(1, 11):
            xdotool("mousemove", x + dx * step // 10, y + dy * step // 10)
            time.sleep(0.05)
        xdotool("mouseup", 1)

    def test_a_dragged_panel_starts_where_it_was_left(self):
        directory = self.install(self.database(remember=True))
        name = (directory.dos_path + "Vontaro.cfg").upper()
        self.addCleanup(self.reg, "delete", KEY, "/f")
        with self.start(directory) as run:
            main = self.main_window(run)
            self.assertEqual(main.rect[:2], START)
            self.drag(main, 200, 120)
            moved = wineenv.poll(lambda: self.kept(name), bool, PAINT_TIMEOUT, 0.2)
            main = self.main_window(run)
            self.assertEqual(moved, "%d,%d" % main.rect[:2])
            self.assertNotEqual(main.rect[:2], START, "the drag did not move the window")
            self.probe.close(main.hwnd)
            run.wait_exit()
        with self.start(directory) as run:
            self.assertEqual("%d,%d" % self.main_window(run).rect[:2], moved)

        # The file's own position, where the setting is off, and where the registry holds no
        # position of the window's.
        cases = [(False, moved), (True, "junk"), (True, "99999,5"), (True, "-5000,-5000")]
        for remember, value in cases:
            with self.subTest(remember=remember, value=value):
                directory.write("Vontaro.cfg", self.database(remember))
                self.assertEqual(self.reg("add", KEY, "/v", name, "/d", value, "/f").returncode, 0)
                with self.start(directory) as run:
                    if value == "-5000,-5000":
                        box = self.message_box(run)
                        self.assertWarning(box, "Your Windows is beyond the current screen "
                                           "Size!\r\n\r\nSetting a Default Coordinate of 0.")
                        self.probe.close(box.hwnd)
                        expected = (0, 0)
                    else:
                        expected = START
                    self.assertEqual(self.main_window(run).rect[:2], expected)


if __name__ == "__main__":
    unittest.main()
