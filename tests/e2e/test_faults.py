"""Faults from outside the database: a started program that never becomes ready, DLLs planted
beside the program, a program planted at a blank of a program path, a stack overrun, a restart
whose program is gone, a locator file with a NUL in its directory, sizes that would leave the
window too small to find or close, and DPI changes from another program that Windows could not
have sent."""

import json
import shutil
import subprocess
import unittest

import wineenv
from harness import DIALOG_CLASS, MAIN_TITLE, PAINT_TIMEOUT, PROBE_SLACK, VontaroTestCase

# How long a started program may take to show that it runs.
START_TIMEOUT = 30
# A press that starts a program must return long before the 30 s for which WinExec waits on a
# program that never asks for a message.
PRESS_TIMEOUT_MS = 15000
ABOUT_CLASS = "VontaroAboutWindow"
INVALID_PATH = "Error Invalid Path!\r\n\r\nVerify the Vontaro.ini !"
STACK_BUFFER_OVERRUN = 0xC0000409
WM_DPICHANGED = 0x02E0

# System DLLs that the common controls bring in by name after start-up, each a copy of
# plant.dll when planted. ole32 brings combase and rpcrt4.
PLANTED = ("uxtheme", "msimg32", "ole32", "combase", "rpcrt4")
# Under Wine, the copy beside the program is taken first, as Windows' search order would.
NATIVE_FIRST = {"WINEDLLOVERRIDES": ";".join(f"{name}=n,b" for name in PLANTED)}


def database(entries, width=100, height=25, columns=1):
    return [
        "[WINDOWPOSX],40", "[WINDOWPOSY],50",
        "[BUTTONVERTICAL],1", f"[BUTTONHORIZONTAL],{columns}", "[NUMBEROFPAGE],1",
        f"[BUTTONWIDTH],{width}", f"[BUTTONHEIGHT],{height}", "[BUTTONPOSX],8",
        "[BUTTONPOSY],8",
    ] + list(entries)


def frame_insets(window):
    """How far the inner area lies inside the outer frame: left, top, right, bottom."""
    left, top, right, bottom = window.rect
    inner_left, inner_top, inner_right, inner_bottom = window.client
    return inner_left - left, inner_top - top, right - inner_right, bottom - inner_bottom


