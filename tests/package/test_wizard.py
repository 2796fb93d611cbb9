"""The setup program's wizard under Wine, page by page as a user goes through it: the licence,
the choice of users and of who changes the database, the question about a running Vontaro, the
question about another copy's locator file, a file that cannot be written, and the finish page
with its two boxes. Each case saves screenshots of what it met into build/package/screenshots;
one goes through every page at 96 and at 144 DPI."""

import os
import shutil
import signal
import subprocess
import time

import wineenv
from install_case import (MAIN_CLASS, SETUP_TIMEOUT, USER_LOCATOR, USER_PROGRAMS,
                          WINDOW_TIMEOUT, WRITE_FAILED, InstallTestCase, locator_bytes,
                          sample_database)
from package_files import SETUP, VERSION, WINDOWS_BUILD

WIZARD_TITLE = f"Vontaro {VERSION} Setup"
NEXT, CANCEL, IDABORT, IDIGNORE, IDYES, IDNO = 1, 2, 3, 5, 6, 7
# The finish page's text and boxes, as Modern UI numbers them.
FINISH_TEXT, START_BOX, GUIDE_BOX = 1202, 1203, 1204
PAGE_TIMEOUT = 30
# The pages from the welcome to the components, each by a text that it shows.
PAGES_TO_INSTALL = ["Welcome to", "MIT License", "Install for &me only",
                    "A&dministrators only (recommended)", "Destination Folder",
                    "Choose whether Vontaro gets a shortcut on the desktop too."]
DPI_KEYS = (r"HKEY_CURRENT_USER\Control Panel\Desktop",
            r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software"
            r"\Fonts")


