"""The main window's menu: Configure, About, Exit, and the About window."""

import json
import shutil
import unittest

import wineenv
from harness import EXIT_TIMEOUT, MAIN_TITLE, PAINT_TIMEOUT, Screen, VontaroTestCase

ABOUT_CLASS = "VontaroAboutWindow"
CLOSE_ID = 2
WS_EX_TOOLWINDOW = 0x00000080
WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00040000, 0x00020000, 0x00010000

DATABASE = [
    "[WINDOWPOSX],600", "[WINDOWPOSY],400", "[BUTTONVERTICAL],1", "[BUTTONHORIZONTAL],2",
    "[NUMBEROFPAGE],1", "[BUTTONWIDTH],100", "[BUTTONHEIGHT],25", "[BUTTONPOSX],8",
    "[BUTTONPOSY],8", "[WINDOWCOLOR],7", "[B]One,C:\\windows\\notepad.exe", "[Q]Quit",
]

MENU = [("&Main", ["&Help", "Configure", "About", "Exit"])]

# Web pages open, in these cases, with the recorder: the shell's "open" of a .html file runs
# the command of its class, as a browser's would be run.
PAGE_CLASS = "VontaroTestPage"


def dark_share(pixels):
    return sum(1 for red, green, blue in pixels if red + green + blue < 200) / len(pixels)


class MenuTest(VontaroTestCase):
    def about_windows(self, run):
        return [window for window in run.windows() if window.class_name == ABOUT_CLASS]

    def choose(self, window, item):
        self.assertTrue(self.probe.choose(window.hwnd, "&Main", item),
                        f"the menu command {item} did not reach the program")

    def one_about_window(self, run):
        def about():
            return self.about_windows(run)

        shown = wineenv.poll(about, lambda windows: len(windows) >= 1, PAINT_TIMEOUT, 0.2)
        self.assertEqual(len(shown), 1, "one About window")
        return shown[0]

    def assertPrinted(self, about):
        """The About window's inner area shows its bold text in its upper part only."""
        left, top, right, bottom = about.client

        def shares():
            screen = Screen(self.environment.display)
            text = screen.region(left, top, right, top + 70)
            below = screen.region(left, top + 80, right, bottom - 40)
            return dark_share(text), dark_share(below)

        text, below = wineenv.poll(shares, lambda found: found[0] > 0.01, PAINT_TIMEOUT, 0.2)
        self.assertGreater(text, 0.01, "no text printed on the About window")
        self.assertEqual(below, 0, "nothing is printed below the four lines")

    def test_menu_bar_holds_the_main_menu(self):
        with self.start(self.install(DATABASE)) as run:
            menu = self.probe.menu(self.main_window(run).hwnd)
        self.assertEqual([(popup["text"], [item["text"] for item in popup["items"]])
                          for popup in menu], MENU)
        self.assertTrue(all(item["enabled"] for item in menu[0]["items"]))

    def test_about_shows_one_window_and_close_unloads_it(self):
        with self.start(self.install(DATABASE)) as run:
            main = self.main_window(run)
            self.choose(main, "About")
            about = self.one_about_window(run)
            self.assertEqual(about.title, "About")
            self.assertEqual(about.rect, (112, 70, 502, 413), "1680, 1050, 5850 x 5145 twips")
            self.assertEqual(about.data["owner"], main.hwnd, "it stays beside the main window")
            self.assertTrue(about.data["exstyle"] & WS_EX_TOOLWINDOW, "a tool window")
            self.assertEqual(about.data["style"] & (WS_THICKFRAME | WS_MINIMIZEBOX |
                                                    WS_MAXIMIZEBOX), 0, "fixed, no boxes")
            close = about.control(CLOSE_ID)
            self.assertEqual((close["text"], close["visible"], close["enabled"]),
                             ("&Close", True, True))
            left, top, right, bottom = close["rect"]
            self.assertEqual((left, top, right - left, bottom - top), (160, 296, 81, 25))
            self.assertPrinted(about)

            self.choose(main, "About")
            again = self.one_about_window(run)
            self.assertEqual(again.hwnd, about.hwnd, "About again shows the same window")

            self.assertTrue(self.probe.click(about.hwnd, CLOSE_ID))
            gone = wineenv.poll(lambda: self.about_windows(run), lambda found: not found,
                                PAINT_TIMEOUT, 0.2)
            self.assertEqual(gone, [], "Close unloads the About window")

            self.choose(main, "About")
            fresh = self.one_about_window(run)
            self.assertPrinted(fresh)
            self.assertEqual(self.main_window(run).button(1)["text"], "One",
                             "the main window keeps working beside it")

    def test_exit_ends_the_program_with_the_about_window_open(self):
        with self.start(self.install(DATABASE)) as run:
            main = self.main_window(run)
            self.choose(main, "About")
            self.one_about_window(run)
            self.choose(main, "Exit")
            self.assertEqual(run.wait_exit(), 0)
            self.assertEqual(run.windows(), [])

    def test_closing_the_main_window_closes_the_about_window_too(self):
        with self.start(self.install(DATABASE)) as run:
            main = self.main_window(run)
            self.choose(main, "About")
            self.one_about_window(run)
            self.probe.close(main.hwnd)
            self.assertEqual(run.wait_exit(), 0)

    def test_configure_opens_the_database_in_notepad(self):
        directory = self.install(DATABASE, database_name="TOOLS.CFG")
        with self.start(directory, "TOOLS.CFG") as run:
            self.choose(self.main_window(run), "Configure")
            notepad = self.probe.wait(EXIT_TIMEOUT * 1000, class_name="Notepad")
            self.assertIsNotNone(notepad, "no Notepad window opened")
            try:
                # Notepad names the file in its caption once it has read it.
                title = wineenv.poll(
                    lambda: (self.probe.wait(500, class_name="Notepad") or notepad).title.upper(),
                    lambda found: "TOOLS.CFG" in found, PAINT_TIMEOUT, 0.2)
                self.assertIn("TOOLS.CFG", title)
                self.assertFalse(run.ended(), "Vontaro goes on beside the editor")
                self.assertEqual(self.main_window(run).title, MAIN_TITLE)
            finally:
                self.probe.close(notepad.hwnd)