class FaultsTest(VontaroTestCase):
    def helper(self, directory, subdirectory, program):
        """A copy of a helper program in a subdirectory of the program directory; its DOS path
        and its folder."""
        folder = directory.path / subdirectory
        folder.mkdir()
        shutil.copy(self.environment.windows_build / program, folder / program)
        return f"{directory.dos_path}{subdirectory}\\{program}", folder

    def wait_for_file(self, path):
        found = wineenv.poll(path.exists, bool, START_TIMEOUT, 0.2)
        self.assertTrue(found, f"no {path} within {START_TIMEOUT} s")

    def press(self, window, index):
        self.assertTrue(self.probe.click(window.hwnd, 1000 + index, PRESS_TIMEOUT_MS),
                        f"the press on button {index} did not return within "
                        f"{PRESS_TIMEOUT_MS} ms")

    def test_program_that_never_gets_ready_holds_up_nothing(self):
        directory = self.program_directory()
        busy, busy_folder = self.helper(directory, "busy", "busy.exe")
        recorder, recorder_folder = self.helper(directory, "record", "recorder.exe")
        self.addCleanup(lambda: (busy_folder / "busy.stop").write_bytes(b""))
        directory.write("Vontaro.cfg", database([f"[B]Busy,{busy}", f"[B]Record,{recorder}"],
                                                columns=2))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            window = self.main_window(run)
            self.press(window, 1)
            self.wait_for_file(busy_folder / "busy.log")
            # The user's next click, while the first program is still not ready for input.
            self.press(window, 2)
            self.wait_for_file(recorder_folder / "recorder.log")
            self.assertFalse(run.ended())

    def plant(self, folder, names):
        for name in names:
            shutil.copy(self.environment.windows_build / "plant.dll", folder / f"{name}.dll")

    def loaded_plants(self, folder):
        return sorted(marker.name for marker in folder.glob("*.loaded"))

    def test_planted_dlls_stay_out(self):
        # The control: a program that does not keep them out takes each of them.
        for name in PLANTED:
            with self.subTest(control=name):
                folder = self.program_directory(f"control-{name}").path
                shutil.copy(self.environment.windows_build / "planthost.exe", folder)
                self.plant(folder, [name])
                subprocess.run(["wine", str(folder / "planthost.exe")], cwd=folder,
                               env={**self.environment.env, **NATIVE_FIRST},
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=START_TIMEOUT + PROBE_SLACK)
                self.assertEqual(self.loaded_plants(folder), [f"{name}.dll.loaded"])

        directory = self.program_directory()
        recorder, recorder_folder = self.helper(directory, "record", "recorder.exe")
        directory.write("Vontaro.cfg", database([f"[B]Record,{recorder}"]))
        self.install_locator(["[Path]", directory.dos_path])
        self.plant(directory.path, PLANTED)
        with self.start(directory, env=NATIVE_FIRST) as run:
            window = self.main_window(run)
            self.assertTrue(self.probe.choose(window.hwnd, "&Main", "About"))
            about = wineenv.poll(
                lambda: [w for w in run.windows() if w.class_name == ABOUT_CLASS], bool,
                PAINT_TIMEOUT, 0.2)
            self.assertTrue(about, "the About window shows")
            self.press(window, 1)
            self.wait_for_file(recorder_folder / "recorder.log")
            self.probe.close(window.hwnd)
            self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(self.loaded_plants(directory.path), [])

    def test_program_planted_at_a_blank_does_not_run(self):
        # Windows, handed the whole line, would look for C:\...\prog\my.exe first. Both are
        # recorders: each writes recorder.log beside itself.
        directory = self.program_directory()
        prog = directory.path / "prog"
        (prog / "my tools").mkdir(parents=True)
        shutil.copy(self.environment.windows_build / "recorder.exe", prog / "my tools")
        shutil.copy(self.environment.windows_build / "recorder.exe", prog / "my.exe")
        command = f"{directory.dos_path}prog\\my tools\\recorder.exe mine"
        directory.write("Vontaro.cfg", database([f"[B]Mine,{command}"]))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            self.press(self.main_window(run), 1)
            log = prog / "my tools" / "recorder.log"
            self.wait_for_file(log)
            self.assertFalse(run.ended())
        entries = [json.loads(line) for line in log.read_text().splitlines()]
        self.assertEqual([(entry["command_line"], entry["cwd"].lower()) for entry in entries],
                         [(command, f"{directory.dos_path}prog\\my tools".lower())],
                         "the named program, with the command line as written")
        self.assertFalse((prog / "recorder.log").exists(), "the planted my.exe ran")

    def test_press_on_a_line_of_many_words_answers_at_once(self):
        # Far beyond the longest command line Windows starts (Wine starts it cut short); which
        # file it names is asked only of the runs of words that can be a path.
        directory = self.program_directory()
        recorder, folder = self.helper(directory, "my tools", "recorder.exe")
        long_line = recorder + " w" * 80000
        directory.write("Vontaro.cfg", database([f"[B]Long,{long_line}",
                                                 f"[B]Short,{recorder} short"], columns=2))
        self.install_locator(["[Path]", directory.dos_path])
        with self.start(directory) as run:
            window = self.main_window(run)
            self.press(window, 1)
            self.press(window, 2)
            log = folder / "recorder.log"
            short = f"{recorder} short"

            def started():
                lines = log.read_text().splitlines() if log.exists() else []
                return [json.loads(line)["command_line"] for line in lines]

            self.assertIn(short, wineenv.poll(started, lambda lines: short in lines,
                                              START_TIMEOUT, 0.2))
            self.assertFalse(run.ended())

    def test_dpi_change_that_windows_could_not_have_sent_is_ignored_by_both_windows(self):
        directory = self.install(database(["[B]One", "[B]Two"], columns=2))
        with self.start(directory) as run:
            window = self.main_window(run)
            self.assertTrue(self.probe.choose(window.hwnd, "&Main", "About"))
            about = run.wait_window(title="About", class_name=ABOUT_CLASS)
            before = [(w.class_name, w.rect, [c["rect"] for c in w.data["children"]])
                      for w in (window, about)]
            # 0, a pointer to nothing in Vontaro's memory, and pointers into its image, whose
            # bytes make no frame on a monitor; at 144 DPI, at no DPI and at 65535 DPI.
            for hwnd in (window.hwnd, about.hwnd):
                for how in ("post", "send"):
                    for wparam in (144 | 144 << 16, 0, 0xFFFFFFFF):
                        for lparam in (0, 16, 0x00400000, 0x00401000):
                            with self.subTest(window=hwnd, how=how, wparam=wparam,
                                              lparam=lparam):
                                self.assertTrue(self.probe.deliver(how, hwnd, WM_DPICHANGED,
                                                                   wparam, lparam))
            # Typed keys come after the posted messages: once the menu's command has arrived,
            # every message before it was handled.
            self.assertTrue(self.probe.choose(window.hwnd, "&Main", "About"))
            self.assertFalse(run.ended(), "Vontaro ended on a stray WM_DPICHANGED")
            after = {w.hwnd: w for w in run.windows()}
            self.assertEqual([(after[w.hwnd].class_name, after[w.hwnd].rect,
                               [c["rect"] for c in after[w.hwnd].data["children"]])
                              for w in (window, about)], before,
                             "both windows keep their place, size and buttons")
            self.probe.close(window.hwnd)
            self.assertEqual(run.wait_exit(), 0)

    def test_restart_that_cannot_start_warns_and_stays(self):
        # Windows refuses to remove a directory that is current; Linux does not.
        directory = self.install(database(["[QR]Restart"]))
        with self.start(directory) as run:
            window = self.main_window(run)
            shutil.rmtree(directory.path)
            self.assertFalse(self.probe.click(window.hwnd, 1001, 500),
                             "the press waits for the warning")
            box = run.wait_window(title="Warning!", class_name=DIALOG_CLASS)
            self.assertWarning(box, "Cannot restart Vontaro!\r\n\r\nCould not start "
                                    f"\"{directory.exe}\" Vontaro.cfg")
            self.probe.close(box.hwnd)
            self.assertEqual(self.main_window(run).hwnd, window.hwnd)
            self.assertFalse(run.ended(), "this instance stays when no other could start")
            self.probe.close(window.hwnd)
            self.assertEqual(run.wait_exit(), 0)

    def test_nul_in_the_locators_directory_is_an_invalid_path(self):
        # Windows would read the directory up to the NUL, which names the program directory.
        directory = self.install(database(["[B]One"]))
        self.locator.write_bytes(b"[Path]\r\n" + directory.dos_path.encode() + b"\0\\x\\\r\n")
        self.assertStartUpEndsWithWarning(self.start(directory), INVALID_PATH)

    def test_stack_overrun_ends_the_program_before_it_returns(self):
        # smash.exe is built as every program of the project is; a long argument overruns its
        # buffer. Wine hands on the low byte of the exit code.
        smash = str(self.environment.windows_build / "smash.exe")
        for argument, code in (("short", 1), ("x" * 200, STACK_BUFFER_OVERRUN & 0xFF)):
            with self.subTest(length=len(argument)):
                completed = subprocess.run(["wine", smash, argument], env=self.environment.env,
                                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL, timeout=START_TIMEOUT)
                self.assertEqual(completed.returncode, code)

    def test_sizes_too_small_keep_the_caption_and_the_menu_bar(self):
        with self.start(self.install(database(["[B]One"]), label="sane")) as run:
            window = self.main_window(run)
            sane = frame_insets(window)
            self.probe.close(window.hwnd)
        smallest = self.probe.min_track_size()
        cases = {
            "negative width": database(["[B]One"], width=-100),
            "negative sizes": database(["[B]One"], width=-100, height=-100),
            "no settings": ["[B]One"],
        }
        for label, lines in cases.items():
            with self.subTest(label):
                with self.start(self.install(lines, label=label.replace(" ", "-"))) as run:
                    window = self.main_window(run)
                    width, height = window.size
                    self.assertGreaterEqual(width, smallest[0], "the window's width")
                    self.assertGreaterEqual(height, smallest[1], "the window's height")
                    self.assertEqual(frame_insets(window), sane,
                                     "the caption and a one-line menu bar within the frame")
                    self.assertTrue(self.probe.choose(window.hwnd, "&Main", "Exit"),
                                    "the menu is there to use")
                    self.assertEqual(run.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
