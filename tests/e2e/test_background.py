"""The background work and the window's private messages: another program posting and sending every
private message, WM_NOTIFY and WM_TIMER with junk, also while a box is open and during a reload; a
save whose writer keeps the file unshared for a while; a save made while a start-up warning is
open; a database that goes with its directory and comes back; a worker that does not answer."""

import shutil
import subprocess
import time
import unittest

import wineenv
from harness import (DIALOG_CLASS, MAIN_TITLE, PAINT_TIMEOUT, PROBE_SLACK, VontaroTestCase,
                     crlf_text)

MAIN_CLASS = "VontaroMainWindow"
WM_APP = 0x8000
WM_NOTIFY = 0x004E
WM_TIMER = 0x0113
WM_COMMAND = 0x0111
# Numbers a hostile program might pass: nothing, a small number, a pointer to nowhere, one into
# Vontaro's own image (its headers and code: readable, not writable), every bit set.
JUNK = (0, 0x10, 0xDEADBEEF, 0x00400000, 0x00401000, 0xFFFFFFFF)
# The main window's private messages, with room above them for numbers used before or after.
PRIVATE = range(WM_APP, WM_APP + 0x40)
# Its timers, and ids it has none of.
TIMERS = (1, 2, 0x20, 12345)
FOREIGN_MESSAGES = (
    [f"{message}:{wparam}:{lparam}" for message in PRIVATE for wparam in (0, 1, 0xFFFFFFFF)
     for lparam in JUNK]
    + [f"{WM_NOTIFY}:{wparam}:{lparam}" for wparam in (0, 1000, 1001) for lparam in JUNK]
    + [f"{WM_TIMER}:{timer}:{lparam}" for timer in TIMERS for lparam in JUNK])
RELOAD_TIMEOUT = PAINT_TIMEOUT
START_TIMEOUT = 30
# How long the holder keeps the saved file open without sharing.
HOLD_MS = 1500
# Longer than the watch waits for a writer before the file is read all the same.
LONG_HOLD_MS = 15000
# Longer than the time-out of an exit.
STALL_MS = 50000


def database(settings, entries, x=40, y=50, pages=1):
    """Two rows, one column."""
    return [
        f"[WINDOWPOSX],{x}", f"[WINDOWPOSY],{y}", "[BUTTONVERTICAL],2", "[BUTTONHORIZONTAL],1",
        f"[NUMBEROFPAGE],{pages}", "[BUTTONWIDTH],100", "[BUTTONHEIGHT],25", "[BUTTONPOSX],8",
        "[BUTTONPOSY],8", "[RELOAD],1",
    ] + list(settings) + list(entries)


def shown_captions(window):
    return [window.button(i)["text"] for i in window.button_indexes()
            if window.button(i)["visible"]]


