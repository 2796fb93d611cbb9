"""The two files of the package: the portable zip's contents and the setup program's kind."""

import struct
import unittest
import zipfile

from package_files import PORTABLE_ZIP, SAMPLE, SETUP, VERSION, WINDOWS_BUILD, programs

SAMPLE_LOCATOR = b"[Path]\r\nC:\\Vontaro\\\r\n"
IMAGE_FILE_MACHINE_I386 = 0x14C
PE32_MAGIC = 0x10B
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2


class PortableZipTest(unittest.TestCase):
    def setUp(self):
        self.zip = zipfile.ZipFile(PORTABLE_ZIP)
        self.addCleanup(self.zip.close)

    def test_holds_the_programs_the_sample_database_and_locator_and_the_readme(self):
        self.assertEqual(sorted(self.zip.namelist()),
                         sorted(programs() + ["Vontaro.cfg", "Vontaro.ini", "README.txt"]),
                         "all files at the top, so that they unpack into one directory")
        for name in programs():
            self.assertEqual(self.zip.read(name), (WINDOWS_BUILD / name).read_bytes(),
                             f"{name} is the one of the Windows build")
        self.assertEqual(self.zip.read("Vontaro.cfg"), SAMPLE.read_bytes())
        self.assertEqual(self.zip.read("Vontaro.ini"), SAMPLE_LOCATOR)

    def test_readme_has_crlf_line_ends_and_says_where_the_locator_goes(self):
        readme = self.zip.read("README.txt")
        self.assertTrue(readme.endswith(b"\r\n"), "the last line ends with CR LF")
        self.assertEqual(readme.count(b"\n"), readme.count(b"\r\n"), "a line ends with bare LF")
        self.assertEqual(readme.count(b"\r"), readme.count(b"\r\n"), "a line ends with bare CR")
        text = readme.decode("ascii")
        for needed in (f"Vontaro {VERSION}", "Windows directory", "[Path]\r\n       C:\\Vontaro\\",
                       "final backslash"):
            self.assertIn(needed, text)
        self.assertEqual("vontaro-check.exe" in text, "vontaro-check.exe" in programs(),
                         "the README lists the checker exactly when the zip holds it")


class SetupProgramTest(unittest.TestCase):
    def test_is_a_32_bit_windows_gui_program(self):
        image = SETUP.read_bytes()
        self.assertEqual(image[:2], b"MZ")
        (pe_offset,) = struct.unpack_from("<I", image, 0x3C)
        self.assertEqual(image[pe_offset:pe_offset + 4], b"PE\0\0")
        (machine,) = struct.unpack_from("<H", image, pe_offset + 4)
        # The optional header follows the 20-byte file header; the subsystem is at 68 in it.
        (magic,) = struct.unpack_from("<H", image, pe_offset + 24)
        (subsystem,) = struct.unpack_from("<H", image, pe_offset + 24 + 68)
        self.assertEqual((machine, magic, subsystem),
                         (IMAGE_FILE_MACHINE_I386, PE32_MAGIC, IMAGE_SUBSYSTEM_WINDOWS_GUI))


if __name__ == "__main__":
    unittest.main()
