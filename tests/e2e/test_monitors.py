"""A desktop of two monitors: a window position is taken when the title bar lies on a monitor,
the second one included, and warned about and moved when it lies on none, as in the dead zone
below the smaller monitor. The About window opens on the panel's monitor.

Xvfb lays all its screens at the same place, and a Wine virtual desktop is one monitor. Xephyr,
started inside an Xvfb of this group's own, puts its screens side by side under Xinerama; with
its RandR turned off Wine takes the Xinerama screens as its monitors. The programs run straight
on that display, in a prefix of this group's own without a virtual desktop.
"""

import os
import shutil
import subprocess
import unittest
from pathlib import Path

import wineenv
from harness import Environment, SessionTestCase

PREFIX_VARIABLE = "VONTARO_MONITORS_PREFIX"
BUILD_VARIABLE = "VONTARO_WINDOWS_BUILD"

# The primary monitor, and a smaller one right of it.
PRIMARY = (1024, 768)
SECOND = (800, 600)
DESKTOP = (PRIMARY[0] + SECOND[0], PRIMARY[1])

IDM_ABOUT = 40003

WARNING = "Your Windows is beyond the current screen Size!\r\n\r\nSetting a Default Coordinate of 0."


def start_xephyr(host, log_path):
    """Xephyr with the two screens on the first free display after the host's; returns
    (display, pid)."""
    wineenv.require_tools("Xephyr")
    first = int(host.lstrip(":")) + 1
    for number in range(first, first + 100):
        if wineenv.display_in_use(number):
            continue
        with open(log_path, "ab") as log:
            process = subprocess.Popen(
                ["Xephyr", f":{number}", "+xinerama", "-extension", "RANDR", "-nolisten", "tcp",
                 "-screen", "%dx%d" % PRIMARY, "-screen", "%dx%d" % SECOND],
                env={**os.environ, "DISPLAY": host}, stdin=subprocess.DEVNULL, stdout=log,
                stderr=log, start_new_session=True)
        socket = Path(f"/tmp/.X11-unix/X{number}")
        if wineenv.poll(lambda: process.poll() is not None or socket.exists(), bool,
                        wineenv.XVFB_TIMEOUT) and process.poll() is None:
            return f":{number}", process.pid
        if process.poll() is None:
            process.kill()
        process.wait()
    raise wineenv.SetupError(f"no free X display for Xephyr after {host}; see {log_path}")


class MonitorSession:
    """An Xvfb, the two monitors of Xephyr inside it and a Wine prefix on them."""

    def __init__(self):
        prefix, build = os.environ.get(PREFIX_VARIABLE), os.environ.get(BUILD_VARIABLE)
        if not prefix or not build:
            raise AssertionError(f"{PREFIX_VARIABLE} and {BUILD_VARIABLE} are not set: run the "
                                 "end-to-end tests through ctest")
        self.prefix, self.build = Path(prefix), Path(build)
        self.prefix.parent.mkdir(parents=True, exist_ok=True)
        self.log = self.prefix.with_suffix(".log")
        self.log.write_text("")
        self.host, self.xvfb_pid = wineenv.start_xvfb(self.log)
        self.xephyr_pid = None
        try:
            self.display, self.xephyr_pid = start_xephyr(self.host, self.log)
            self.env = wineenv.wine_environment(self.prefix, self.display)
            wineenv.create_prefix(self.prefix, self.env, self.log, virtual_desktop=False)
            wineenv.start_keeper(self.build / "probe.exe", self.env, self.log)
        except BaseException:
            self.close()
            raise

    def environment(self):
        return Environment({"display": self.display, "xvfb_pid": self.xvfb_pid,
                            "prefix": str(self.prefix), "windows_build": str(self.build)})

    def close(self):
        if getattr(self, "env", None) is not None:
            wineenv.stop_wineserver(self.env)
        if self.xephyr_pid is not None:
            wineenv.stop_pid(self.xephyr_pid, "Xephyr")
        wineenv.stop_pid(self.xvfb_pid, "Xvfb")


@unittest.skipIf(shutil.which("Xephyr") is None, "Xephyr is not installed "
                 "(scripts/install-deps.sh installs it)")
class MonitorsTest(SessionTestCase):
    session_type = MonitorSession
    logs_folder = "monitors-logs"

    def monitors(self):
        code, result = self.probe.run("monitors", timeout=30)
        self.assertEqual(code, 0, result)
        return [tuple(monitor) for monitor in result["monitors"]]

    def test_the_desktop_has_both_monitors(self):
        self.assertEqual(self.monitors(), [(0, 0, PRIMARY[0], PRIMARY[1]),
                                           (PRIMARY[0], 0, DESKTOP[0], SECOND[1])])

    def panel(self, x, y, label):
        return self.install([f"[WINDOWPOSX],{x}", f"[WINDOWPOSY],{y}", "[BUTTONVERTICAL],1",
                             "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],1", "[BUTTONWIDTH],100",
                             "[BUTTONHEIGHT],25", "[BUTTONPOSX],8", "[BUTTONPOSY],8", "[B]One"],
                            label=label)

    def test_a_position_is_taken_where_its_title_bar_lies_on_a_monitor(self):
        width, height = DESKTOP
        # x, y, and the position the window takes; one warning when it moves.
        cases = [
            (1200, 100, (1200, 100)),            # on the second monitor
            (1000, 740, (1000, 740)),            # the title bar partly on the primary one
            (1200, 650, (1200, 0)),              # the dead zone below the second monitor
            (width, height, (0, 0)),             # the desktop's far corner
            (width + 1, 100, (0, 100)),
            (1200, height + 1, (1200, 0)),
            (PRIMARY[0], 650, (PRIMARY[0], 0)),  # on the seam, in the dead zone
            (width, 0, (0, 0)),                  # just past the second monitor's right edge
            (width - 1, SECOND[1] - 1, (width - 1, SECOND[1] - 1)),  # inside by one pixel
            (PRIMARY[0] - 1, height - 1, (PRIMARY[0] - 1, height - 1)),
            (-50, -5, (-50, -5)),                # partly above and left of the primary one
            (-5000, 100, (0, 100)),
            (100, -500, (100, 0)),
        ]
        for x, y, expected in cases:
            with self.subTest(x=x, y=y):
                with self.start(self.panel(x, y, f"{x}.{y}")) as run:
                    if expected != (x, y):
                        box = self.message_box(run)
                        self.assertEqual((box.title, box.message), ("Warning!", WARNING))
                        self.probe.close(box.hwnd)
                    main = self.main_window(run)
                    self.assertEqual(main.rect[:2], expected)
                    self.assertEqual([w.title for w in run.windows() if w.visible],
                                     ["Vontaro"], "one warning at most")

    def test_about_opens_on_the_panels_monitor(self):
        with self.start(self.panel(1200, 100, "about")) as run:
            main = self.main_window(run)
            self.probe.command(main.hwnd, IDM_ABOUT)
            about = run.wait_window(title="About", class_name="VontaroAboutWindow")
            left, top, right, bottom = about.rect
            # Its own place, 112 x 70, lies on the primary monitor: it moves onto the second.
            self.assertEqual((left, top), (PRIMARY[0], 70))
            self.assertLessEqual(right, DESKTOP[0])
            self.assertLessEqual(bottom, SECOND[1])


if __name__ == "__main__":
    unittest.main()
