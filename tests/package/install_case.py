"""What the cases of the setup program share: its prefix, runs of setup and of the uninstaller,
Vontaro started from an installation, and what an installation leaves.

The prefix and display come from `wineenv.py setup` (the CTest fixture), through the state file
named by VONTARO_E2E_STATE, as for the end-to-end tests. The prefix reports Windows 10.
"""

import os
import pwd
import shutil
import signal
import subprocess
import unittest
import zipfile

import wineenv
from harness import DIALOG_CLASS, FIRST_BUTTON_ID, MAIN_TITLE, WINDOW_TIMEOUT, Environment, Probe
from package_files import (PACKAGE_DIR, PORTABLE_ZIP, SAMPLE, SETUP, SOURCE_DIR, VERSION,
                           WINDOWS_BUILD, programs)
from wine_tools import ICACLS_DEBUG, Wine, icacls_calls, windows_path

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vontaro"
USER_UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vontaro"
START_MENU_SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vontaro.lnk"
DESKTOP_SHORTCUT = r"C:\users\Public\Desktop\Vontaro.lnk"
# Wine's profile of the Unix user who runs the tests.
PROFILE = "C:\\users\\" + pwd.getpwuid(os.getuid()).pw_name
USER_PROGRAMS = PROFILE + r"\AppData\Local\Programs"
USER_LOCATOR = PROFILE + r"\AppData\Roaming\Vontaro\Vontaro.ini"
USER_START_MENU_SHORTCUT = (PROFILE + r"\AppData\Roaming\Microsoft\Windows\Start Menu"
                            r"\Programs\Vontaro.lnk")
MAIN_CLASS = "VontaroMainWindow"
SETUP_TIMEOUT = 120
EXIT_TIMEOUT = 30
# Page 1 of examples/Vontaro.cfg: its first eight entries, of which Reports is a [D] entry.
SAMPLE_PAGE_1 = ["&Notepad", "&Command Prompt", "&WordPad", "&Registry Editor",
                 "&Task Manager", "Reports", "Ne&xt page >>", "&Quit"]
DISABLED = {"Reports"}
# What setup puts into a program directory besides the programs.
INSTALLED = ["LICENSE.txt", "Uninstall.exe", "Vontaro.cfg", "Vontaro.html"]
SCREENSHOTS = PACKAGE_DIR / "screenshots"

# Exit codes of setup and of the uninstaller run where it is.
UNUSABLE_DIRECTORY, RUNNING, NEWER_INSTALLED, WRITE_FAILED = 2, 3, 4, 5


def locator_bytes(item):
    return b"[Path]\r\n" + item.encode("cp1252") + b"\r\n"


def edited(database):
    changed = database.replace(b"[WINDOWCOLOR],7", b"[WINDOWCOLOR],3")
    assert changed != database
    return changed


