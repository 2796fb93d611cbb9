"""Hostile databases: bytes that are no text, files and items far too large, limits passed,
and files that today's editors save (UTF-8, with and without a byte-order mark, and UTF-16). Each ends in
the window or the message decided for it, without a crash, and leaves the program directory
as it was."""

import hashlib
import random
import unittest
from dataclasses import dataclass

from harness import MAIN_TITLE, VontaroTestCase, crlf_text

BOM = b"\xef\xbb\xbf"
SETTINGS = crlf_text([
    "[BUTTONVERTICAL],2", "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],1",
    "[BUTTONWIDTH],100", "[BUTTONHEIGHT],25", "[BUTTONPOSX],8", "[BUTTONPOSY],8",
])
MEGABYTE = "x" * (1 << 20)
# The Win32 platform reads no file larger than this.
LARGEST_FILE = 16 << 20
# What Wine writes when a program crashes, with or without its crash dialog.
CRASH_SIGNS = ("Unhandled exception", "Unhandled page fault", "Backtrace:", "Program Error")


@dataclass
class Case:
    label: str
    database: bytes
    # The captions of the buttons made, when the main window shows.
    captions: list = None
    # A pattern of the error report's text, when the start-up ends with it.
    report: str = None
    locator_prefix: bytes = b""
    locator_utf16: bool = False


CASES = [
    # No item ends the settings block: no settings, no entries, a window without buttons.
    Case("nul-bytes", b"\0" * 4096, captions=[]),
    Case("binary-noise", random.Random(20240501).randbytes(1 << 16), captions=[]),
    Case("unterminated-quote",
         SETTINGS + crlf_text(["[B]One", '"[B]Open,C:\\X.EXE', "[B]Two"]),
         captions=["One", "Open,C:\\X.EXE\r\n[B]Two\r\n"]),
    Case("megabyte-item", SETTINGS + crlf_text(["[B]" + MEGABYTE]), captions=[MEGABYTE, ""]),
    Case("items-10001", b"," * 10000 + b"[B]x", report=r"holds more than 10000 items"),
    Case("entries-1001", SETTINGS + crlf_text([f"[B]{e}" for e in range(1, 1002)]),
         report=r"holds more than 1000 button entries"),
    Case("a-billion-rows",
         crlf_text(["[BUTTONVERTICAL],1000000000", "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],1",
                    "[B]A"]),
         report=r"Vontaro\.cfg, line 1: the value of \[BUTTONVERTICAL\] .* reaches past entry 1000"),
    # A value that is no number: the report names the file, the line, the keyword and the text.
    Case("colour-that-is-a-word", SETTINGS + crlf_text(["[WINDOWCOLOR],grey", "[B]A"]),
         report=r'^Vontaro\.cfg, line 8: the value of \[WINDOWCOLOR\] must be a whole number '
                r'from 0 to 15; "grey" is not a number\.$'),
    Case("file-of-50-mb", b";" + b"x" * (50 << 20), report=r"is larger than 16 MiB"),
    Case("just-too-large", b";" + b"x" * LARGEST_FILE, report=r"is larger than 16 MiB"),
    # Both files with the UTF-8 byte-order mark, which is no part of their first items.
    Case("byte-order-marks", BOM + SETTINGS + crlf_text(["[B]One", "[B]Two"]),
         captions=["One", "Two"], locator_prefix=BOM),
    # UTF-8 without a mark, as Notepad saves it: the captions as written.
    Case("utf8-accents", SETTINGS + "[B]Caf\u00e9 cr\u00e8me\r\n[B]\u00c4rger \u20ac\r\n".encode(),
         captions=["Caf\u00e9 cr\u00e8me", "\u00c4rger \u20ac"]),
    # Notepad's "Unicode": UTF-16 little-endian with its mark, both files.
    Case("utf16", b"\xff\xfe" + (SETTINGS.decode() + "[B]Caf\u00e9\r\n[B]Two\r\n").encode("utf-16-le"),
         captions=["Caf\u00e9", "Two"], locator_utf16=True),
]


def snapshot(path):
    """Every file under path with the digest of its bytes."""
    return {str(file.relative_to(path)): hashlib.sha256(file.read_bytes()).hexdigest()
            for file in sorted(path.rglob("*")) if file.is_file()}


class HostileDatabaseTest(VontaroTestCase):
    def test_each_hostile_database_has_its_outcome(self):
        for case in CASES:
            with self.subTest(case.label):
                self.check(case)

    def check(self, case):
        directory = self.program_directory(case.label)
        (directory.path / "Vontaro.cfg").write_bytes(case.database)
        locator = crlf_text(["[Path]", directory.dos_path])
        if case.locator_utf16:
            locator = b"\xff\xfe" + locator.decode("cp1252").encode("utf-16-le")
        self.locator.write_bytes(case.locator_prefix + locator)
        before = snapshot(directory.path)
        log = self.logs / (directory.path.name + ".log")
        log.unlink(missing_ok=True)
        with self.start(directory) as run:
            window = run.wait_window()
            if case.report is None:
                self.assertFalse(window.is_message_box, f"{window.describe()} instead of the "
                                 "main window")
                self.assertEqual(window.title, MAIN_TITLE)
                captions = [window.button(i)["text"] for i in window.button_indexes()]
                self.assertEqual(captions, case.captions, "the captions of the buttons made")
                self.probe.close(window.hwnd)
                self.assertEqual(run.wait_exit(), 0, "closing the window ends the run")
            else:
                self.assertTrue(window.is_message_box, f"{window.describe()} instead of the "
                                "error report")
                self.assertEqual(window.title, MAIN_TITLE, window.describe())
                self.assertRegex(window.message, case.report)
                self.assertNoMainWindow(run)
                self.assertEqual(self.close_and_expect_end(run, window), 1,
                                 "the error report ends the run with exit code 1")
        crashes = [w.describe() for w in self.probe.windows()
                   if "winedbg" in w.data["exe"].lower() or w.title == "Program Error"]
        self.assertEqual(crashes, [], "a crash dialog of Wine")
        text = log.read_text(errors="replace") if log.exists() else ""
        self.assertFalse([sign for sign in CRASH_SIGNS if sign in text], f"a crash in {log}")
        self.assertEqual(snapshot(directory.path), before, "the program directory changed")
        # The large files would stay in the prefix until the next run otherwise.
        (directory.path / "Vontaro.cfg").unlink()


if __name__ == "__main__":
    unittest.main()
