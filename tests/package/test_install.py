"""The setup program, its uninstaller and the portable zip under Wine, silent: installs,
upgrades, moves, refused directories and downgrades, a running Vontaro, another copy's locator
file, names beyond ASCII, and the signed package. In a prefix of the package tests' own:
installing writes the locator file beside Windows, the registry and the Start menu, which the
end-to-end tests' prefix must not see."""

import os
import shutil
import subprocess
import time
import unittest

import wineenv
from install_case import (DESKTOP_SHORTCUT, EXIT_TIMEOUT, INSTALLED, MAIN_CLASS,
                          NEWER_INSTALLED, PROFILE, RUNNING, START_MENU_SHORTCUT, UNINSTALL_KEY,
                          UNUSABLE_DIRECTORY, USER_LOCATOR, USER_PROGRAMS,
                          USER_START_MENU_SHORTCUT, USER_UNINSTALL_KEY, WRITE_FAILED,
                          InstallTestCase, edited, locator_bytes, sample_database)
from package_files import SETUP, SIGNED_DIR, SOURCE_DIR, VERSION, WINDOWS_BUILD, programs
from pe_image import PeImage
from wine_tools import read_shortcut, windows_path

ADMINISTRATORS_ONLY = ["/inheritance:r", "/grant:r", "*S-1-5-18:(OI)(CI)F",
                       "*S-1-5-32-544:(OI)(CI)F", "*S-1-5-32-545:(OI)(CI)RX"]
# The database's own rights: the users read it, or with /EDITORS=users change it too.
DATABASE_RIGHTS = ["/inheritance:r", "/grant:r", "*S-1-5-18:F", "*S-1-5-32-544:F"]
ADMINISTRATORS_EDIT = DATABASE_RIGHTS + ["*S-1-5-32-545:RX"]
USERS_EDIT = DATABASE_RIGHTS + ["*S-1-5-32-545:M"]


def utf16_locator(item):
    return "\ufeff[Path]\r\n{}\r\n".format(item).encode("utf-16-le")


class SetupTest(InstallTestCase):
    def test_silent_install_into_a_directory_with_a_blank_and_its_uninstall(self):
        directory = self.fresh_directory("C:\\Vontaro Tools")
        exe = directory + "\\Vontaro.exe"
        icacls = self.install(directory)

        self.assertEqual(self.locator.read_bytes(), locator_bytes(directory + "\\"))
        self.assertInstalledFiles(directory, sample_database())
        self.assertEqual(icacls, [[directory] + ADMINISTRATORS_ONLY,
                                  [directory + "\\Vontaro.cfg"] + ADMINISTRATORS_EDIT])
        shortcuts = sorted(self.environment.drive_c.rglob("Vontaro.lnk"))
        self.assertEqual(shortcuts, [self.wine.unix_path(START_MENU_SHORTCUT)],
                         "one shortcut, in the Start menu of all users; none on the desktop")
        shortcut = read_shortcut(shortcuts[0])
        self.assertEqual((shortcut.get("target"), shortcut.get("working directory"),
                          shortcut.get("arguments", "")), (exe, directory, ""))
        entry = self.entry()
        self.assertIsNotNone(entry, "no entry in Apps & features")
        self.assertEqual({name: entry.get(name) for name in (
            "DisplayName", "DisplayVersion", "Publisher", "InstallLocation", "HelpLink",
            "URLInfoAbout", "UninstallString", "QuietUninstallString", "InstallDate")}, {
            "DisplayName": "Vontaro", "DisplayVersion": VERSION,
            "Publisher": "The Vontaro project", "InstallLocation": directory,
            "HelpLink": directory + "\\Vontaro.html",
            "URLInfoAbout": "https://github.com/vontaro/vontaro",
            "InstallDate": time.strftime("%Y%m%d"),
            "UninstallString": f'"{directory}\\Uninstall.exe"',
            "QuietUninstallString": f'"{directory}\\Uninstall.exe" /S _?={directory}'})
        uninstaller = PeImage(self.wine.unix_path(directory + "\\Uninstall.exe").read_bytes())
        self.assertEqual({key: uninstaller.version_strings().get(key) for key in (
            "FileDescription", "CompanyName", "LegalCopyright", "ProductVersion")}, {
            "FileDescription": "Vontaro uninstaller", "CompanyName": "The Vontaro project",
            "LegalCopyright": "Copyright (c) 2026 The Vontaro project",
            "ProductVersion": VERSION})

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
        self.assertNothingInstalled()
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
        database.write_bytes(edited(sample_database()))

        icacls = self.install(directory)
        self.assertInstalledFiles(directory, edited(sample_database()))
        self.assertEqual(icacls, [[directory + "\\Vontaro.cfg"] + ADMINISTRATORS_EDIT],
                         "the rights of a directory that was there stay as they are")

        self.uninstall(directory)
        self.assertEqual(self.files_in(directory), ["Vontaro.cfg"])
        self.assertEqual(database.read_bytes(), edited(sample_database()))
        self.assertNothingInstalled()

    def test_a_locator_file_that_names_another_directory_survives_the_uninstall(self):
        directory = self.fresh_directory("C:\\Vontaro Old")
        self.install(directory)
        # The user has pointed Vontaro elsewhere since, at a directory without a Vontaro.exe.
        elsewhere = locator_bytes("D:\\Tools\\Vontaro\\")
        self.locator.write_bytes(elsewhere)

        self.uninstall(directory)
        self.assertEqual(self.locator.read_bytes(), elsewhere)
        left = wineenv.poll(lambda: self.files_in(directory), lambda files: files is None,
                            EXIT_TIMEOUT, 0.1)
        self.assertIsNone(left, "the program directory and all in it")


