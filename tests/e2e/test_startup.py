"""Start-up: the locator file C:\\windows\\Vontaro.ini and the program directory it names."""

import unittest

from harness import MAIN_TITLE, VontaroTestCase

INVALID_PATH = "Error Invalid Path!\r\n\r\nVerify the Vontaro.ini !"

DATABASE = [
    "[BUTTONVERTICAL],1",
    "[BUTTONHORIZONTAL],1",
    "[NUMBEROFPAGE],1",
    "[BUTTONWIDTH],100",
    "[BUTTONHEIGHT],25",
    "[BUTTONPOSX],8",
    "[BUTTONPOSY],8",
    "[B]Only",
]


class LocatorTest(VontaroTestCase):
    def test_missing_locator_file_warns_and_ends(self):
        directory = self.program_directory()
        directory.write("Vontaro.cfg", DATABASE)
        self.install_locator(None)
        self.assertStartUpEndsWithWarning(self.start(directory), "Missing Vontaro.ini in C:\\windows")

    def test_unusable_locator_file_warns_invalid_path_and_ends(self):
        cases = {
            "lower-case marker": lambda directory: ["[path]", directory.dos_path],
            "directory that does not exist": lambda directory: [
                "[Path]", directory.dos_path + "Missing\\"],
        }
        for label, locator in cases.items():
            with self.subTest(label):
                directory = self.program_directory(label.split()[0])
                directory.write("Vontaro.cfg", DATABASE)
                self.install_locator(locator(directory))
                with self.start(directory) as run:
                    self.assertStartUpEndsWithWarning(run, INVALID_PATH)

    def test_good_locator_file_shows_main_window(self):
        directory = self.install(DATABASE)
        run = self.start(directory)
        window = self.main_window(run)
        self.assertEqual(window.title, MAIN_TITLE)
        self.assertTrue(window.visible)
        self.assertEqual(window.button(1)["text"], "Only")


if __name__ == "__main__":
    unittest.main()