class BackgroundTest(VontaroTestCase):
    def helper(self, directory, subdirectory, program):
        """A copy of a helper program in a subdirectory; its DOS path and its folder."""
        folder = directory.path / subdirectory
        folder.mkdir()
        shutil.copy(self.environment.windows_build / program, folder / program)
        return f"{directory.dos_path}{subdirectory}\\{program}", folder

    def panel(self, run):
        return run.wait_window(title=MAIN_TITLE, class_name=MAIN_CLASS)

    def wait_captions(self, run, captions, timeout=RELOAD_TIMEOUT):
        found = wineenv.poll(lambda: shown_captions(self.panel(run)),
                             lambda value: value == captions, timeout, 0.1)
        self.assertEqual(found, captions, "the panel after the save")

    def boxes(self, run):
        return [window.describe() for window in run.windows() if window.is_message_box]

    def wait_for_file(self, path):
        self.assertTrue(wineenv.poll(path.exists, bool, START_TIMEOUT, 0.2),
                        f"no {path} within {START_TIMEOUT} s")

    def flood(self, hwnd):
        """Posts and sends every private message, WM_NOTIFY and WM_TIMER with junk to hwnd."""
        # A few probe runs rather than one per message: each posts and sends its share.
        for first in range(0, len(FOREIGN_MESSAGES), 200):
            code, result = self.probe.run("flood", hwnd, *FOREIGN_MESSAGES[first:first + 200],
                                          timeout=PROBE_SLACK * 4)
            self.assertEqual(code, 0, result)

    def test_private_messages_from_another_program_find_nothing_to_act_on(self):
        directory = self.program_directory()
        recorder, folder = self.helper(directory, "record", "recorder.exe")
        # A caption too long for its button has a tooltip; the icons and the watch are at work.
        directory.write("Vontaro.cfg", database(
            ["[BUTTONICONS],1"],
            [f"[B]Record,{recorder}", f"[B]A caption far too long for its button,{recorder}"]))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            main = self.main_window(run)
            before = (main.rect, shown_captions(main))
            self.flood(main.hwnd)
            # A menu command typed into the window comes after every message posted before it.
            self.assertTrue(self.probe.choose(main.hwnd, "&Main", "About"))
            self.assertIsNotNone(run.wait_window(title="About"), "the About window shows")
            self.assertFalse(run.ended(), "Vontaro ended on a private message from outside")
            self.assertEqual(self.boxes(run), [], "nothing was reported")
            self.assertFalse((folder / "recorder.log").exists(), "nothing was started")
            after = self.panel(run)
            self.assertEqual((after.hwnd, after.rect, shown_captions(after)),
                             (main.hwnd,) + before)
            self.assertTrue(self.probe.click(main.hwnd, 1001, 15000))
            self.wait_for_file(folder / "recorder.log")

    def save_held(self, directory, milliseconds):
        """An editor that saves saved.cfg over Vontaro.cfg and holds it unshared that long."""
        holder, _ = self.helper(directory, "hold", "holder.exe")
        holding = subprocess.Popen(
            ["wine", holder, f"{directory.dos_path}saved.cfg", f"{directory.dos_path}Vontaro.cfg",
             str(milliseconds)],
            env=self.environment.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.addCleanup(holding.wait, START_TIMEOUT)
        return holding

    def test_private_messages_while_a_box_is_open_and_during_a_reload_find_nothing(self):
        directory = self.program_directory()
        recorder, folder = self.helper(directory, "record", "recorder.exe")

        def save(caption):
            directory.write("Vontaro.cfg", database(
                ["[BUTTONICONS],1"], [f"[B]{caption},{recorder}", r"[B]Gone,C:\e2e-nowhere\x.exe"]))

        save("Record")
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            main = self.main_window(run)
            # The press waits for its box, which pumps the window's messages.
            self.assertFalse(self.probe.click(main.hwnd, 1002, 500))
            box = run.wait_window(class_name=DIALOG_CLASS)
            self.flood(main.hwnd)
            self.flood(box.hwnd)
            self.assertEqual(self.boxes(run), [box.describe()], "the press's box alone")
            self.probe.close(box.hwnd)
            save("Saved")
            self.flood(main.hwnd)
            self.wait_captions(run, ["Saved", "Gone"])
            self.flood(main.hwnd)
            self.assertTrue(self.probe.choose(main.hwnd, "&Main", "About"))
            self.assertIsNotNone(run.wait_window(title="About"), "the About window shows")
            self.assertEqual(self.boxes(run), [], "nothing was reported")
            self.assertFalse((folder / "recorder.log").exists(), "nothing was started")
            self.assertTrue(self.probe.click(main.hwnd, 1001, 15000))
            self.wait_for_file(folder / "recorder.log")

    def test_a_save_held_unshared_by_its_writer_is_read_once_it_is_let_go(self):
        directory = self.install(database([], ["[B]One", "[E]"]))
        saved = directory.path / "saved.cfg"
        directory.write("saved.cfg", database([], ["[B]Saved", "[B]Held"]))
        with self.start(directory) as run:
            self.main_window(run)
            holding = self.save_held(directory, HOLD_MS)
            # While the file is held, nothing is shown: no box saying it cannot be opened.
            deadline = time.monotonic() + HOLD_MS / 1000 + RELOAD_TIMEOUT
            while shown_captions(self.panel(run)) != ["Saved", "Held"]:
                self.assertEqual(self.boxes(run), [], "a box while the writer held the file")
                self.assertLess(time.monotonic(), deadline, "the held save was never read")
                time.sleep(0.1)
            self.assertEqual(holding.wait(START_TIMEOUT), 0, "the holder wrote the file")
            self.assertTrue(saved.exists())
            self.assertEqual(self.boxes(run), [])

    def test_a_save_held_too_long_is_reported_once_and_read_once_it_is_let_go(self):
        directory = self.install(database([], ["[B]One", "[E]"]))
        directory.write("saved.cfg", database([], ["[B]Saved", "[B]Held"]))
        with self.start(directory) as run:
            self.main_window(run)
            holding = self.save_held(directory, LONG_HOLD_MS)
            box = run.wait_window(class_name=DIALOG_CLASS, timeout=LONG_HOLD_MS / 1000)
            self.assertEqual(box.title, MAIN_TITLE)
            self.assertRegex(box.message, r"^Cannot open the file .*Vontaro\.cfg\": Sharing "
                                          r"violation\.$")
            # The report stays the only box while the writer goes on holding the file.
            while holding.poll() is None:
                self.assertEqual(self.boxes(run), [box.describe()])
                time.sleep(0.2)
            self.assertEqual(holding.returncode, 0, "the holder wrote the file")
            self.probe.close(box.hwnd)
            self.wait_captions(run, ["Saved", "Held"])
            self.assertEqual(self.boxes(run), [])

    def test_a_save_while_a_start_up_warning_is_open_is_read(self):
        directory = self.install(database([], ["[B]Old", "[E]"], x=5000))
        with self.start(directory) as run:
            box = self.message_box(run)
            self.assertWarning(box, "Your Windows is beyond the current screen Size!\r\n\r\n"
                               "Setting a Default Coordinate of 0.")
            directory.write("Vontaro.cfg", database([], ["[B]New", "[E]"]))
            # The save settles while the box is still open.
            time.sleep(1)
            self.probe.close(box.hwnd)
            self.wait_captions(run, ["New"])

    def test_a_database_whose_directory_goes_and_comes_back_is_followed(self):
        directory = self.install(database([], ["[B]Here", "[E]"]))
        with self.start(directory) as run:
            self.main_window(run)
            shutil.rmtree(directory.path)
            box = run.wait_window(class_name=DIALOG_CLASS, timeout=RELOAD_TIMEOUT)
            self.assertWarning(box, f'"{directory.dos_path}Vontaro.cfg" is gone!\r\n\r\n'
                               "The panel stays as it is, and follows the file again when it "
                               "returns.")
            self.probe.close(box.hwnd)
            # The directory made anew is another than the one that was watched.
            directory.path.mkdir()
            directory.write("Vontaro.cfg", database([], ["[B]Returned", "[E]"]))
            self.wait_captions(run, ["Returned"])
            directory.write("Vontaro.cfg", database([], ["[B]Saved again", "[E]"]))
            self.wait_captions(run, ["Saved again"])
            # Another directory moved in its place, the watched one moved away: nothing changes
            # in the one watched, and the next save is seen too.
            made, away = (directory.path.with_name(directory.path.name + end)
                          for end in (".new", ".old"))
            for stale in (made, away):
                shutil.rmtree(stale, ignore_errors=True)
            made.mkdir()
            (made / "Vontaro.cfg").write_bytes(crlf_text(database([], ["[B]Moved in", "[E]"])))
            directory.path.rename(away)
            made.rename(directory.path)
            self.wait_captions(run, ["Moved in"])
            directory.write("Vontaro.cfg", database([], ["[B]Saved in it", "[E]"]))
            self.wait_captions(run, ["Saved in it"])
            self.assertEqual(self.boxes(run), [])

    def test_a_stalled_worker_holds_up_neither_the_window_nor_exit(self):
        directory = self.program_directory()
        recorder, folder = self.helper(directory, "record", "recorder.exe")
        directory.write("Vontaro.cfg", database(["[BUTTONICONS],1"], [f"[B]Record,{recorder}"]))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory, env={"VONTARO_DEBUG_STALL_WORKER": str(STALL_MS)}) as run:
            main = self.main_window(run)
            # The save is not seen while the worker stalls; the window answers all the same.
            directory.write("Vontaro.cfg", database([], ["[B]Changed", "[E]"]))
            self.assertTrue(self.probe.click(main.hwnd, 1001, 5000), "the press returns")
            self.wait_for_file(folder / "recorder.log")
            self.assertTrue(self.probe.choose(main.hwnd, "&Main", "About"))
            self.assertIsNotNone(run.wait_window(title="About"))
            self.assertTrue(self.probe.choose(main.hwnd, "&Main", "Exit"))
            # Within the exit's time-out, well before the worker would answer again.
            self.assertEqual(run.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
