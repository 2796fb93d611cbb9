"""The setup program, its uninstaller and the portable zip under Wine, in a prefix of the
package tests' own: installing writes the locator file beside Windows, the registry and the
Start menu, which the end-to-end tests' prefix must not see.

The prefix and display come from `wineenv.py setup` (the CTest fixture), through the state file
named by VONTARO_E2E_STATE, as for the end-to-end tests.
"""

import shutil
import unittest
import zipfile

import wineenv
from harness import DIALOG_CLASS, FIRST_BUTTON_ID, MAIN_TITLE, WINDOW_TIMEOUT, Environment, Probe
from package_files import PORTABLE_ZIP, SAMPLE, SETUP, VERSION, WINDOWS_BUILD, programs
from wine_tools import ICACLS_DEBUG, Wine, icacls_calls, read_shortcut, windows_path

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vontaro"
START_MENU_SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vontaro.lnk"
SETUP_TIMEOUT = 120
EXIT_TIMEOUT = 30
# Page 1 of examples/Vontaro.cfg: its first eight entries, of which Reports is a [D] entry.
SAMPLE_PAGE_1 = ["&Notepad", "&Command Prompt", "&WordPad", "&Registry Editor",
                 "&Task Manager", "Reports", "Ne&xt page >>", "&Quit"]
DISABLED = {"Reports"}
USERS_MAY_CHANGE_DATABASE = ["/grant", "*S-1-5-32-545:M"]
ADMINISTRATORS_ONLY = ["/inheritance:r", "/grant:r", "*S-1-5-18:(OI)(CI)F",
                       "*S-1-5-32-544:(OI)(CI)F", "*S-1-5-32-545:(OI)(CI)RX"]


def locator_bytes(item):
    return b"[Path]\r\n" + item.encode("cp1252") + b"\r\n"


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
        self.wine.run("reg", "delete", UNINSTALL_KEY, "/f", timeout=60)
        for shortcut in self.environment.drive_c.rglob("Vontaro.lnk"):
            shortcut.unlink()

    def fresh_directory(self, directory):
        shutil.rmtree(self.wine.unix_path(directory), ignore_errors=True)
        return directory

    def install(self, directory):
        """Runs the setup program silently into the directory, as an administrator types it at
        a prompt: /D= last and unquoted, blanks and all. Returns the icacls commands it ran."""
        batch = self.environment.drive_c / "vontaro-setup.bat"
        batch.write_bytes(f'@"{windows_path(SETUP)}" /S /D={directory}\r\n'
                          "@exit /b %errorlevel%\r\n".encode("cp1252"))
        code, _, messages = self.wine.run("cmd", "/c", "C:\\vontaro-setup.bat",
                                          timeout=SETUP_TIMEOUT, debug=ICACLS_DEBUG)
        self.assertEqual(code, 0, f"setup into {directory} failed")
        return icacls_calls(messages)

    def uninstall(self, directory):
        uninstaller = self.wine.unix_path(directory + "\\Uninstall.exe")
        code, _, _ = self.wine.run(directory + "\\Uninstall.exe", "/S", timeout=SETUP_TIMEOUT)
        self.assertEqual(code, 0, "the uninstaller failed to start")
        # It hands over to a copy of itself in the temporary directory and returns; the copy
        # deletes Uninstall.exe after everything else but the directory.
        gone = wineenv.poll(lambda: not uninstaller.exists(), bool, SETUP_TIMEOUT, 0.1)
        self.assertTrue(gone, f"{uninstaller} is still there after {SETUP_TIMEOUT} s")

    def files_in(self, directory):
        path = self.wine.unix_path(directory)
        return sorted(entry.name for entry in path.iterdir()) if path.is_dir() else None

    def assertInstalledFiles(self, directory, database):
        self.assertEqual(self.files_in(directory),
                         sorted(programs() + ["Uninstall.exe", "Vontaro.cfg"]))
        for name in programs():
            self.assertEqual(self.wine.unix_path(f"{directory}\\{name}").read_bytes(),
                             (WINDOWS_BUILD / name).read_bytes(), f"{name} in {directory}")
        self.assertEqual(self.wine.unix_path(directory + "\\Vontaro.cfg").read_bytes(), database,
                         "the database")

    def windows_of(self, exe):
        return [window for window in self.probe.windows()
                if window.visible and window.data["exe"].lower() == exe.lower()]

    def close_all(self, exe):
        """Closes every window of the program and waits until it has ended."""
        for window in self.windows_of(exe):
            self.probe.close(window.hwnd)
        left = wineenv.poll(lambda: self.windows_of(exe), lambda windows: not windows,
                            EXIT_TIMEOUT, 0.2)
        self.assertEqual([window.describe() for window in left], [], f"{exe} did not end")

    def assertShowsSamplePage1(self, exe):
        """Vontaro.exe of a directory shows its main window with page 1 of the sample."""
        window = self.probe.wait(WINDOW_TIMEOUT * 1000, exe=exe)
        self.assertIsNotNone(window, f"{exe} showed no window within {WINDOW_TIMEOUT} s")
        self.assertFalse(window.class_name == DIALOG_CLASS,
                         f"expected the main window, got {window.describe()}")
        self.assertEqual(window.title, MAIN_TITLE)
        shown = [(child["text"], child["enabled"])
                 for child in sorted(window.data["children"], key=lambda child: child["id"])
                 if child["id"] > FIRST_BUTTON_ID and child["visible"]
                 and child["class"].lower() == "button"]
        self.assertEqual(shown, [(caption, caption not in DISABLED) for caption in SAMPLE_PAGE_1])
        return window


