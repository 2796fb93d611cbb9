"""The database's pixels are 96-DPI pixels: at D DPI the window, the buttons, their fonts and
the About window are the 96-DPI ones scaled by D/96, and the off-screen test of the window
position uses the screen's size in 96-DPI pixels.

Wine has one DPI at a time, the registry value LogPixels, read when its session starts. This
group therefore has a prefix and a display of its own and restarts the session for each DPI;
the prefix of the other groups stays at 96 DPI. A move to a monitor of another DPI is played by
handing the window the WM_DPICHANGED that Windows would send.
"""

import math
import os
import subprocess
import unittest
from fractions import Fraction
from pathlib import Path

import wineenv
from harness import PAINT_TIMEOUT, Environment, Screen, SessionTestCase

DPIS = (96, 120, 144, 192)
PREFIX_VARIABLE = "VONTARO_DPI_PREFIX"
BUILD_VARIABLE = "VONTARO_WINDOWS_BUILD"

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "Vontaro.cfg"
# examples/Vontaro.cfg, in 96-DPI pixels: four rows and two columns of 132 x 26 buttons.
EXAMPLE_GRID = {"x": 40, "y": 40, "rows": 4, "columns": 2, "width": 132, "height": 26,
                "gap_x": 8, "gap_y": 8, "font_points": 8}
NEXT_PAGE_INDEX = 7
EMPTY_INDEX = 12  # [E] on page 2

IDM_ABOUT = 40003
ABOUT_CLASS = "VontaroAboutWindow"
CLOSE_ID = 2
# The About window and its Close button, in twips.
ABOUT_FRAME = (1680, 1050, 5850, 5145)
CLOSE_BUTTON = (2400, 4440, 1215, 375)
CLOSE_FONT_POINTS = Fraction(33, 4)

# The 3-D edge of a push button; a caption must fit inside it.
BUTTON_EDGE = 2


def nearest(value):
    """Rounded to the nearest whole number, a half away from zero, as the program rounds."""
    value = Fraction(value)
    return math.floor(value + Fraction(1, 2)) if value >= 0 else -math.floor(-value + Fraction(1, 2))


def scaled(pixels, dpi):
    """A 96-DPI position in pixels at dpi."""
    return nearest(Fraction(pixels) * dpi / 96)


def control_rect(left, top, width, height, dpi):
    """A control given in 96-DPI pixels, at dpi: its edges rounded, as (left, top, right,
    bottom) in its parent's inner area."""
    return (scaled(left, dpi), scaled(top, dpi), scaled(Fraction(left) + width, dpi),
            scaled(Fraction(top) + height, dpi))


def twips_rect(left, top, width, height, dpi):
    """A control given in twips, at dpi."""
    return control_rect(Fraction(left, 15), Fraction(top, 15), Fraction(width, 15),
                        Fraction(height, 15), dpi)


def frame_rect(left, top, width, height, dpi):
    """A top-level window given in twips, at dpi: each length rounded by itself."""
    x, y = nearest(Fraction(left * dpi, 1440)), nearest(Fraction(top * dpi, 1440))
    return (x, y, x + nearest(Fraction(width * dpi, 1440)),
            y + nearest(Fraction(height * dpi, 1440)))


def kept_inside(rect, area):
    """A window (left, top, right, bottom) moved as little as it takes into the area, which it
    fits."""
    width, height = rect[2] - rect[0], rect[3] - rect[1]
    left = min(max(rect[0], area[0]), area[2] - width)
    top = min(max(rect[1], area[1]), area[3] - height)
    return (left, top, left + width, top + height)


def em_pixels(points, dpi):
    return max(1, nearest(Fraction(points) * dpi / 72))


def screen_pixels(pixels, dpi):
    """The screen size the logic works out from the platform's twips, in 96-DPI pixels."""
    return round(round(Fraction(pixels * 1440, dpi)) / Fraction(15))


def example_page_cells(grid, dpi):
    """The rectangles of the k-th button of a page, k from 0, at dpi."""
    cells = []
    for k in range(grid["rows"] * grid["columns"]):
        column, row = divmod(k, grid["rows"])
        left = grid["gap_x"] + column * (grid["gap_x"] + grid["width"])
        top = grid["gap_y"] + row * grid["height"]
        cells.append(control_rect(left, top, grid["width"], grid["height"], dpi))
    return cells