class DirectoryOptionTest(InstallTestCase):
    def test_a_directory_that_cannot_be_used_ends_setup_with_exit_code_2_and_nothing_written(self):
        (self.environment.drive_c / "vontaro-file").write_bytes(b"not a directory")
        before = sorted(path.name for path in self.environment.drive_c.iterdir())
        # Q: is no drive at all, N: a network drive.
        for option in ("/D=\\\\server\\share\\Vontaro", "/D=Tools\\Vontaro", "/D=C:\\",
                       "/D=Q:\\Vontaro", "/D=N:\\Vontaro", "/D=C:\\Vontaro*",
                       "/D=C:\\Vontaro?2", "/D=", '/D="C:\\Vontaro Quoted',
                       '/D="\\\\server\\share\\Vontaro"', "/D=C:\\windows", "/D=C:\\WINDOWS\\",
                       "/D=C:\\windows\\Vontaro", "/D=C:\\vontaro-file",
                       "/D=C:\\vontaro-file\\Vontaro", "/EDITORS=everyone /D=C:\\Vontaro"):
            with self.subTest(option):
                self.assertEqual(self.setup("/S", option), UNUSABLE_DIRECTORY)
                self.assertNothingInstalled()
                self.assertEqual(sorted(path.name for path in self.environment.drive_c.iterdir()),
                                 before, "a directory was made")

    def test_the_directory_quoted_whole_as_a_value_or_not_at_all(self):
        # PowerShell 7.3 and Python quote a whole argument that holds a blank.
        default = self.fresh_directory("C:\\Vontaro")
        for name, directory, option in [
                ("whole", "C:\\Other Dir\\V", '"/D=C:\\Other Dir\\V"'),
                ("value", "C:\\Vontaro Quoted", '/D="C:\\Vontaro Quoted"'),
                ("none", "C:\\Vontaro Plain", "/D=C:\\Vontaro Plain")]:
            with self.subTest(name):
                self.fresh_directory(directory)
                self.assertEqual(self.setup("/S", option), 0)
                self.assertInstalledFiles(directory, sample_database())
                self.assertEqual(self.locator.read_bytes(), locator_bytes(directory + "\\"))
                self.assertEqual(self.entry()["InstallLocation"], directory)
                self.assertIsNone(self.files_in(default), "nothing went to the default")
                self.uninstall(directory)
        # With an installation there, quoting whole names where it moves, not the one it has.
        self.install("C:\\Vontaro Plain")
        self.assertEqual(self.setup("/S", '"/D=C:\\Other Dir\\V"'), 0)
        self.assertEqual(self.entry()["InstallLocation"], "C:\\Other Dir\\V")
        self.assertIsNone(self.files_in("C:\\Vontaro Plain"), "the old one moved")
        self.uninstall("C:\\Other Dir\\V")
        self.assertGoneSoon(self.wine.unix_path("C:\\Other Dir"), "the parent that setup made")

    def test_question_mark_prints_the_options_and_the_exit_codes(self):
        code, output, _ = self.run_batch(f'"{windows_path(SETUP)}" /?')
        self.assertEqual(code, 0)
        for needed in ("/S", "/DOWNGRADE", "/D=DIRECTORY", "/ALLUSERS", "/CURRENTUSER",
                       "/EDITORS=users", "2 the directory or an option cannot be used",
                       "3 Vontaro is running", "4 a newer version is installed"):
            self.assertIn(needed, output)
        self.assertNothingInstalled()