class WizardTestCase(InstallTestCase):
    def start_wizard(self, *arguments):
        process = subprocess.Popen(["wine", str(SETUP), *arguments], env=self.wine.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(lambda: process.poll() is None and os.killpg(process.pid, signal.SIGKILL))
        return process

    def wizard(self):
        window = self.probe.wait(WINDOW_TIMEOUT * 1000, title=WIZARD_TITLE, class_name="#32770")
        self.assertIsNotNone(window, "the wizard did not show")
        return window

    def page(self, wizard, control_id):
        """The wizard's page once it holds the control: the dialog inside the frame."""
        def find():
            frame = self.probe.window(wizard.hwnd)
            for child in frame.data["children"] if frame else []:
                if child["class"] == "#32770":
                    page = self.probe.window(child["hwnd"])
                    if page and page.control(control_id):
                        return page
            return None
        page = wineenv.poll(find, lambda found: found is not None, PAGE_TIMEOUT, 0.3)
        self.assertIsNotNone(page, f"no page of the wizard holds control {control_id}")
        return page

    def page_showing(self, wizard, text, timeout=PAGE_TIMEOUT):
        """The wizard's page once one of its controls shows text (or starts with it)."""
        def find():
            frame = self.probe.window(wizard.hwnd)
            for child in frame.data["children"] if frame else []:
                if child["class"] == "#32770" and child["visible"]:
                    page = self.probe.window(child["hwnd"])
                    if page and any((control["text"] or "").startswith(text)
                                    for control in page.data["children"]):
                        return page
            return None
        page = wineenv.poll(find, lambda found: found is not None, timeout, 0.3)
        self.assertIsNotNone(page, f"no page of the wizard shows {text!r}")
        return page

    def assertFinishTextFits(self, finish):
        """The finish page's text, wrapped as its control shows it, fits in the control, and
        the control ends above the Start Vontaro box."""
        code, measures = self.probe.run("measure", finish.hwnd, timeout=30)
        self.assertEqual(code, 0, f"measuring the finish page: {measures}")
        (measure,) = [measure for measure in measures if measure["id"] == FINISH_TEXT]
        left, top, right, bottom = finish.control(FINISH_TEXT)["rect"]
        self.assertLessEqual(measure["wrapped_height"], bottom - top, "the text is cut")
        self.assertLessEqual(bottom, finish.control(START_BOX)["rect"][1],
                             "the text reaches under the Start Vontaro box")

    def enabled_buttons(self, frame):
        return [child["id"] for child in frame.data["children"] if child["class"] == "Button"
                and child["visible"] and child["enabled"] and child["id"] in (1, 2, 3)]

    def next(self, wizard):
        # The button does not return before the next page is built; its handler may wait.
        self.probe.click(wizard.hwnd, NEXT, timeout_ms=200)

    def through_to_install(self, *arguments):
        """Starts the wizard and goes on from the welcome, licence, users, editors, directory
        and components pages, each once it shows; returns setup's process and the wizard."""
        process = self.start_wizard(*arguments)
        wizard = self.wizard()
        for text in PAGES_TO_INSTALL:
            self.page_showing(wizard, text)
            self.next(wizard)
        return process, wizard

    def wait_for_end(self, process):
        code = process.wait(timeout=SETUP_TIMEOUT)
        self.assertEqual(code, 0, "setup ended with a failure")


class WizardTest(WizardTestCase):
    def test_licence_running_copy_question_and_finish_page_of_an_upgrade(self):
        directory = self.fresh_directory("C:\\Vontaro Wizard")
        exe = directory + "\\Vontaro.exe"
        self.install(directory)
        self.addCleanup(self.close_all, exe)
        self.launch(exe)
        running = self.main_window_of(exe)

        process = self.start_wizard()
        wizard = self.wizard()
        self.page_showing(wizard, f"Vontaro {VERSION} is installed in {directory}, for all users "
                          "of this computer; this installs it again.")
        self.next(wizard)  # the welcome page
        # The licence: the page's text box (a rich edit control) holds LICENSE.
        licence = wineenv.poll(lambda: self.page(wizard, 1000),
                               lambda page: "MIT License" in (page.control(1000) or {}).get(
                                   "text", ""), PAGE_TIMEOUT, 0.3)
        self.assertIn("Copyright (c) 2026 The Vontaro project", licence.control(1000)["text"])
        time.sleep(0.5)
        self.assertEqual(self.probe.window(wizard.hwnd).control(NEXT)["text"], "&Next >",
                         "nothing to agree to")
        self.screenshot("setup-licence.png")
        self.next(wizard)  # Next
        self.page_showing(wizard, "Install for &me only")
        self.next(wizard)  # for all users
        self.page_showing(wizard, "A&dministrators only (recommended)")
        self.next(wizard)  # administrators only
        directory_page = self.page(wizard, 1019)
        self.assertEqual(directory_page.control(1019)["text"].rstrip("\\"), directory,
                         "the installation's own directory is offered")
        self.next(wizard)  # the directory
        self.next(wizard)  # the components: Install

        question = self.message_box_saying("Vontaro is running from", timeout=SETUP_TIMEOUT)
        self.assertIsNotNone(question, "setup did not ask about the running Vontaro")
        self.assertEqual(question.message, f"Vontaro is running from {directory}.\r\n\r\nSetup "
                         "closes it to go on, as its Exit command would, and starts it again "
                         "when it is done.")
        self.assertEqual(question.message_buttons, ["OK", "Cancel"])
        self.screenshot("setup-running-vontaro.png")
        self.probe.close(question.hwnd)  # OK
        self.assertEnds(running.data["pid"], exe)

        finish = self.page(wizard, START_BOX)
        boxes = {finish.control(START_BOX)["text"], finish.control(GUIDE_BOX)["text"]}
        self.assertEqual(boxes, {"Start Vontaro", "Open the user's guide"})
        time.sleep(0.5)
        self.screenshot("setup-finish.png")
        self.next(wizard)  # Finish, with Start Vontaro chosen
        self.wait_for_end(process)
        again = self.main_window_of(exe)
        self.assertNotEqual(again.data["pid"], running.data["pid"])
        self.assertInstalledFiles(directory, sample_database())

    def test_the_running_copy_question_answered_cancel_changes_nothing(self):
        directory = self.fresh_directory("C:\\Vontaro Kept")
        exe = directory + "\\Vontaro.exe"
        self.install(directory)
        program = self.wine.unix_path(exe)
        program.write_bytes(program.read_bytes() + b"an older build")
        marked = program.read_bytes()
        self.addCleanup(self.close_all, exe)
        self.launch(exe)
        running = self.main_window_of(exe)

        process, wizard = self.through_to_install()
        question = self.message_box_saying("Vontaro is running from")
        self.assertIsNotNone(question, "setup did not ask about the running Vontaro")
        self.probe.click(question.hwnd, 2)  # Cancel
        # The details say why; the wizard can only be closed now, by its one enabled button.
        frame = wineenv.poll(lambda: self.probe.window(wizard.hwnd),
                             lambda found: found is None or self.enabled_buttons(found) == [2],
                             PAGE_TIMEOUT, 0.3)
        self.assertEqual(self.enabled_buttons(frame), [2], "only Cancel")
        self.probe.click(wizard.hwnd, 2, timeout_ms=200)
        self.assertEqual(process.wait(timeout=SETUP_TIMEOUT), 3)
        self.assertEqual(program.read_bytes(), marked, "nothing was changed")
        self.assertEqual(self.windows_of(exe, MAIN_CLASS)[0].data["pid"], running.data["pid"])


class UninstallerWizardTest(WizardTestCase):
    def test_the_uninstaller_asks_to_close_a_running_vontaro_and_promises_no_restart(self):
        directory = self.fresh_directory("C:\\VontaroRemoved")
        exe = directory + "\\Vontaro.exe"
        self.install(directory)
        self.addCleanup(self.close_all, exe)
        self.launch(exe)
        running = self.main_window_of(exe)
        # Run where it is, so that it can be waited for; Wine would quote a blank in _?=.
        process = subprocess.Popen(["wine", directory + "\\Uninstall.exe", f"_?={directory}"],
                                   env=self.wine.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        self.addCleanup(lambda: process.poll() is None and os.killpg(process.pid, signal.SIGKILL))
        # Modern UI's empty subcaption leaves a blank at the end of the title.
        shown = wineenv.poll(lambda: [window for window in self.probe.windows()
                                      if window.visible and window.class_name == "#32770"
                                      and window.title.strip() == f"Vontaro {VERSION} Uninstall"],
                             bool, WINDOW_TIMEOUT, 0.3)
        self.assertTrue(shown, "the uninstaller did not show")
        wizard = shown[0]
        self.next(wizard)  # Uninstall
        question = self.message_box_saying("Vontaro is running from", timeout=SETUP_TIMEOUT)
        self.assertIsNotNone(question, "the uninstaller did not ask about the running Vontaro")
        self.assertEqual(question.message, f"Vontaro is running from {directory}.\r\n\r\nThe "
                         "uninstaller closes it to go on, as its Exit command would.")
        self.probe.click(question.hwnd, CANCEL)
        frame = wineenv.poll(lambda: self.probe.window(wizard.hwnd),
                             lambda found: found is None or self.enabled_buttons(found) == [CANCEL],
                             PAGE_TIMEOUT, 0.3)
        self.assertEqual(self.enabled_buttons(frame), [CANCEL], "only Cancel")
        self.probe.click(wizard.hwnd, CANCEL, timeout_ms=200)
        self.assertEqual(process.wait(timeout=SETUP_TIMEOUT), 3)
        self.assertEqual(self.windows_of(exe, MAIN_CLASS)[0].data["pid"], running.data["pid"])
        self.close_all(exe)
        self.uninstall(directory)


class DirectoryPageTest(WizardTestCase):
    def test_the_directory_page_refuses_a_directory_with_a_message_and_stays(self):
        # NSIS itself greys Next for a drive's root or a drive that is not there, without a
        # word; a network drive it takes.
        process = self.start_wizard("/D=N:\\Vontaro")
        wizard = self.wizard()
        for text in PAGES_TO_INSTALL[:4]:
            self.page_showing(wizard, text)
            self.next(wizard)
        self.page(wizard, 1019)
        self.next(wizard)
        refusal = self.message_box_saying("is not a drive")
        self.assertIsNotNone(refusal, "no word on the directory that cannot be used")
        self.assertEqual(refusal.message, "N:\\ is not a drive of this computer: Vontaro needs "
                         "a directory on a local drive.")
        self.probe.close(refusal.hwnd)
        self.assertIsNotNone(self.page(wizard, 1019), "the directory page stays")
        self.assertNothingInstalled()
        self.probe.click(wizard.hwnd, 2, timeout_ms=200)  # Cancel
        confirm = self.message_box_saying("Are you sure")
        if confirm is not None:
            self.probe.click(confirm.hwnd, IDYES)
        self.assertEqual(process.wait(timeout=SETUP_TIMEOUT), 1, "cancelled by the user")


class AnotherCopyWizardTest(WizardTestCase):
    def test_setup_asks_before_taking_a_portable_copys_locator_and_the_uninstall_restores_it(self):
        portable = self.unpack_portable("C:\\Vontaro Portable")
        # Wine quotes an argument that holds a blank, and /D= must not be quoted.
        directory = self.fresh_directory("C:\\VontaroAsked")
        process, wizard = self.through_to_install(f"/D={directory}")
        question = self.message_box_saying("names another copy of Vontaro")
        self.assertIsNotNone(question, "setup did not ask about the other copy")
        self.assertIn("C:\\Vontaro Portable\\", question.message)
        self.assertEqual(question.message_buttons, ["&Yes", "&No"])
        self.screenshot("setup-another-copy.png")
        self.assertEqual(self.locator.read_bytes(), portable, "nothing changed before the answer")
        self.probe.click(question.hwnd, IDYES)

        finish = self.page(wizard, START_BOX)
        self.probe.click(finish.hwnd, START_BOX)  # no start this time
        self.next(wizard)
        self.wait_for_end(process)
        self.assertEqual(self.locator.read_bytes(), locator_bytes(directory + "\\"))
        self.assertEqual(self.wine.unix_path(directory + "\\Vontaro.ini.replaced").read_bytes(),
                         portable)
        self.assertEqual(self.windows_of(directory + "\\Vontaro.exe"), [], "not started")

        self.uninstall(directory)
        self.assertEqual(self.locator.read_bytes(), portable, "put back for the portable copy")


class WriteErrorWizardTest(WizardTestCase):
    def test_ignore_or_abort_on_a_file_that_cannot_be_written_ends_without_installed(self):
        for answer in (IDIGNORE, IDABORT):
            with self.subTest(answer=answer):
                directory = self.fresh_directory("C:\\Vontaro Unwritable")
                # Setup cannot open a directory for writing as the guide.
                blocker = self.wine.unix_path(directory + "\\Vontaro.html")
                blocker.mkdir(parents=True)
                process, wizard = self.through_to_install(f"/D={directory}")
                error = self.message_box_saying("Error opening file for writing",
                                                timeout=SETUP_TIMEOUT)
                self.assertIsNotNone(error, "setup did not report the file")
                self.probe.click(error.hwnd, answer)
                frame = wineenv.poll(lambda: self.probe.window(wizard.hwnd),
                                     lambda found: found is None
                                     or self.enabled_buttons(found) == [CANCEL],
                                     PAGE_TIMEOUT, 0.3)
                self.assertEqual(self.enabled_buttons(frame), [CANCEL], "only Cancel")
                pages = [child for child in frame.data["children"]
                         if child["class"] == "#32770" and child["visible"]]
                self.assertFalse(any(self.probe.window(page["hwnd"]).control(START_BOX)
                                     for page in pages), "no finish page")
                self.probe.click(wizard.hwnd, CANCEL, timeout_ms=200)
                self.assertEqual(process.wait(timeout=SETUP_TIMEOUT), WRITE_FAILED)
                self.assertNothingInstalled()
                self.assertEqual(self.files_in(directory), ["Vontaro.html"],
                                 "what setup wrote went again")
                blocker.rmdir()


class OtherCopyAnsweredNoTest(WizardTestCase):
    def test_no_to_the_other_copy_leaves_its_locator_and_the_finish_page_says_so(self):
        portable = self.unpack_portable("C:\\Vontaro Portable")
        directory = self.fresh_directory("C:\\VontaroDeclined")
        process, wizard = self.through_to_install(f"/D={directory}")
        question = self.message_box_saying("names another copy of Vontaro", timeout=SETUP_TIMEOUT)
        self.assertIsNotNone(question, "setup did not ask about the other copy")
        self.probe.click(question.hwnd, IDNO)

        finish = self.page(wizard, START_BOX)
        text = finish.control(FINISH_TEXT)["text"]
        self.assertTrue(text.startswith(f"Vontaro is installed in {directory}, but Vontaro.ini "
                                        "still names the copy in C:\\Vontaro Portable\\"), text)
        self.assertNotIn(f"Vontaro is installed in {directory}.", text)
        self.assertFinishTextFits(finish)
        self.screenshot("setup-finish-other-copy-kept.png")
        self.probe.click(finish.hwnd, START_BOX)  # no start
        self.next(wizard)
        self.wait_for_end(process)
        self.assertEqual(self.locator.read_bytes(), portable, "the other copy's, as chosen")
        self.uninstall(directory)
        self.assertEqual(self.locator.read_bytes(), portable)


class PagesTest(WizardTestCase):
    """Every page of a first installation, at 96 and at 144 DPI, as screenshots, and the sample
    that the finish page starts: the finish page's last sentence stands above its boxes."""

    def use_dpi(self, dpi):
        text = "REGEDIT4\n\n" + "".join(f"[{key}]\n\"LogPixels\"=dword:{dpi:08x}\n\n"
                                        for key in DPI_KEYS)
        (self.environment.drive_c / "dpi.reg").write_bytes(
            text.replace("\n", "\r\n").encode())
        self.wine.run("regedit", "/S", "C:\\dpi.reg", timeout=60)
        # Wine reads the DPI when its session starts.
        wineenv.stop_wineserver(self.wine.env)
        # Its output must not hold the test's own open: the server stays.
        subprocess.run(["wineserver", "-p"], env=self.wine.env, check=True, timeout=60,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        wineenv.start_keeper(WINDOWS_BUILD / "probe.exe", self.wine.env, os.devnull)

    def test_every_page_at_96_and_144_dpi(self):
        names = ["welcome", "licence", "users", "editors", "directory", "components"]
        self.addCleanup(self.use_dpi, 96)
        for dpi in (96, 144):
            with self.subTest(dpi=dpi):
                if dpi != 96:
                    self.use_dpi(dpi)
                directory = self.fresh_directory("C:\\Vontaro Pages")
                process = self.start_wizard(f"/D={directory}")
                wizard = self.wizard()
                for name, text in zip(names, PAGES_TO_INSTALL):
                    self.page_showing(wizard, text)
                    time.sleep(0.5)
                    self.screenshot(f"setup-{name}-{dpi}dpi.png")
                    self.next(wizard)
                finish = self.page(wizard, START_BOX)
                time.sleep(0.5)
                self.screenshot(f"setup-finish-{dpi}dpi.png")
                self.assertTrue(finish.control(FINISH_TEXT)["text"].endswith(
                    "Help opens the user's guide."))
                self.assertFinishTextFits(finish)
                # Finish, with Start Vontaro chosen: the sample, with its icons, at this DPI.
                exe = directory + "\\Vontaro.exe"
                self.addCleanup(self.close_all, exe)
                self.next(wizard)
                self.wait_for_end(process)
                self.assertShowsSamplePage1(exe)
                time.sleep(1)
                self.screenshot(f"vontaro-sample-{dpi}dpi.png")
                self.close_all(exe)
                self.uninstall(directory)


class ForMeOnlyWizardTest(WizardTestCase):
    def test_for_me_only_skips_the_editors_page_and_says_that_the_windows_directory_wins(self):
        # A copy for all users that the Windows directory's locator file names.
        machine = self.unpack_portable("C:\\Vontaro Everyone")
        directory = USER_PROGRAMS + "\\Vontaro"
        shutil.rmtree(self.wine.unix_path(USER_PROGRAMS), ignore_errors=True)
        process = self.start_wizard()
        wizard = self.wizard()
        for text in PAGES_TO_INSTALL[:2]:
            self.page_showing(wizard, text)
            self.next(wizard)
        users = self.page_showing(wizard, "Install for &me only")
        (mine,) = [control["id"] for control in users.data["children"]
                   if control["text"] == "Install for &me only"]
        self.probe.click(users.hwnd, mine)
        self.screenshot("setup-users-for-me-only.png")
        self.next(wizard)
        # No page about who changes the database: it is the user's own.
        page = self.page(wizard, 1019)
        self.assertEqual(page.control(1019)["text"], directory)
        self.next(wizard)
        components = self.page_showing(wizard, "Choose whether Vontaro gets a shortcut")
        plan = [control["text"] for control in components.data["children"]
                if (control["text"] or "").startswith("Choose whether")][0]
        self.assertIn("Vontaro.ini in the Windows directory names C:\\Vontaro Everyone\\, and "
                      "Vontaro reads that file first", plan)
        self.screenshot("setup-components-overridden.png")
        self.next(wizard)

        finish = self.page(wizard, START_BOX)
        text = finish.control(FINISH_TEXT)["text"]
        self.assertIn(f"Vontaro is installed in {directory}.", text)
        self.assertIn("Vontaro.ini in the Windows directory names C:\\Vontaro Everyone\\ and "
                      "wins over yours", text)
        self.assertFinishTextFits(finish)
        self.screenshot("setup-finish-overridden.png")
        self.probe.click(finish.hwnd, START_BOX)
        self.next(wizard)
        self.wait_for_end(process)
        self.assertEqual(self.locator.read_bytes(), machine, "the Windows directory's, as it was")
        self.assertEqual(self.wine.unix_path(USER_LOCATOR).read_bytes(),
                         locator_bytes(directory + "\\"))
        self.uninstall(directory)
        self.assertFalse(self.wine.unix_path(USER_LOCATOR).exists())
        self.assertEqual(self.locator.read_bytes(), machine)