def example_frame(grid, dpi):
    width = grid["width"] * grid["columns"] + grid["gap_x"] * (grid["columns"] + 1)
    height = grid["height"] * grid["rows"] + grid["gap_y"] * 2
    return frame_rect(grid["x"] * 15, grid["y"] * 15, width * 15 + 80, height * 15 + 650, dpi)


class DpiSession:
    """A display and a Wine prefix of this group's own, whose session runs at one DPI."""

    REGISTRY = "REGEDIT4\n\n[{}]\n\"LogPixels\"=dword:{:08x}\n\n[{}]\n\"LogPixels\"=dword:{:08x}\n"
    KEYS = (r"HKEY_CURRENT_USER\Control Panel\Desktop",
            r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software"
            r"\Fonts")

    def __init__(self):
        prefix, build = os.environ.get(PREFIX_VARIABLE), os.environ.get(BUILD_VARIABLE)
        if not prefix or not build:
            raise AssertionError(f"{PREFIX_VARIABLE} and {BUILD_VARIABLE} are not set: run the "
                                 "end-to-end tests through ctest")
        self.prefix, self.build = Path(prefix), Path(build)
        for name in ("Vontaro.exe", "probe.exe", "probehook.dll"):
            if not (self.build / name).is_file():
                raise AssertionError(f"missing {self.build / name}; build it with: cmake "
                                     "--preset windows && cmake --build --preset windows")
        self.prefix.parent.mkdir(parents=True, exist_ok=True)
        self.log = self.prefix.with_suffix(".log")
        self.log.write_text("")
        self.display, self.xvfb_pid = wineenv.start_xvfb(self.log)
        self.env = wineenv.wine_environment(self.prefix, self.display)
        try:
            wineenv.create_prefix(self.prefix, self.env, self.log)
        except BaseException:
            self.close()
            raise
        self.dpi = None

    def environment(self):
        return Environment({"display": self.display, "xvfb_pid": self.xvfb_pid,
                            "prefix": str(self.prefix), "windows_build": str(self.build)})

    def run(self, *command):
        with open(self.log, "ab") as log:
            subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                           stderr=log, check=True, timeout=120)

    def use(self, dpi):
        """Sets LogPixels and starts a new session, with its desktop, that reads it."""
        if dpi == self.dpi:
            return
        text = self.REGISTRY.format(self.KEYS[0], dpi, self.KEYS[1], dpi)
        (self.prefix / "drive_c" / "dpi.reg").write_bytes(text.replace("\n", "\r\n").encode())
        self.run("wine", "regedit", "/S", r"C:\dpi.reg")
        wineenv.stop_wineserver(self.env)
        self.run("wineserver", "-p")
        wineenv.start_keeper(self.build / "probe.exe", self.env, self.log)
        self.dpi = dpi

    def close(self):
        wineenv.stop_wineserver(self.env)
        wineenv.stop_pid(self.xvfb_pid, "Xvfb")