class RefusedDirectoryTest(InstallTestCase):
    def test_the_longest_directory_is_accepted_and_vontaro_runs_from_it_and_one_more_is_not(self):
        # Every file in it keeps a path within MAX_PATH: Vontaro.ini.replaced is the longest.
        longest = "C:\\" + "\\".join(["d" * 78, "e" * 78, "f" * 77])
        self.assertEqual(len(longest), 238)
        too_long = longest + "g"
        self.assertEqual(self.setup("/S", f"/D={too_long}"), UNUSABLE_DIRECTORY)
        self.assertNothingInstalled()
        self.assertFalse(self.wine.unix_path("C:\\" + "d" * 78).exists(), "nothing was made")

        self.install(longest)
        self.assertInstalledFiles(longest, sample_database())
        exe = longest + "\\Vontaro.exe"
        self.addCleanup(self.close_all, exe)
        self.launch(exe)
        self.assertShowsSamplePage1(exe)
        self.close_all(exe)
        self.uninstall(longest)
        self.assertNothingInstalled()
        self.assertFalse(self.wine.unix_path("C:\\" + "d" * 78).exists(),
                         "the directories that setup made are gone")

    def test_an_unusable_directory_is_refused_before_the_running_vontaro_is_closed(self):
        directory = self.fresh_directory("C:\\Vontaro Runs")
        exe = directory + "\\Vontaro.exe"
        self.install(directory)
        self.addCleanup(self.close_all, exe)
        self.launch(exe)
        running = self.main_window_of(exe)
        locked = self.wine.unix_path("C:\\RO")
        subprocess.run(["chattr", "-i", locked], stderr=subprocess.DEVNULL)
        shutil.rmtree(locked, ignore_errors=True)
        locked.mkdir()
        # Rights do not stop root: the immutable attribute does.
        if os.geteuid() == 0:
            subprocess.run(["chattr", "+i", locked], check=True)
            self.addCleanup(lambda: subprocess.run(["chattr", "-i", locked], check=True))
        else:
            locked.chmod(0o555)
            self.addCleanup(locked.chmod, 0o755)
        (self.environment.drive_c / "a file").write_bytes(b"not a directory")
        for option in ("/D=C:\\RO\\Vontaro", "/D=C:\\RO", "/D=C:\\a file",
                       "/D=C:\\a file\\Vontaro"):
            with self.subTest(option):
                self.assertEqual(self.setup("/S", option), UNUSABLE_DIRECTORY)
                self.assertEqual([window.data["pid"] for window in
                                  self.windows_of(exe, MAIN_CLASS)], [running.data["pid"]],
                                 "the running Vontaro was left alone")
                self.assertEqual(self.entry()["InstallLocation"], directory)
        self.assertEqual(list(locked.iterdir()), [])

    def test_a_file_that_cannot_be_written_fails_with_nothing_registered_or_left(self):
        # A directory where setup writes a file: opening it for writing fails, and silent
        # setup skips the file as a user's Ignore would. It is neither a running program nor
        # a database.
        for name in ("Vontaro.html", "Vontaro.exe", "Vontaro.cfg"):
            with self.subTest(name):
                directory = self.fresh_directory("C:\\Vontaro Blocked\\Inner")
                blocker = self.wine.unix_path(directory + "\\" + name)
                blocker.mkdir(parents=True)
                self.assertEqual(self.setup("/S", f"/D={directory}"), WRITE_FAILED)
                self.assertNothingInstalled()
                self.assertEqual(self.files_in(directory), [name], "what setup wrote went again")
                blocker.rmdir()

    def test_a_failure_after_the_files_takes_them_and_the_directories_setup_made_away(self):
        # The locator file cannot be written where a directory of its name stands.
        self.fresh_directory("C:\\Vontaro Made")
        self.locator.mkdir()
        self.addCleanup(self.locator.rmdir)
        self.assertEqual(self.setup("/S", "/D=C:\\Vontaro Made\\Deep"), WRITE_FAILED)
        self.assertIsNone(self.files_in("C:\\Vontaro Made"))
        self.assertIsNone(self.wine.registry_values(UNINSTALL_KEY), "an uninstall entry")
        self.assertEqual(list(self.environment.drive_c.rglob("Vontaro.lnk")), [], "shortcuts")

    def test_a_move_into_a_directory_with_a_database_of_its_own_changes_nothing(self):
        old = self.fresh_directory("C:\\Vontaro Home")
        new = self.fresh_directory("C:\\Vontaro Found")
        self.install(old)
        self.wine.unix_path(old + "\\Vontaro.cfg").write_bytes(edited(sample_database()))
        self.wine.unix_path(new).mkdir()
        self.wine.unix_path(new + "\\Vontaro.cfg").write_bytes(b"[B]Other,C:\\X.EXE\r\n")
        self.assertEqual(self.setup("/S", f"/D={new}"), UNUSABLE_DIRECTORY)
        self.assertEqual(self.files_in(new), ["Vontaro.cfg"])
        self.assertEqual(self.entry()["InstallLocation"], old)
        self.assertEqual(self.locator.read_bytes(), locator_bytes(old + "\\"))
        self.uninstall(old)