class HelpTest(VontaroTestCase):
    """Help: the help viewer on Vontaro.hlp, else the user's guide in the browser, else a word
    that neither is there."""

    def choose_help(self, run):
        self.assertTrue(self.probe.choose(self.main_window(run).hwnd, "&Main", "&Help"),
                        "the menu command Help did not reach the program")

    def test_the_guide_opens_through_the_shell_without_a_help_file(self):
        directory = self.install(DATABASE)
        (directory.path / "Vontaro.html").write_bytes(b"<!DOCTYPE html><title>Guide</title>")
        shutil.copy(self.environment.windows_build / "recorder.exe", directory.path)
        self.open_kind_with(".html", PAGE_CLASS, directory.dos_path + "recorder.exe")
        log = directory.path / "recorder.log"
        with self.start(directory) as run:
            self.choose_help(run)
            lines = wineenv.poll(lambda: log.read_text().splitlines() if log.exists() else [],
                                 bool, EXIT_TIMEOUT, 0.2)
            self.assertEqual(len(lines), 1, "the guide was not opened")
            command_line = json.loads(lines[0])["command_line"]
            self.assertTrue(command_line.endswith(f'"{directory.dos_path}Vontaro.html"'),
                            command_line)
            self.assertEqual([window.describe() for window in run.windows()
                              if window.is_message_box], [], "Help says nothing when it opens")

    def test_a_help_file_opens_in_the_windows_help_viewer(self):
        directory = self.install(DATABASE)
        (directory.path / "Vontaro.hlp").write_bytes(b"?_\x03\x00 not much of a help file")
        (directory.path / "Vontaro.html").write_bytes(b"<!DOCTYPE html><title>Guide</title>")
        viewer = "c:\\windows\\winhlp32.exe"
        with self.start(directory) as run:
            self.choose_help(run)
            shown = wineenv.poll(lambda: [window for window in self.probe.windows()
                                          if window.visible
                                          and window.data["exe"].lower() == viewer],
                                 bool, EXIT_TIMEOUT, 0.3)
            self.assertTrue(shown, "the help viewer showed no window")
            for window in shown:
                self.probe.close(window.hwnd)

    def test_without_either_file_a_warning_says_so(self):
        directory = self.install(DATABASE)
        with self.start(directory) as run:
            self.choose_help(run)
            box = run.wait_window(title="Warning!")
            self.assertWarning(box, f"There is no help file in {directory.dos_path}\r\n\r\n"
                                    "Vontaro.html, the user's guide, comes with Vontaro: install "
                                    f"it again, or unpack it from the zip into "
                                    f"{directory.dos_path}")
            self.probe.close(box.hwnd)
            self.assertEqual(self.main_window(run).title, MAIN_TITLE, "Vontaro goes on")


if __name__ == "__main__":
    unittest.main()
