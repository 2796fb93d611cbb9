"""Every character of the files kept: captions, command lines and a program directory with
characters beyond the legacy code page, from UTF-8 and UTF-16 files, and a legacy 8-bit file
whose accented letters stay what they were. The recorder logs the command line and the current
directory that Windows hands a Unicode program."""

import json
import shutil
import sys
import unittest
from pathlib import Path

import wineenv
from harness import VontaroTestCase

START_TIMEOUT = 30
PRESS_TIMEOUT_MS = 15000
TOOLS = "\u5de5\u5177"  # two CJK characters, in no legacy code page of Western Windows


def head():
    return ["[WINDOWPOSX],40", "[WINDOWPOSY],50", "[BUTTONVERTICAL],1", "[BUTTONHORIZONTAL],1",
            "[NUMBEROFPAGE],1", "[BUTTONWIDTH],160", "[BUTTONHEIGHT],25", "[BUTTONPOSX],8",
            "[BUTTONPOSY],8"]


def text_file(lines, encoding, mark=b""):
    return mark + "".join(line + "\r\n" for line in lines).encode(encoding)


class CharactersTest(VontaroTestCase):
    def recorder_in(self, folder):
        folder.mkdir(parents=True)
        shutil.copy(self.environment.windows_build / "recorder.exe", folder / "recorder.exe")
        return folder / "recorder.log"

    def press_and_record(self, directory, log):
        """Presses button 1 and returns the caption it showed and what the recorder logged."""
        with self.start(directory) as run:
            window = self.main_window(run)
            caption = window.button(1)["text"]
            self.assertTrue(self.probe.click(window.hwnd, 1001, PRESS_TIMEOUT_MS),
                            "the press returned")
            found = wineenv.poll(log.exists, bool, START_TIMEOUT, 0.2)
            self.assertTrue(found, f"the recorder wrote no {log} within {START_TIMEOUT} s")
            self.assertFalse(run.ended())
        entries = [json.loads(line) for line in log.read_text().splitlines()]
        self.assertEqual(len(entries), 1, "one start")
        return caption, entries[0]

    def test_characters_beyond_the_code_page_reach_the_program(self):
        # The program directory, the caption, the started program's directory and an argument
        # hold CJK characters; the locator is UTF-8, the database UTF-16 as Notepad saves it.
        directory = self.program_directory(TOOLS)
        log = self.recorder_in(directory.path / TOOLS)
        program = f"{directory.dos_path}{TOOLS}\\recorder.exe"
        command = f"{program} {directory.dos_path}start\\{TOOLS}.txt"
        (directory.path / "Vontaro.cfg").write_bytes(
            text_file(head() + [f"[B]Open {TOOLS},{command}"], "utf-16-le", b"\xff\xfe"))
        self.locator.write_bytes(text_file(["[Path]", directory.dos_path], "utf-8"))
        caption, entry = self.press_and_record(directory, log)
        self.assertEqual(caption, f"Open {TOOLS}")
        self.assertEqual(entry["command_line"], command)
        self.assertEqual(entry["cwd"].lower(), f"{directory.dos_path}{TOOLS}".lower())

    def test_legacy_file_keeps_its_characters(self):
        # Code page 1252, the legacy code page of this Wine: the bytes of "é" and "Ä" alone.
        directory = self.program_directory("legacy")
        log = self.recorder_in(directory.path / "r\u00e9corder")
        command = f"{directory.dos_path}r\u00e9corder\\recorder.exe \u00c4rger.txt"
        directory.write("Vontaro.cfg", head() + ["[B]Caf\u00e9 cr\u00e8me," + command])
        self.install_locator(["[Path]", directory.dos_path])
        self.assertIn(b"Caf\xe9", (directory.path / "Vontaro.cfg").read_bytes())
        caption, entry = self.press_and_record(directory, log)
        self.assertEqual(caption, "Caf\u00e9 cr\u00e8me")
        self.assertEqual(entry["command_line"], command)
        self.assertEqual(entry["cwd"].lower(), f"{directory.dos_path}r\u00e9corder".lower())


# A face of 20 CJK characters: 60 bytes in UTF-8, 20 UTF-16 units, well within what GDI holds.
LONG_FACE = "".join(chr(0x5B57 + i) for i in range(20))
# A CJK font that Debian packages; the test gives a copy of it the long face name.
CJK_FONT = Path("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf")


class LongFaceTest(VontaroTestCase):
    def install_long_face(self):
        """A copy of the CJK font named LONG_FACE in the prefix's Fonts folder, where Wine finds
        it when a program starts."""
        try:
            from fontTools.ttLib import TTFont
        except ImportError:
            # Debian's package, for a Python of another installation than Debian's.
            sys.path.append("/usr/lib/python3/dist-packages")
            try:
                from fontTools.ttLib import TTFont
            except ImportError:
                self.fail("python3-fonttools is missing: run scripts/install-deps.sh")
        target = self.environment.drive_c / "windows" / "Fonts" / "vontaro-long-face.ttf"
        if target.exists():
            return
        font = TTFont(CJK_FONT)
        names = font["name"]
        names.names = [record for record in names.names
                       if record.nameID not in (1, 4, 16, 17) or record.platformID == 3]
        for name_id in (1, 4):
            for language in (0x409, 0x804):
                names.setName(LONG_FACE, name_id, 3, 1, language)
        names.names = [record for record in names.names if record.nameID not in (16, 17)]
        font.save(target)

    def test_a_long_cjk_face_reaches_gdi_whole(self):
        self.install_long_face()
        directory = self.install(None)
        (directory.path / "Vontaro.cfg").write_bytes(text_file(
            head() + [f"[FONT],{LONG_FACE}", f"[B]{TOOLS}"], "utf-8", b"\xef\xbb\xbf"))
        with self.start(directory) as run:
            window = self.main_window(run)
            code, measures = self.probe.run("measure", window.hwnd, timeout=30)
            self.assertEqual(code, 0, measures)
            button = next(m for m in measures if m["id"] == 1001)
            self.assertEqual((button["asked_face"], button["realised_face"]),
                             (LONG_FACE, LONG_FACE))


if __name__ == "__main__":
    unittest.main()