class RightsTest(InstallTestCase):
    def test_only_administrators_change_the_database_unless_every_user_is_chosen(self):
        for options, database in (((), ADMINISTRATORS_EDIT),
                                  (("/EDITORS=administrators",), ADMINISTRATORS_EDIT),
                                  (("/EDITORS=users",), USERS_EDIT)):
            with self.subTest(options):
                directory = self.fresh_directory("C:\\Vontaro Rights")
                icacls = self.install(directory, *options)
                self.assertEqual(icacls, [[directory] + ADMINISTRATORS_ONLY,
                                          [directory + "\\Vontaro.cfg"] + database])
                self.uninstall(directory)

    def test_an_update_keeps_who_changes_the_database_unless_told_otherwise(self):
        directory = self.fresh_directory("C:\\Vontaro Rights Kept")
        database = directory + "\\Vontaro.cfg"
        self.install(directory, "/EDITORS=users")
        for options, rights in (((), USERS_EDIT),
                                (("/EDITORS=administrators",), ADMINISTRATORS_EDIT),
                                ((), ADMINISTRATORS_EDIT)):
            with self.subTest(options):
                self.assertEqual(self.install(directory, *options), [[database] + rights])
        self.uninstall(directory)


class CurrentUserTest(InstallTestCase):
    def test_for_me_only_installs_in_the_profile_and_vontaro_reads_the_users_locator(self):
        directory = USER_PROGRAMS + "\\Vontaro"
        programs_dir = self.wine.unix_path(USER_PROGRAMS)
        shutil.rmtree(programs_dir, ignore_errors=True)
        shutil.rmtree(self.wine.unix_path(USER_LOCATOR).parent, ignore_errors=True)
        code, _, messages = self.run_batch(f'"{windows_path(SETUP)}" /S /CURRENTUSER')
        self.assertEqual(code, 0)
        self.assertEqual(messages.count("icacls"), 0, "no rights are changed in the profile")
        self.assertInstalledFiles(directory, sample_database())
        self.assertEqual(self.wine.unix_path(USER_LOCATOR).read_bytes(),
                         locator_bytes(directory + "\\"))
        self.assertFalse(self.locator.exists(), "nothing in the Windows directory")
        self.assertIsNone(self.wine.registry_values(UNINSTALL_KEY), "nothing in HKLM")
        entry = self.wine.registry_values(USER_UNINSTALL_KEY)
        self.assertEqual((entry or {}).get("InstallLocation"), directory)
        self.assertEqual(list(self.environment.drive_c.rglob("Vontaro.lnk")),
                         [self.wine.unix_path(USER_START_MENU_SHORTCUT)])

        exe = directory + "\\Vontaro.exe"
        self.addCleanup(self.close_all, exe)
        self.wine.run("start", USER_START_MENU_SHORTCUT, timeout=60)
        self.assertShowsSamplePage1(exe)
        self.close_all(exe)

        # The Windows directory's locator file wins, and setup says so.
        machine = self.fresh_directory("C:\\Vontaro Machine")
        self.wine.unix_path(machine).mkdir()
        self.wine.unix_path(machine + "\\Vontaro.cfg").write_bytes(
            sample_database().replace(b"[B]&Notepad,", b"[B]Machine,"))
        self.locator.write_bytes(locator_bytes(machine + "\\"))
        self.launch(exe)
        window = self.main_window_of(exe)
        self.assertIn("Machine", [child["text"] for child in window.data["children"]
                                  if child["visible"]])
        self.close_all(exe)
        self.locator.unlink()

        self.uninstall(directory)
        self.assertNothingInstalled()
        self.assertFalse(self.wine.unix_path(USER_LOCATOR).parent.exists(),
                         "the locator's directory that setup made")
        self.assertGoneSoon(programs_dir, "the Programs directory that setup made")