class SetupTest(InstallTestCase):
    def test_silent_install_into_a_directory_with_a_blank_and_its_uninstall(self):
        directory = self.fresh_directory("C:\\Vontaro Tools")
        exe = directory + "\\Vontaro.exe"
        icacls = self.install(directory)

        self.assertEqual(self.locator.read_bytes(), locator_bytes(directory + "\\"))
        self.assertInstalledFiles(directory, SAMPLE.read_bytes())
        self.assertEqual(icacls, [[directory] + ADMINISTRATORS_ONLY,
                                  [directory + "\\Vontaro.cfg"] + USERS_MAY_CHANGE_DATABASE])
        shortcuts = sorted(self.environment.drive_c.rglob("Vontaro.lnk"))
        self.assertEqual(shortcuts, [self.wine.unix_path(START_MENU_SHORTCUT)],
                         "one shortcut, in the Start menu of all users; none on the desktop")
        shortcut = read_shortcut(shortcuts[0])
        self.assertEqual((shortcut.get("target"), shortcut.get("working directory"),
                          shortcut.get("arguments", "")), (exe, directory, ""))
        entry = self.wine.registry_values(UNINSTALL_KEY)
        self.assertIsNotNone(entry, "no entry in Apps & features")
        self.assertEqual({name: entry.get(name) for name in (
            "DisplayName", "DisplayVersion", "Publisher", "InstallLocation", "UninstallString",
            "QuietUninstallString")}, {
            "DisplayName": "Vontaro", "DisplayVersion": VERSION,
            "Publisher": "The Vontaro project", "InstallLocation": directory,
            "UninstallString": f'"{directory}\\Uninstall.exe"',
            "QuietUninstallString": f'"{directory}\\Uninstall.exe" /S'})

        self.addCleanup(self.close_all, "C:\\windows\\notepad.exe")
        self.addCleanup(self.close_all, exe)
        self.wine.run("start", START_MENU_SHORTCUT, timeout=60)
        window = self.assertShowsSamplePage1(exe)
        # Configure: Notepad opens the installed database, the blank in its path included.
        self.assertTrue(self.probe.choose(window.hwnd, "&Main", "Configure"))
        notepad = wineenv.poll(lambda: self.probe.wait(500, class_name="Notepad"),
                               lambda found: found is not None
                               and found.title.upper() == "VONTARO.CFG - NOTEPAD",
                               EXIT_TIMEOUT, 0.2)
        self.assertEqual(notepad and notepad.title.upper(), "VONTARO.CFG - NOTEPAD")
        self.close_all("C:\\windows\\notepad.exe")
        self.close_all(exe)

        self.uninstall(directory)
        self.assertFalse(self.locator.exists(), "the locator file named this directory")
        self.assertEqual(list(self.environment.drive_c.rglob("Vontaro.lnk")), [])
        self.assertIsNone(self.wine.registry_values(UNINSTALL_KEY), "the uninstall entry")
        # The database was the sample, so nothing stays: the directory goes too.
        left = wineenv.poll(lambda: self.files_in(directory), lambda files: files is None,
                            EXIT_TIMEOUT, 0.1)
        self.assertIsNone(left, "the program directory and all in it")

    def test_an_edited_database_survives_a_second_install_and_the_uninstall(self):
        # A comma ends an item of the locator file unless the item stands in double quotes.
        directory = self.fresh_directory("C:\\Vontaro, edited")
        self.install(directory)
        self.assertEqual(self.locator.read_bytes(), locator_bytes(f'"{directory}\\"'))
        database = self.wine.unix_path(directory + "\\Vontaro.cfg")
        edited = SAMPLE.read_bytes().replace(b"[WINDOWCOLOR],7", b"[WINDOWCOLOR],3")
        self.assertNotEqual(edited, SAMPLE.read_bytes())
        database.write_bytes(edited)

        icacls = self.install(directory)
        self.assertInstalledFiles(directory, edited)
        self.assertEqual(icacls, [[directory + "\\Vontaro.cfg"] + USERS_MAY_CHANGE_DATABASE],
                         "the rights of a directory that was there stay as they are")

        self.uninstall(directory)
        self.assertEqual(self.files_in(directory), ["Vontaro.cfg"])
        self.assertEqual(database.read_bytes(), edited)
        self.assertFalse(self.locator.exists(), "the locator file named this directory")
        self.assertIsNone(self.wine.registry_values(UNINSTALL_KEY), "the uninstall entry")

    def test_a_locator_file_that_names_another_directory_survives_the_uninstall(self):
        directory = self.fresh_directory("C:\\Vontaro Old")
        self.install(directory)
        # Another installation, or the user, has pointed Vontaro elsewhere since.
        elsewhere = locator_bytes("D:\\Tools\\Vontaro\\")
        self.locator.write_bytes(elsewhere)

        self.uninstall(directory)
        self.assertEqual(self.locator.read_bytes(), elsewhere)
        left = wineenv.poll(lambda: self.files_in(directory), lambda files: files is None,
                            EXIT_TIMEOUT, 0.1)
        self.assertIsNone(left, "the program directory and all in it")


class PortableTest(InstallTestCase):
    def test_the_zip_unpacked_as_its_readme_says_runs_on_the_sample(self):
        directory = self.fresh_directory("C:\\Vontaro")
        target = self.wine.unix_path(directory)
        with zipfile.ZipFile(PORTABLE_ZIP) as archive:
            archive.extractall(target)
        shutil.copy(target / "Vontaro.ini", self.locator)

        exe = directory + "\\Vontaro.exe"
        self.addCleanup(self.close_all, exe)
        self.wine.run("start", exe, timeout=60)
        self.assertShowsSamplePage1(exe)


if __name__ == "__main__":
    unittest.main()
