"""The setup program's wizard under Wine, page by page as a user goes through it: the licence,
the question about a running Vontaro, the question about another copy's locator file, and the
finish page with its two boxes. Each case saves screenshots of what it met into
build/package/screenshots."""

import os
import signal
import subprocess
import time

import wineenv
from install_case import (MAIN_CLASS, SETUP_TIMEOUT, WINDOW_TIMEOUT, InstallTestCase,
                          locator_bytes, sample_database)
from package_files import SETUP, VERSION

WIZARD_TITLE = f"Vontaro {VERSION} Setup"
NEXT, IDYES = 1, 6
# The finish page's boxes, as Modern UI numbers them.
START_BOX, GUIDE_BOX = 1203, 1204
PAGE_TIMEOUT = 30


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

    def enabled_buttons(self, frame):
        return [child["id"] for child in frame.data["children"] if child["class"] == "Button"
                and child["visible"] and child["enabled"] and child["id"] in (1, 2, 3)]

    def next(self, wizard):
        # The button does not return before the next page is built; its handler may wait.
        self.probe.click(wizard.hwnd, NEXT, timeout_ms=200)

    def through_to_install(self, *arguments):
        """Starts the wizard and goes on from the welcome, licence, directory and components
        pages, as they come; returns setup's process and the wizard."""
        process = self.start_wizard(*arguments)
        wizard = self.wizard()
        for _ in range(4):
            self.next(wizard)
            time.sleep(0.5)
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
        self.next(wizard)  # the welcome page
        # The licence: the page's text box (a rich edit control) holds LICENSE.
        licence = wineenv.poll(lambda: self.page(wizard, 1000),
                               lambda page: "MIT License" in (page.control(1000) or {}).get(
                                   "text", ""), PAGE_TIMEOUT, 0.3)
        self.assertIn("Copyright (c) 2026 The Vontaro project", licence.control(1000)["text"])
        time.sleep(0.5)
        self.screenshot("setup-licence.png")
        self.next(wizard)  # I Agree
        directory_page = self.page(wizard, 1019)
        self.assertEqual(directory_page.control(1019)["text"].rstrip("\\"), directory,
                         "the installation's own directory is offered")
        self.next(wizard)  # the directory
        self.next(wizard)  # the components: Install

        question = self.message_box_saying("Vontaro is running from")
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


class DirectoryPageTest(WizardTestCase):
    def test_the_directory_page_refuses_a_directory_with_a_message_and_stays(self):
        # NSIS itself greys Next for a drive's root or a drive that is not there, without a
        # word; a network drive it takes.
        process = self.start_wizard("/D=N:\\Vontaro")
        wizard = self.wizard()
        self.next(wizard)  # the welcome page
        self.page(wizard, 1000)
        self.next(wizard)  # I Agree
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