class UpgradeTest(InstallTestCase):
    def mark_installed_program_old(self, directory):
        """Makes the installed Vontaro.exe differ from the new one; it still runs."""
        exe = self.wine.unix_path(directory + "\\Vontaro.exe")
        exe.write_bytes(exe.read_bytes() + b"an older build")
        return exe

    def test_a_downgrade_is_refused_unless_asked_for(self):
        directory = self.fresh_directory("C:\\Vontaro Newer")
        self.install(directory)
        exe = self.mark_installed_program_old(directory)
        marked = exe.read_bytes()
        self.wine.run("reg", "add", UNINSTALL_KEY, "/v", "DisplayVersion", "/d", "99.0.0", "/f",
                      timeout=60)

        self.assertEqual(self.setup("/S", f"/D={directory}"), NEWER_INSTALLED)
        self.assertEqual(exe.read_bytes(), marked, "the newer program stays")
        self.assertEqual(self.entry()["DisplayVersion"], "99.0.0")

        self.install(directory, "/DOWNGRADE")
        self.assertInstalledFiles(directory, sample_database())
        self.assertEqual(self.entry()["DisplayVersion"], VERSION)
        self.uninstall(directory)

    def test_another_directory_moves_the_installation_with_its_edited_database(self):
        old = self.fresh_directory("C:\\Vontaro Before")
        new = self.fresh_directory("C:\\Vontaro After")
        self.install(old)
        self.wine.unix_path(old + "\\Vontaro.cfg").write_bytes(edited(sample_database()))
        # A move that fails once the database is there: the installation that stays keeps it,
        # and the Vontaro that setup closed runs again from it.
        blocker = self.wine.unix_path(new + "\\Uninstall.exe")
        blocker.mkdir(parents=True)
        exe = old + "\\Vontaro.exe"
        self.addCleanup(self.close_all, exe)
        self.launch(exe)
        before = self.main_window_of(exe)
        self.assertEqual(self.setup("/S", f"/D={new}"), WRITE_FAILED)
        self.assertEnds(before.data["pid"], exe)
        self.assertNotEqual(self.main_window_of(exe).data["pid"], before.data["pid"])
        self.close_all(exe)
        self.assertEqual(self.files_in(new), ["Uninstall.exe"], "what setup wrote went again")
        self.assertInstalledFiles(old, edited(sample_database()))
        self.assertEqual(self.entry()["InstallLocation"], old)
        self.assertEqual(self.locator.read_bytes(), locator_bytes(old + "\\"))
        blocker.rmdir()

        self.wine.unix_path(old + "\\notes.txt").write_bytes(b"the user's own")
        # A desktop shortcut that the user made from the Start menu's.
        shutil.copy(self.wine.unix_path(START_MENU_SHORTCUT),
                    self.wine.unix_path(DESKTOP_SHORTCUT))

        self.install(new)
        self.assertInstalledFiles(new, edited(sample_database()))
        self.assertEqual(self.files_in(old), ["notes.txt"],
                         "the old program, uninstaller and database are gone; the user's file "
                         "keeps the directory")
        self.assertEqual(self.locator.read_bytes(), locator_bytes(new + "\\"))
        self.assertEqual(self.entry()["InstallLocation"], new)
        for shortcut in (START_MENU_SHORTCUT, DESKTOP_SHORTCUT):
            self.assertEqual(read_shortcut(self.wine.unix_path(shortcut)).get("target"),
                             new + "\\Vontaro.exe", shortcut)

        self.uninstall(new)
        self.assertNothingInstalled()
        self.assertEqual(self.files_in(new), ["Vontaro.cfg"], "the edited database stays")

    def test_a_running_vontaro_is_closed_for_the_upgrade_and_started_again(self):
        directory = self.fresh_directory("C:\\Vontaro Running")
        exe = directory + "\\Vontaro.exe"
        self.install(directory)
        self.mark_installed_program_old(directory)
        self.addCleanup(self.close_all, exe)
        self.launch(exe)
        before = self.main_window_of(exe)

        self.install(directory)
        self.assertEnds(before.data["pid"], exe)
        self.assertInstalledFiles(directory, sample_database())
        again = self.assertShowsSamplePage1(exe)
        self.assertNotEqual(again.data["pid"], before.data["pid"], "the new Vontaro runs")

        self.assertEqual(self.uninstall_waiting(directory), 0)
        self.assertEnds(again.data["pid"], exe)
        self.assertNothingInstalled()
        # Run where it is, the uninstaller cannot delete itself; Windows lets it move out of
        # the way, Wine does not.
        self.assertIn(self.files_in(directory), (None, [], ["Uninstall.exe"]))

    def test_a_vontaro_that_cannot_be_closed_stops_setup_and_the_uninstaller(self):
        directory = self.fresh_directory("C:\\Vontaro Busy")
        exe = directory + "\\Vontaro.exe"
        self.install(directory)
        marked = self.mark_installed_program_old(directory).read_bytes()
        # A Vontaro that shows a start-up warning has no window that setup could close.
        vontaro = self.launch(exe, "Missing.cfg")
        box = self.message_box_saying("Missing")
        self.assertIsNotNone(box, "Vontaro showed no warning")

        self.assertEqual(self.setup("/S", f"/D={directory}"), RUNNING)
        self.assertEqual(self.wine.unix_path(exe).read_bytes(), marked, "nothing was changed")
        self.assertEqual(self.uninstall_waiting(directory), RUNNING)
        self.assertEqual(self.files_in(directory), sorted(programs() + INSTALLED),
                         "nothing was removed")
        self.assertEqual(self.entry()["InstallLocation"], directory)

        self.probe.close(box.hwnd)
        vontaro.wait(timeout=EXIT_TIMEOUT)
        self.assertEqual(self.uninstall_waiting(directory), 0)
        self.assertNothingInstalled()