class InstallTestCase(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.environment = Environment.load()
        cls.probe = Probe(cls.environment)
        cls.wine = Wine(cls.environment)
        cls.locator = cls.environment.drive_c / "windows" / "Vontaro.ini"

    def setUp(self):
        # What an earlier case that failed half-way may have left.
        self.locator.unlink(missing_ok=True)
        self.wine.unix_path(USER_LOCATOR).unlink(missing_ok=True)
        for key in (UNINSTALL_KEY, USER_UNINSTALL_KEY):
            self.wine.run("reg", "delete", key, "/f", timeout=60)
        for shortcut in self.environment.drive_c.rglob("Vontaro.lnk"):
            shortcut.unlink()

    def fresh_directory(self, directory):
        shutil.rmtree(self.wine.unix_path(directory), ignore_errors=True)
        return directory

    def run_batch(self, line, setup=SETUP):
        """Runs a command line as an administrator types it at a prompt, through a batch file:
        /D= last and unquoted, blanks and all. Returns the exit code, the output and Wine's
        messages."""
        batch = self.environment.drive_c / "vontaro-setup.bat"
        batch.write_bytes(f"@{line}\r\n@exit /b %errorlevel%\r\n".encode("cp1252"))
        return self.wine.run("cmd", "/c", "C:\\vontaro-setup.bat", timeout=SETUP_TIMEOUT,
                             debug=ICACLS_DEBUG)

    def setup(self, *arguments, setup=SETUP):
        """Runs the setup program with the arguments; returns its exit code."""
        code, _, _ = self.run_batch(" ".join([f'"{windows_path(setup)}"', *arguments]))
        return code

    def install(self, directory, *options, setup=SETUP):
        """Installs silently into the directory; returns the icacls commands that setup ran."""
        code, _, messages = self.run_batch(
            " ".join([f'"{windows_path(setup)}"', "/S", *options, f"/D={directory}"]))
        self.assertEqual(code, 0, f"setup into {directory} failed")
        return icacls_calls(messages)

    def uninstall(self, directory):
        """The uninstaller as "Apps & features" starts it, silent: it hands over to a copy of
        itself and returns; the copy deletes Uninstall.exe after everything else but the
        directories, which it removes last, before it ends."""
        uninstaller = self.wine.unix_path(directory + "\\Uninstall.exe")
        code, _, _ = self.wine.run(directory + "\\Uninstall.exe", "/S", timeout=SETUP_TIMEOUT)
        self.assertEqual(code, 0, "the uninstaller failed to start")
        gone = wineenv.poll(lambda: not uninstaller.exists(), bool, SETUP_TIMEOUT, 0.1)
        self.assertTrue(gone, f"{uninstaller} is still there after {SETUP_TIMEOUT} s")
        ended = wineenv.poll(lambda: self.uninstaller_copies(directory), lambda found: not found,
                             SETUP_TIMEOUT, 0.1)
        self.assertEqual(ended, [], f"the uninstaller's copy still runs after {SETUP_TIMEOUT} s")

    def uninstaller_copies(self, directory):
        """The process ids of the uninstaller's copies that run for directory in this prefix:
        each is told the directory as _?=DIRECTORY\\."""
        found = []
        for entry in os.scandir("/proc"):
            if not entry.name.isdigit():
                continue
            try:
                with open(f"/proc/{entry.name}/cmdline", "rb") as file:
                    command_line = file.read().replace(b"\0", b" ")
                with open(f"/proc/{entry.name}/environ", "rb") as file:
                    environment = file.read().split(b"\0")
            except OSError:
                continue
            if (f"WINEPREFIX={self.environment.prefix}".encode() in environment
                    and f"_?={directory}\\ ".encode() in command_line):
                found.append(int(entry.name))
        return found

    def assertGoneSoon(self, path, what):
        """The uninstaller's copy removes the empty directories that setup made last, after
        Uninstall.exe, which uninstall() waits for: path goes a moment later."""
        gone = wineenv.poll(lambda: not path.exists(), bool, EXIT_TIMEOUT, 0.1)
        self.assertTrue(gone, f"{what}, {path}, is still there after {EXIT_TIMEOUT} s")

    def uninstall_waiting(self, directory):
        """The uninstaller run where it is, as the README says, so that it is waited for;
        returns its exit code."""
        code, _, _ = self.run_batch(f'"{directory}\\Uninstall.exe" /S _?={directory}')
        return code

    def files_in(self, directory):
        path = self.wine.unix_path(directory)
        return sorted(entry.name for entry in path.iterdir()) if path.is_dir() else None

    def assertInstalledFiles(self, directory, database, programs_from=WINDOWS_BUILD):
        self.assertEqual(self.files_in(directory), sorted(programs() + INSTALLED))
        for name in programs() + ["Vontaro.html"]:
            self.assertEqual(self.wine.unix_path(f"{directory}\\{name}").read_bytes(),
                             (programs_from / name).read_bytes(), f"{name} in {directory}")
        self.assertEqual(self.wine.unix_path(directory + "\\LICENSE.txt").read_bytes(),
                         licence_text(), "the licence beside the program")
        self.assertEqual(self.wine.unix_path(directory + "\\Vontaro.cfg").read_bytes(), database,
                         "the database")

    def assertNothingInstalled(self):
        self.assertFalse(self.locator.exists(), "the locator file was written")
        self.assertFalse(self.wine.unix_path(USER_LOCATOR).exists(), "the user's locator file")
        self.assertIsNone(self.wine.registry_values(UNINSTALL_KEY), "an uninstall entry")
        self.assertIsNone(self.wine.registry_values(USER_UNINSTALL_KEY), "a user's entry")
        self.assertEqual(list(self.environment.drive_c.rglob("Vontaro.lnk")), [], "shortcuts")

    def entry(self):
        return self.wine.registry_values(UNINSTALL_KEY)

    def launch(self, exe, *arguments, env=None):
        """Starts Vontaro.exe of an installation, as its shortcut would, with arguments and env
        added to its environment; it is ended after the case at the latest."""
        process = subprocess.Popen(["wine", exe, *arguments], env={**self.wine.env, **(env or {})},
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)

        def end():
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
            process.wait(timeout=EXIT_TIMEOUT)

        self.addCleanup(end)
        return process

    def windows_of(self, exe, class_name=None):
        return [window for window in self.probe.windows()
                if window.visible and window.data["exe"].lower() == exe.lower()
                and (class_name is None or window.class_name == class_name)]

    def main_window_of(self, exe, timeout=WINDOW_TIMEOUT):
        window = self.probe.wait(timeout * 1000, exe=exe, class_name=MAIN_CLASS)
        self.assertIsNotNone(window, f"{exe} showed no main window within {timeout} s")
        return window

    def assertEnds(self, pid, exe):
        """The process of a window of exe has ended: none of its windows is left."""
        left = wineenv.poll(lambda: [window for window in self.probe.windows()
                                     if window.data["pid"] == pid], lambda found: not found,
                            EXIT_TIMEOUT, 0.2)
        self.assertEqual([window.describe() for window in left], [], f"{exe} did not end")

    def close_all(self, exe):
        """Closes every window of the program and waits until it has ended."""
        for window in self.windows_of(exe):
            self.probe.close(window.hwnd)
        left = wineenv.poll(lambda: self.windows_of(exe), lambda windows: not windows,
                            EXIT_TIMEOUT, 0.2)
        self.assertEqual([window.describe() for window in left], [], f"{exe} did not end")

    def assertShowsSamplePage1(self, exe):
        """Vontaro.exe of a directory shows its main window with page 1 of the sample."""
        window = self.main_window_of(exe)
        self.assertEqual(window.title, MAIN_TITLE)
        shown = [(child["text"], child["enabled"])
                 for child in sorted(window.data["children"], key=lambda child: child["id"])
                 if child["id"] > FIRST_BUTTON_ID and child["visible"]
                 and child["class"].lower() == "button"]
        self.assertEqual(shown, [(caption, caption not in DISABLED) for caption in SAMPLE_PAGE_1])
        return window

    def unpack_portable(self, directory):
        """The zip unpacked as its README says: its folder's files in directory, and the
        locator file naming it."""
        target = self.wine.unix_path(self.fresh_directory(directory))
        with zipfile.ZipFile(PORTABLE_ZIP) as archive:
            archive.extractall(target.parent / "unpacked")
        shutil.move(target.parent / "unpacked" / f"Vontaro-{VERSION}", target)
        (target.parent / "unpacked").rmdir()
        self.locator.write_bytes(locator_bytes(directory + "\\"))
        return locator_bytes(directory + "\\")

    def screenshot(self, name):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        path = SCREENSHOTS / name
        subprocess.run(["import", "-display", self.environment.display, "-window", "root",
                        str(path)], check=True, stdin=subprocess.DEVNULL, timeout=60)
        return path

    def message_box_saying(self, text, timeout=WINDOW_TIMEOUT):
        """The first message box on the screen whose text holds text, or None."""
        def boxes():
            return [window for window in self.probe.windows()
                    if window.visible and window.class_name == DIALOG_CLASS
                    and text in (window.message or "")]
        found = wineenv.poll(boxes, bool, timeout, 0.3)
        return found[0] if found else None


def sample_database():
    return SAMPLE.read_bytes()


def licence_text():
    """LICENSE with CR LF line ends, as Windows' editors want it."""
    return (SOURCE_DIR / "LICENSE").read_bytes().replace(b"\n", b"\r\n")
