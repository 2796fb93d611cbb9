"""Button presses: starting programs, the catch-all report, pages, quit and restart."""

import json
import shutil
import unittest

import wineenv
from harness import (DIALOG_CLASS, MAIN_TITLE, MESSAGE_ICON_ID, MESSAGE_TEXT_ID, PAINT_TIMEOUT,
                     VontaroTestCase)

# How long a started program may take to write its log line.
START_TIMEOUT = 30


def database(rows, columns, pages, entries):
    return [
        "[WINDOWPOSX],40", "[WINDOWPOSY],50",
        f"[BUTTONVERTICAL],{rows}", f"[BUTTONHORIZONTAL],{columns}",
        f"[NUMBEROFPAGE],{pages}",
        "[BUTTONWIDTH],100", "[BUTTONHEIGHT],25", "[BUTTONPOSX],8", "[BUTTONPOSY],8",
    ] + list(entries)


def catch_all(database_name, program_path):
    return f"File Not Found!\r\n\r\nVerify your {database_name} in {program_path}"


def shown_buttons(window):
    return [i for i in window.button_indexes() if window.button(i)["visible"]]


class ActionsTest(VontaroTestCase):
    def install_recorder(self, directory, subdirectory):
        """recorder.exe in a subdirectory of the program directory; returns its DOS path and
        the log it will write beside itself."""
        folder = directory.path / subdirectory
        folder.mkdir()
        shutil.copy(self.environment.windows_build / "recorder.exe", folder / "recorder.exe")
        return f"{directory.dos_path}{subdirectory}\\recorder.exe", folder / "recorder.log"

    def recorded(self, log):
        """The log lines of the recorder, once it has written one."""
        def lines():
            return log.read_text().splitlines() if log.exists() else []

        found = wineenv.poll(lines, bool, START_TIMEOUT, 0.2)
        self.assertTrue(found, f"the recorder wrote no {log} within {START_TIMEOUT} s")
        return [json.loads(line) for line in found]

    def assertNoIcon(self, box):
        """The text takes the icon's place: Wine keeps an empty icon control in a box without
        an icon and lays the text over it."""
        icon, text = box.control(MESSAGE_ICON_ID), box.control(MESSAGE_TEXT_ID)
        if icon is not None and icon["visible"]:
            self.assertLessEqual(text["rect"][0], icon["rect"][0], f"{box.describe()} has an icon")

    def press(self, run, window, index):
        """Presses button index and waits until its handler has returned."""
        self.assertTrue(self.probe.click(window.hwnd, 1000 + index, timeout_ms=15000),
                        f"the press on button {index} did not return")
        return self.main_window(run)

    def test_started_program_gets_its_own_directory(self):
        # The first blank before the arguments, or the last one of a program path without
        # arguments, ends the program's directory.
        cases = [
            ("tools", "alpha beta", "tools"),
            ("my tools", "gamma", "my tools"),
            ("my tools", "", ""),
        ]
        for number, (subdirectory, arguments, expected) in enumerate(cases, 1):
            with self.subTest(subdirectory=subdirectory, arguments=arguments):
                directory = self.program_directory(f"case{number}")
                program, log = self.install_recorder(directory, subdirectory)
                command = f"{program} {arguments}".rstrip()
                directory.write("Vontaro.cfg", database(1, 1, 1, [f"[B]Record,{command}"]))
                self.install_locator(["[Path]", directory.dos_path])
                with self.start(directory) as run:
                    window = self.main_window(run)
                    self.press(run, window, 1)
                    entries = self.recorded(log)
                    self.assertFalse(run.ended(), "Vontaro goes on after a start")
                cwd = (directory.dos_path + expected).rstrip("\\")
                self.assertEqual([entry["cwd"].lower() for entry in entries], [cwd.lower()])
                # Windows is given the program file: the command line reaches it as written.
                self.assertEqual(entries[0]["command_line"], command)

    def test_failed_press_shows_the_catch_all_and_goes_on(self):
        entries = ["[B]Bad,NOTEPAD.EXE", "[B]Gone,C:\\nothere\\x.exe"]
        directory = self.install(database(1, 2, 1, entries))
        with self.start(directory) as run:
            window = self.main_window(run)
            for index in (1, 2):
                with self.subTest(button=index):
                    self.assertFalse(self.probe.click(window.hwnd, 1000 + index, 500),
                                     "the press waits for the report")
                    box = run.wait_window(title=MAIN_TITLE, class_name=DIALOG_CLASS)
                    self.assertEqual(box.message, catch_all("Vontaro.cfg", directory.dos_path))
                    self.assertEqual(box.message_buttons, ["OK"])
                    self.assertNoIcon(box)
                    self.probe.close(box.hwnd)
                    self.assertEqual(self.main_window(run).hwnd, window.hwnd)
            self.assertFalse(run.ended())

    def test_page_buttons_show_the_right_page(self):
        entries = ["[NP]Next", "[P3]Last",
                   "[PP]Back", "[NP]Next",
                   "[P1]First", "[NP]Stay"]
        directory = self.install(database(2, 1, 3, entries))
        presses = [(None, [1, 2]), (1, [3, 4]), (4, [5, 6]), (6, [5, 6]), (5, [1, 2]),
                   (2, [5, 6]), (5, [1, 2]), (1, [3, 4]), (3, [1, 2])]
        with self.start(directory) as run:
            window = self.main_window(run)
            for index, shown in presses:
                if index is not None:
                    window = self.press(run, window, index)
                self.assertEqual(shown_buttons(window), shown, f"after a press on {index}")
                self.assertEqual([window.button(i)["text"] for i in shown],
                                 [entries[i - 1].split("]")[1] for i in shown])

    def test_page_change_failing_midway_reports_over_the_window(self):
        # Page 600 lies past the table's entries: the press fails once page 1 is hidden. The
        # report is the catch-all, owned by the main window, which shows again around it.
        directory = self.install(database(1, 2, 600, ["[B]One", "[P600]Far"]))
        with self.start(directory) as run:
            window = self.main_window(run)
            self.assertFalse(self.probe.click(window.hwnd, 1002, 500),
                             "the press waits for the report")
            box = run.wait_window(title=MAIN_TITLE, class_name=DIALOG_CLASS)
            self.assertEqual(box.message, catch_all("Vontaro.cfg", directory.dos_path))
            self.assertEqual(box.data["owner"], window.hwnd, "the box belongs to the window")
            self.assertTrue([w for w in run.windows() if w.hwnd == window.hwnd],
                            "the main window shows behind the box")
            self.probe.close(box.hwnd)
            self.assertEqual(shown_buttons(self.main_window(run)), [],
                             "page 1 went before the press failed")
            self.assertFalse(run.ended())

    def test_presses_on_hidden_buttons_do_nothing(self):
        # After the turn, page 1's buttons are hidden windows and 0 is the hidden template.
        entries = ["[NP]Next", "[Q]Quit", "[PP]Back", "[B]Four"]
        directory = self.install(database(1, 2, 2, entries))
        with self.start(directory) as run:
            window = self.press(run, self.main_window(run), 1)
            for index in (2, 1, 0):
                with self.subTest(button=index):
                    self.assertTrue(self.probe.click(window.hwnd, 1000 + index, 15000))
                    self.assertFalse(run.ended(), "a hidden Quit does not end the program")
                    self.assertEqual(shown_buttons(self.main_window(run)), [3, 4])
            self.assertEqual(shown_buttons(self.press(run, window, 3)), [1, 2],
                             "the shown Back still turns the page")

    def test_quit_ends_the_program(self):
        directory = self.install(database(1, 1, 1, ["[Q]Quit"]))
        with self.start(directory) as run:
            self.probe.click(self.main_window(run).hwnd, 1001, 500)
            self.assertEqual(run.wait_exit(), 0)

    def test_restart_starts_a_new_instance_on_the_same_database(self):
        # A blank in the program directory: the restart must quote the program's path.
        directory = self.program_directory("with blank")
        directory.write("TOOLS.CFG", database(1, 2, 1, ["[QR]Restart", "[B]Other"]))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory, "TOOLS.CFG") as run:
            old = self.main_window(run)
            self.probe.click(old.hwnd, 1001, 500)
            self.assertEqual(run.wait_exit(), 0, "the old instance ends at once")
        new = self.probe.wait(45000, title=MAIN_TITLE, exe=directory.exe)
        self.assertIsNotNone(new, "no new instance of Vontaro.exe started")
        try:
            self.assertNotEqual(new.hwnd, old.hwnd)
            self.assertEqual([new.button(i)["text"] for i in (1, 2)], ["Restart", "Other"],
                             "the new instance reads the same database")
        finally:
            self.probe.close(new.hwnd)
        left = wineenv.poll(lambda: self.probe.wait(500, title=MAIN_TITLE, exe=directory.exe),
                            lambda window: window is None, PAINT_TIMEOUT, 0.2)
        self.assertIsNone(left, "the new instance ends when its window is closed")


if __name__ == "__main__":
    unittest.main()