class AnotherCopyTest(InstallTestCase):
    def test_the_zip_unpacked_as_its_readme_says_runs_on_the_sample(self):
        directory = "C:\\Vontaro"
        self.unpack_portable(directory)
        exe = directory + "\\Vontaro.exe"
        self.addCleanup(self.close_all, exe)
        self.launch(exe)
        self.assertShowsSamplePage1(exe)

    def test_silent_setup_takes_the_locator_keeps_its_content_and_the_uninstall_puts_it_back(self):
        portable = self.unpack_portable("C:\\Vontaro Portable")
        directory = self.fresh_directory("C:\\Vontaro Installed")
        self.install(directory)
        self.assertEqual(self.locator.read_bytes(), locator_bytes(directory + "\\"))
        replaced = self.wine.unix_path(directory + "\\Vontaro.ini.replaced")
        self.assertEqual(replaced.read_bytes(), portable, "the portable copy's locator, kept")

        # A second run finds its own locator file: nothing more to keep.
        self.install(directory)
        self.assertEqual(replaced.read_bytes(), portable)

        self.uninstall(directory)
        self.assertEqual(self.locator.read_bytes(), portable, "put back for the portable copy")
        self.assertEqual(self.files_in("C:\\Vontaro Portable"),
                         sorted(programs() + ["LICENSE.txt", "README.txt", "Vontaro.cfg",
                                              "Vontaro.html", "Vontaro.ini"]))

    def test_a_locator_of_a_copy_that_has_gone_is_not_put_back(self):
        self.unpack_portable("C:\\Vontaro Gone")
        directory = self.fresh_directory("C:\\Vontaro Stays")
        self.install(directory)
        shutil.rmtree(self.wine.unix_path("C:\\Vontaro Gone"))

        self.uninstall(directory)
        self.assertFalse(self.locator.exists(), "the locator names a copy that has gone")