class DpiTest(SessionTestCase):
    session_type = DpiSession
    logs_folder = "dpi-logs"

    def measures(self, window):
        code, measures = self.probe.run("measure", window.hwnd, timeout=30)
        self.assertEqual(code, 0, f"measuring the controls of {window.describe()}: {measures}")
        return {measure["id"]: measure for measure in measures}

    def change_dpi(self, window, dpi, frame):
        code, result = self.probe.run("dpi", window.hwnd, dpi, *frame, timeout=30)
        self.assertEqual(code, 0, f"WM_DPICHANGED to {window.describe()}: {result}")

    def shown_buttons(self, window):
        return {child["id"] - 1000: child for child in window.data["children"]
                if child["id"] > 1000 and child["visible"]}

    def assertCaptionsFit(self, window, font_points, dpi, ids, exact=True):
        """The controls' fonts are font_points high at dpi and each caption, measured inside the
        program with the control's own font, fits inside the control. Not exact: within a pixel,
        as the buttons take the size that the logic reads back from the window's font, which GDI
        may realise a pixel smaller."""
        measures = self.measures(window)
        for control_id in ids:
            child = window.control(control_id)
            left, top, right, bottom = child["rect"]
            measure = measures[control_id]
            text_width, text_height = measure["text_size"]
            if exact:
                self.assertEqual(-measure["font_height"], em_pixels(font_points, dpi),
                                 f"the font of {child['text']!r}")
            else:
                self.assertLessEqual(abs(-measure["font_height"] - Fraction(font_points) * dpi / 72),
                                     1, f"the font of {child['text']!r}")
            self.assertLessEqual(text_width, right - left - 2 * BUTTON_EDGE,
                                 f"{child['text']!r} is wider than its button")
            self.assertLessEqual(text_height, bottom - top - 2 * BUTTON_EDGE,
                                 f"{child['text']!r} is higher than its button")

    def assertExampleLayout(self, window, dpi, first_index):
        """The window shows the page of examples/Vontaro.cfg that starts at first_index as the
        96-DPI page scaled to dpi."""
        shown = self.shown_buttons(window)
        cells = example_page_cells(EXAMPLE_GRID, dpi)
        expected = {first_index + k: cell for k, cell in enumerate(cells)
                    if first_index + k != EMPTY_INDEX}
        self.assertEqual({index: tuple(button["rect"]) for index, button in shown.items()},
                         expected, f"the buttons of the page at {dpi} DPI")
        self.assertCaptionsFit(window, EXAMPLE_GRID["font_points"], dpi,
                               [1000 + index for index in expected],
                               exact=False)

    def open_about(self, run, main):
        self.probe.command(main.hwnd, IDM_ABOUT)
        about = run.wait_window(title="About", class_name=ABOUT_CLASS)
        return about

    def work_area(self):
        code, result = self.probe.run("monitors", timeout=30)
        self.assertEqual(code, 0, result)
        return tuple(result["work_areas"][0])

    def assertAboutAt(self, about, dpi):
        """The About window has its size at dpi, where its own place is moved as little as it
        takes into the screen's work area, and its Close button lies wholly on the screen."""
        area = self.work_area()
        self.assertEqual(about.rect, kept_inside(frame_rect(*ABOUT_FRAME, dpi), area),
                         f"About window at {dpi} DPI")
        close = about.control(CLOSE_ID)
        self.assertEqual(tuple(close["rect"]), twips_rect(*CLOSE_BUTTON, dpi),
                         f"Close button at {dpi} DPI")
        left, top, right, bottom = close["rect"]
        x, y = about.client[:2]
        self.assertTrue(area[0] <= x + left and x + right <= area[2] and area[1] <= y + top
                        and y + bottom <= area[3], f"the Close button lies off the screen at "
                        f"{dpi} DPI")
        self.assertCaptionsFit(about, CLOSE_FONT_POINTS, dpi, [CLOSE_ID])

    def icon_pixels(self, run, index):
        """The pixels of the coloured icon on button index, once it shows: a dict of screen
        points to colours."""
        main = wineenv.poll(lambda: self.main_window(run),
                            lambda window: window.button(index)["image"], PAINT_TIMEOUT, 0.2)
        self.assertTrue(main.button(index)["image"], f"no icon on button {index}")

        def coloured():
            left, top, right, bottom = main.button(index)["rect"]
            x0, y0 = main.client[0] + left, main.client[1] + top
            screen = Screen(self.environment.display)
            return {(x, y): screen.pixel(x, y) for y in range(y0 + 3, y0 + bottom - top - 3)
                    for x in range(x0 + 3, x0 + right - left - 3)
                    if max(screen.pixel(x, y)) - min(screen.pixel(x, y)) > 60}

        return wineenv.poll(coloured, bool, PAINT_TIMEOUT, 0.2)

    def test_example_scales_with_the_dpi(self):
        icon_widths = {}
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                self.session.use(dpi)
                directory = self.install(EXAMPLE.read_text().splitlines(), label=str(dpi))
                with self.start(directory) as run:
                    main = self.main_window(run)
                    self.assertEqual(main.rect, example_frame(EXAMPLE_GRID, dpi), "main window")
                    self.assertExampleLayout(main, dpi, 1)
                    icon = self.icon_pixels(run, 1)
                    xs = [x for x, _ in icon]
                    icon_widths[dpi] = max(xs) - min(xs) + 1
                    if dpi == 192:
                        # Drawn from an image of its own size, not the 96-DPI one enlarged,
                        # whose 2 x 2 blocks of pixels would all be alike.
                        for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
                            blocks = [[icon.get((x + i, y + j)) for i in (0, 1) for j in (0, 1)]
                                      for x, y in icon if (x + dx) % 2 == 0 and (y + dy) % 2 == 0]
                            self.assertTrue(any(len(set(block)) > 1 for block in blocks
                                                if None not in block),
                                            "the icon at 192 DPI is an enlarged small one")
                    # Page 2's buttons get their windows only now, at the same DPI.
                    self.assertTrue(self.probe.click(main.hwnd, 1000 + NEXT_PAGE_INDEX))
                    main = self.main_window(run)
                    self.assertExampleLayout(main, dpi, 9)
                    self.assertAboutAt(self.open_about(run, main), dpi)
        # Notepad's icon is drawn for the buttons' height at each DPI: about twice as wide at
        # 192 as at 96, as far as the coloured part of its own images goes.
        self.assertEqual(sorted(icon_widths.values()), [icon_widths[dpi] for dpi in DPIS])
        self.assertLessEqual(abs(icon_widths[192] - 2 * icon_widths[96]), 4, icon_widths)

    def test_off_screen_test_uses_the_screen_in_96_dpi_pixels(self):
        for dpi in (96, 192):
            self.session.use(dpi)
            width = screen_pixels(wineenv.SCREEN_SIZE[0], dpi)
            height = screen_pixels(wineenv.SCREEN_SIZE[1], dpi)
            # x, y, and where the window goes in 96-DPI pixels; None when it stays.
            cases = ((width - 50, height - 10, None),   # its title bar's start on the screen
                     (width, height, (0, 0)),           # the screen's far corner
                     (width + 1, 10, (0, 10)), (10, height + 1, (10, 0)))
            for x, y, moved in cases:
                with self.subTest(dpi=dpi, x=x, y=y):
                    lines = EXAMPLE.read_text().splitlines()
                    lines[2:4] = [f"[WINDOWPOSX],{x}", f"[WINDOWPOSY],{y}"]
                    directory = self.install(lines, label=f"{dpi}.{x}.{y}")
                    with self.start(directory) as run:
                        if moved:
                            box = self.message_box(run)
                            self.assertWarning(box, "Your Windows is beyond the current screen "
                                               "Size!\r\n\r\nSetting a Default Coordinate of 0.")
                            self.probe.close(box.hwnd)
                        main = self.main_window(run)
                        at = moved or (x, y)
                        self.assertEqual(main.rect[:2], (scaled(at[0], dpi), scaled(at[1], dpi)),
                                         "window position")

    def test_move_to_a_monitor_of_another_dpi_lays_everything_out_again(self):
        self.session.use(96)
        directory = self.install(EXAMPLE.read_text().splitlines())
        with self.start(directory) as run:
            main = self.main_window(run)
            high = example_frame(EXAMPLE_GRID, 192)
            self.change_dpi(main, 192, high)
            main = self.main_window(run)
            self.assertEqual(main.rect, high, "the frame Windows suggested")
            self.assertExampleLayout(main, 192, 1)
            self.assertTrue(self.probe.click(main.hwnd, 1000 + NEXT_PAGE_INDEX))
            main = self.main_window(run)
            self.assertExampleLayout(main, 192, 9)
            # And back: the twips are kept, so nothing drifts.
            self.change_dpi(main, 96, example_frame(EXAMPLE_GRID, 96))
            main = self.main_window(run)
            self.assertEqual(main.rect, example_frame(EXAMPLE_GRID, 96))
            self.assertExampleLayout(main, 96, 9)

            about = self.open_about(run, main)
            self.assertAboutAt(about, 96)
            self.change_dpi(about, 144, frame_rect(*ABOUT_FRAME, 144))
            self.assertAboutAt(run.wait_window(title="About", class_name=ABOUT_CLASS), 144)


if __name__ == "__main__":
    unittest.main()
