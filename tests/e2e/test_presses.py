"""Presses as a person makes them: a real double click, held keys; documents that open through
the shell."""

import json
import shutil
import subprocess
import time
import unittest

import wineenv
from harness import MAIN_TITLE, PAINT_TIMEOUT, PROBE_SLACK, VontaroTestCase

# How long a started program may take to write its log line.
START_TIMEOUT = 30
# How long a second start, had it come, would have taken to write its line after the first.
SETTLE = 2
WS_MINIMIZE = 0x20000000
SUMMON = "Ctrl+Alt+V"
# A file type of the tests' own, for .txt files: a fresh prefix has no program for them.
TEXT_CLASS = "VontaroTestText"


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

    def click(self, window, index, count=1, delay_ms=80, mouse_button=1):
        """Clicks the middle of button index with the real mouse, count times delay_ms apart."""
        left, top, right, bottom = window.button(index)["rect"]
        client_left, client_top = window.client[:2]
        self.xdotool("mousemove", client_left + (left + right) // 2,
                     client_top + (top + bottom) // 2)
        self.xdotool("click", "--repeat", count, "--delay", delay_ms, mouse_button)

    def install_recorder_button(self, arguments):
        """A program directory whose one button starts the recorder with the arguments; the
        recorder's DOS path and its log."""
        directory = self.program_directory()
        recorder, log = self.install_recorder(directory)
        directory.write("Vontaro.cfg", database(1, 1, 1, [f"[B]Record,{recorder} {arguments}"]))
        self.install_locator(["[Path]", directory.dos_path])
        return directory, recorder, log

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
        directory, recorder, log = self.install_recorder_button("once")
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
        directory, recorder, log = self.install_recorder_button("held")
        with self.start(directory) as run:
            # The window in front, its button focused, before the key goes down.
            self.focus_first_button(run)
            self.xdotool("keydown", "Return")
            # Well past the keyboard's delay before it repeats.
            time.sleep(1.5)
            self.xdotool("keyup", "Return")
            self.assertEqual(len(self.recorded(log)), 1, "the repeats pressed again")

    def test_a_text_document_opens_with_the_program_of_its_type(self):
        directory = self.program_directory()
        recorder, log = self.install_recorder(directory)
        self.open_kind_with(".txt", TEXT_CLASS, recorder)
        (directory.path / "my docs").mkdir()
        (directory.path / "my docs" / "read me.txt").write_bytes(b"Hello\r\n")
        document = f"{directory.dos_path}my docs\\read me.txt"
        directory.write("Vontaro.cfg", database(1, 1, 1, [f"[B]Read me,{document}"]))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            self.assertTrue(self.probe.click(self.main_window(run).hwnd, 1001, 15000))
            entries = self.recorded(log)
            self.assertEqual([window.describe() for window in run.windows()
                              if window.is_message_box], [], "an open says nothing")
            self.assertFalse(run.ended())
        self.assertEqual(len(entries), 1)
        self.assertTrue(entries[0]["command_line"].endswith(f'"{document}"'),
                        entries[0]["command_line"])
        self.assertEqual(entries[0]["cwd"].lower(), f"{directory.dos_path}my docs".lower(),
                         "the document's own directory, as the launch rule gives it")

    def test_a_document_that_nothing_opens_is_warned_about(self):
        directory = self.program_directory()
        (directory.path / "notes.vontaro-nothing").write_bytes(b"?")
        document = f"{directory.dos_path}notes.vontaro-nothing"
        directory.write("Vontaro.cfg", database(1, 1, 1, [f"[B]Notes,{document}"]))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            self.assertFalse(self.probe.click(self.main_window(run).hwnd, 1001, 500),
                             "the press waits for the warning")
            box = run.wait_window(title="Warning!")
            self.assertWarning(box, f"Cannot open {document}!\r\n\r\nWindows has no program "
                                    "for files of its kind. Choose one with \"Open with\" in "
                                    "Windows, and this button opens the file with it.")
            self.probe.close(box.hwnd)
            self.assertFalse(run.ended())

    def focus_first_button(self, run):
        """The window in front, its first button focused."""
        window = self.main_window(run)
        self.probe.type(window.hwnd, "Tab")
        window = wineenv.poll(lambda: self.main_window(run), lambda w: w.focused_button == 1,
                              PAINT_TIMEOUT, 0.2)
        self.assertEqual(window.focused_button, 1)
        return window

    def test_shift_enter_starts_the_program_as_administrator(self):
        # Wine has no consent prompt: the "runas" verb starts the program at once.
        directory, recorder, log = self.install_recorder_button("elevated")
        with self.start(directory) as run:
            self.focus_first_button(run)
            self.xdotool("key", "shift+Return")
            entries = self.recorded(log)
            self.assertFalse(run.ended())
        self.assertEqual(len(entries), 1, "one start")
        # The shell quotes the program it starts; a plain press hands the line over as written.
        self.assertEqual(entries[0]["command_line"], f'"{recorder}" elevated',
                         "not started through the shell's runas")
        self.assertEqual(entries[0]["cwd"].lower(), f"{directory.dos_path}record".lower())

    def test_right_click_menu_presses_the_entry(self):
        directory, recorder, log = self.install_recorder_button("menu")
        with self.start(directory) as run:
            self.click(self.main_window(run), 1, mouse_button=3)
            menu = wineenv.poll(lambda: [w for w in run.windows() if w.class_name == "#32768"],
                                bool, PAINT_TIMEOUT, 0.2)
            self.assertTrue(menu, "no menu showed")
            self.xdotool("key", "o")
            entries = self.recorded(log)
            self.assertFalse(run.ended())
        self.assertEqual([entry["command_line"] for entry in entries], [f"{recorder} menu"],
                         "Open presses as a click does")


class OnePanelTest(VontaroTestCase):
    """One panel per database: a second start brings the first forward and ends."""

    def panels(self, directory):
        """The main windows of Vontaro.exe of the directory, of any run."""
        return [window for window in self.probe.windows()
                if window.visible and window.title == MAIN_TITLE and not window.is_message_box
                and window.data["exe"].lower() == directory.exe.lower()]

    def window_of_another_run(self, directory, first, message_box):
        """The first window, a message box or a main window, that a run of the directory's
        Vontaro.exe other than the one of the window first shows; the two share the program."""
        def found():
            return [window for window in self.probe.windows()
                    if window.visible and window.is_message_box == message_box
                    and window.data["exe"].lower() == directory.exe.lower()
                    and window.data["pid"] != first.data["pid"]]

        windows = wineenv.poll(found, bool, PAINT_TIMEOUT * 3, 0.3)
        self.assertTrue(windows, "the other run showed no such window")
        return windows[0]

    def test_a_second_start_on_the_same_database_brings_the_first_forward(self):
        directory = self.install(database(1, 1, 1, ["[B]One"]))
        with self.start(directory) as first:
            window = self.main_window(first)
            self.probe.minimize(window.hwnd)
            # The same file, its name in other capitals.
            second = self.start(directory, "VONTARO.cfg")
            self.assertEqual(second.wait_exit(), 0)

            def state():
                shown = self.main_window(first)
                return shown.data["foreground"], bool(shown.data["style"] & WS_MINIMIZE)

            self.assertEqual(wineenv.poll(state, lambda found: found == (True, False),
                                          PAINT_TIMEOUT, 0.2), (True, False),
                             "the first panel is restored and in front")
            self.assertEqual([panel.hwnd for panel in self.panels(directory)], [window.hwnd])
            self.assertFalse(first.ended())

    def test_another_database_shows_its_own_panel(self):
        directory = self.install(database(1, 1, 1, ["[B]One"]))
        directory.write("Other.cfg", database(1, 1, 1, ["[B]Other"]))
        with self.start(directory) as first:
            window = self.main_window(first)
            with self.start(directory, "Other.cfg"):
                other = self.window_of_another_run(directory, window, message_box=False)
                self.assertEqual(other.button(1)["text"], "Other")
                self.assertEqual(len(self.panels(directory)), 2)

    def test_a_restart_after_a_refused_second_start_replaces_the_panel(self):
        directory = self.install(database(1, 1, 1, ["[QR]Reload"]))
        with self.start(directory) as first:
            old = self.main_window(first)
            self.assertEqual(self.start(directory).wait_exit(), 0, "the second start ends")
            self.probe.click(old.hwnd, 1001, 500)
            self.assertEqual(first.wait_exit(), 0, "the restarted panel ends at once")
        new = wineenv.poll(lambda: self.panels(directory), bool, 45, 0.3)
        self.assertTrue(new, "the restart showed no new panel")
        try:
            self.assertNotEqual(new[0].hwnd, old.hwnd)
            self.assertEqual(new[0].button(1)["text"], "Reload")
        finally:
            for panel in new:
                self.probe.close(panel.hwnd)

    def test_a_summon_key_that_another_vontaro_holds_is_named(self):
        directory = self.install(database(1, 1, 1, [f"[HOTKEY],{SUMMON}", "[B]One"]))
        directory.write("Other.cfg", database(1, 1, 1, [f"[HOTKEY],{SUMMON}", "[B]Other"]))
        with self.start(directory) as first:
            window = self.main_window(first)
            with self.start(directory, "Other.cfg"):
                box = self.window_of_another_run(directory, window, message_box=True)
                self.assertWarning(box, f"{SUMMON} is taken by another Vontaro!\r\n\r\nIt "
                                        "summons the panel of another database; this one runs "
                                        "on without its [HOTKEY].")
                self.probe.close(box.hwnd)
                other = self.window_of_another_run(directory, window, message_box=False)
                self.assertEqual(other.button(1)["text"], "Other")


class SummonToggleTest(VontaroTestCase):
    def test_the_summon_key_puts_the_panel_in_front_away(self):
        directory = self.install(database(1, 1, 1, [f"[HOTKEY],{SUMMON}", "[B]One"]))
        with self.start(directory) as run:
            main = self.main_window(run)
            left, top, right, bottom = main.rect
            self.probe_in_background("cover", left - 20, top - 20, right + 20, bottom + 20)
            cover = self.probe.wait(5000, title="Cover")
            self.assertIsNotNone(cover, "the cover window shows")

            def state():
                shown = self.probe.window(main.hwnd)
                covering = self.probe.window(cover.hwnd)
                return (shown.data["foreground"], bool(shown.data["style"] & WS_MINIMIZE),
                        covering.data["foreground"])

            # Summoned over the cover, then put away: the cover has the keyboard again.
            for typed_into, expected in ((cover, (True, False, False)),
                                         (main, (False, True, True)),
                                         (cover, (True, False, False))):
                self.probe.type(typed_into.hwnd, SUMMON)
                self.assertEqual(wineenv.poll(state, lambda found: found == expected,
                                              PAINT_TIMEOUT, 0.2), expected)
            self.assertFalse(run.ended())


if __name__ == "__main__":
    unittest.main()