class DirectoryNameTest(InstallTestCase):
    def run_unicode(self, *arguments):
        """Runs a program with arguments beyond the ANSI code page, which no batch file of it
        can hold; Wine takes them from the UTF-8 command line (and quotes those with blanks,
        which /D= must not be)."""
        completed = subprocess.run(["wine", *arguments],
                                   env=dict(self.wine.env, LC_ALL="C.UTF-8"),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, timeout=120)
        return completed.returncode

    def test_a_name_beyond_ascii_within_the_code_page_is_written_in_utf16(self):
        directory = self.fresh_directory("C:\\Vontaro-Café")
        self.assertEqual(self.run_unicode(str(SETUP), "/S", f"/D={directory}"), 0)
        self.assertEqual(self.locator.read_bytes(), utf16_locator(directory + "\\"))
        exe = directory + "\\Vontaro.exe"
        self.addCleanup(self.close_all, exe)
        self.wine.run("start", START_MENU_SHORTCUT, timeout=60)
        self.assertShowsSamplePage1(exe)
        self.close_all(exe)
        self.uninstall(directory)
        self.assertNothingInstalled()

    def test_a_cyrillic_name_is_installed_where_vontaro_reads_it_back_and_refused_elsewhere(self):
        directory = "C:\\Прога"
        shutil.rmtree(self.environment.drive_c / "Прога", ignore_errors=True)
        # Vontaro keeps such a name where it runs in the UTF-8 code page, which its manifest
        # asks for and Windows 10 grants.
        utf8 = b">UTF-8</activeCodePage>" in (WINDOWS_BUILD / "Vontaro.exe").read_bytes()
        code = self.run_unicode(str(SETUP), "/S", f"/D={directory}")
        if not utf8:
            self.assertEqual(code, UNUSABLE_DIRECTORY)
            self.assertNothingInstalled()
            self.assertFalse((self.environment.drive_c / "Прога").exists())
            return
        self.assertEqual(code, 0)
        self.assertEqual(self.locator.read_bytes(), utf16_locator(directory + "\\"))
        shortcut = read_shortcut(self.wine.unix_path(START_MENU_SHORTCUT))
        self.assertEqual(shortcut.get("working directory"), directory)
        # Wine writes a shortcut's target in the ANSI code page only, where the name is lost,
        # and cannot start it (Windows keeps it in Unicode too): Vontaro starts by its path, as
        # the shortcut would start it, in a UTF-8 locale, in which Wine finds the name on disk.
        self.launch(directory + "\\Vontaro.exe", env={"LC_ALL": "C.UTF-8"})
        # The probe reads window titles and paths in the ANSI code page, where the name is
        # lost: the window is found by its class.
        window = self.probe.wait(60_000, class_name=MAIN_CLASS)
        self.assertIsNotNone(window, "Vontaro showed no main window")
        self.assertEqual([child["text"] for child in window.data["children"]
                          if child["visible"]][:2], ["&Notepad", "&Command Prompt"])
        self.probe.close(window.hwnd)
        self.assertEqual(self.run_unicode(directory + "\\Uninstall.exe", "/S",
                                          f"_?={directory}"), 0)
        self.assertNothingInstalled()


class SignedSetupTest(InstallTestCase):
    def test_the_uninstaller_that_signed_setup_installs_is_signed_too(self):
        directory = self.fresh_directory("C:\\Vontaro Signed")
        self.install(directory, setup=SIGNED_DIR / SETUP.name)
        for name in ("Uninstall.exe", "Vontaro.exe"):
            completed = subprocess.run(
                ["osslsigncode", "verify", "-CAfile", SIGNED_DIR / "certificate.pem", "-in",
                 self.wine.unix_path(f"{directory}\\{name}")],
                stdin=subprocess.DEVNULL, capture_output=True, text=True)
            self.assertEqual(completed.returncode, 0, f"{name}: {completed.stdout}")
        # The signature leaves the uninstaller whole: it still runs.
        self.uninstall(directory)
        self.assertNothingInstalled()


class LocatorReaderTest(InstallTestCase):
    """Setup and the uninstaller read the locator file as Vontaro does: read-locator.exe runs
    their reader on each file."""

    def test_the_directory_read_from_each_file(self):
        reader = self.environment.drive_c / "read-locator.exe"
        subprocess.run(["makensis", "-V2", "-WX", f"-DSOURCE={SOURCE_DIR}",
                        f"-DOUTFILE={reader}",
                        SOURCE_DIR / "tests" / "package" / "programs" / "read-locator.nsi"],
                       check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        cases = [
            ("two lines", b"[Path]\r\nC:\\Vontaro\\\r\n", "C:\\Vontaro\\"),
            ("one line", b"[Path],C:\\Tools\\\r\n", "C:\\Tools\\"),
            ("items before and after", b"x,y\r\n[Path]\r\nD:\\V\\,[Path],E:\\W\\",
             "D:\\V\\"),
            ("a quoted comma", b'[Path], "C:\\a, b\\" ,c\r\n', "C:\\a, b\\"),
            ("no final line end", b"[Path]\r\nC:\\V\\", "C:\\V\\"),
            ("the marker in small letters", b"[path]\r\nC:\\V\\\r\n", ""),
            ("a blank after the marker", b"[Path] \r\nC:\\V\\\r\n", ""),
            ("the marker last", b"[Path]", ""),
            ("an empty item after the marker", b"[Path],,C:\\V\\", ""),
            ("ANSI", b"[Path]\r\nC:\\Caf\xe9\\\r\n", "C:\\Café\\"),
            ("UTF-8", "[Path]\r\nC:\\Café\\\r\n".encode("utf-8"), "C:\\Café\\"),
            ("UTF-8 with its mark", "\ufeff[Path]\r\nC:\\Прога\\\r\n".encode("utf-8"),
             "C:\\Прога\\"),
            ("UTF-16", utf16_locator("C:\\Прога\\"), "C:\\Прога\\"),
            ("empty", b"", ""),
        ]
        locator = self.environment.drive_c / "test-locator.ini"
        output = self.environment.drive_c / "test-locator.out"
        for name, content, directory in cases:
            with self.subTest(name):
                locator.write_bytes(content)
                output.unlink(missing_ok=True)
                code, _, _ = self.wine.run(str(reader), "/IN=C:\\test-locator.ini",
                                           "/OUT=C:\\test-locator.out", timeout=60)
                self.assertEqual(code, 0)
                self.assertEqual(output.read_bytes().decode("utf-16"), directory)


if __name__ == "__main__":
    unittest.main()
