"""vontaro-check.exe of the Windows build, run under Wine on a database in the prefix: the real
drives of the prefix tell which programs and directories of the command lines are missing."""

import json
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import SCREEN_WIDTH, Environment, VontaroTestCase, crlf_text

CHECK_TIMEOUT = 120

DATABASE = crlf_text([
    "[BUTTONVERTICAL],3", "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],1",
    "[BUTTONWIDTH],100", "[BUTTONHEIGHT],25", "[BUTTONPOSX],8", "[BUTTONPOSY],8",
    "[B]&Notepad,C:\\windows\\notepad.exe",
    "[B]&Gone,C:\\windows\\gone.exe /x",
    "[B]Nowhe&re,C:\\nowhere\\x.exe",
])


class CheckUnderWineTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.environment = Environment.load()
        cls.exe = cls.environment.windows_build / "vontaro-check.exe"
        if not cls.exe.is_file():
            raise AssertionError(f"missing {cls.exe}; build it with the windows preset")
        cls.directory = cls.environment.drive_c / "e2e" / "check"
        shutil.rmtree(cls.directory, ignore_errors=True)
        cls.directory.mkdir(parents=True)
        (cls.directory / "Vontaro.cfg").write_bytes(DATABASE)

    def check(self, *args):
        """Runs the checker; returns its exit status and its output. The output goes to a file:
        Wine's desktop process may inherit a pipe and hold it open."""
        with tempfile.TemporaryFile() as out:
            status = subprocess.run(
                ["wine", str(self.exe), *args], cwd=self.directory, env=self.environment.env,
                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL,
                timeout=CHECK_TIMEOUT).returncode
            out.seek(0)
            return status, out.read().decode("utf-8")

    def test_missing_program_and_directory_on_the_prefix_drives(self):
        status, output = self.check("--json", "C:\\e2e\\check\\Vontaro.cfg")
        self.assertEqual(status, 1, output)
        findings = [(f["line"], f["column"], f["severity"], f["code"])
                    for f in json.loads(output)["findings"]]
        self.assertEqual(findings, [
            (9, 10, "warning", "program-not-found"),
            (10, 13, "error", "no-such-directory"),
        ])

    def test_text_report_of_the_current_directory(self):
        status, output = self.check()
        self.assertEqual(status, 1, output)
        lines = output.replace("\r\n", "\n").splitlines()
        self.assertEqual(lines[0], "Vontaro.cfg:9:10: warning: the program C:\\windows\\gone.exe "
                         "does not exist: a press makes C:\\windows\\ current and starts nothing")
        self.assertEqual(lines[-1], "1 error, 1 warning")

    def test_the_file_own_characters_in_utf8_and_ansi(self):
        # UTF-8 as Notepad saves it, and the same in the machine's ANSI code page: the findings
        # show the character of the file, in a document as in a console.
        head = crlf_text(["[BUTTONVERTICAL],1", "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],1"])
        for name, encoding in (("utf8.cfg", "utf-8"), ("ansi.cfg", "cp1252")):
            (self.directory / name).write_bytes(head + "[WINDOWCOLOR],\u00e9\r\n".encode(encoding))
            status, output = self.check("--json", f"C:\\e2e\\check\\{name}")
            self.assertEqual(status, 1, output)
            finding = next(f for f in json.loads(output)["findings"] if f["code"] == "not-a-number")
            self.assertEqual((finding["line"], finding["column"], finding["stops_startup"]),
                             (4, 15, True), name)
            self.assertIn('"\u00e9" is not a number', finding["message"], name)


class CheckerAgreesWithTheWindowTest(VontaroTestCase):
    """A database with characters that look like the syntax's own, in the real window and in
    vontaro-check.exe: the entries that the checker says are lost are missing from the window."""

    def checker_report(self, directory):
        """vontaro-check.exe's JSON report on the directory's Vontaro.cfg."""
        with tempfile.TemporaryFile() as out:
            subprocess.run(["wine", str(self.environment.windows_build / "vontaro-check.exe"),
                            "--json", directory.dos_path + "Vontaro.cfg"],
                           env=self.environment.env, stdin=subprocess.DEVNULL, stdout=out,
                           stderr=subprocess.DEVNULL, timeout=CHECK_TIMEOUT)
            out.seek(0)
            return json.loads(out.read().decode("utf-8"))

    def test_lost_entries_are_those_the_window_lacks(self):
        notepad = "C:\\windows\\notepad.exe"
        directory = self.install(None)
        (directory.path / "Vontaro.cfg").write_bytes("".join(line + "\r\n" for line in [
            "[BUTTONVERTICAL],4", "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],1",
            "[BUTTONWIDTH],160", "[BUTTONHEIGHT],25", "[BUTTONPOSX],8", "[BUTTONPOSY],8",
            f"[B]One,{notepad}",
            f"\ufeff[B]Two,{notepad}",
            f"\u201c[B]Three, daily\u201d,{notepad}",
            f"[B]Registry & Backup,{notepad}",
            f"\u00a0[B]Five,{notepad}",
        ]).encode("utf-8"))
        with self.start(directory) as run:
            window = self.main_window(run)
            captions = [window.button(i)["text"] for i in (1, 2, 3)]
        self.assertEqual(captions, ["One", "Registry & Backup", ""])
        report = self.checker_report(directory)
        self.assertEqual([(f["line"], f["column"], f["code"]) for f in report["findings"]], [
            (9, 1, "byte-order-mark"),
            (10, 1, "typographic-quote"),
            (11, 1, "access-key-blank"),
            (12, 1, "no-break-space"),
        ])

    def test_a_position_at_the_screen_edge_is_moved_where_the_checker_says(self):
        # At the screen's right edge the window shows no part of its title bar: the window warns
        # and opens at the left edge, and vontaro-check.exe, on the same monitors, says so.
        left, top = SCREEN_WIDTH, 100
        directory = self.install([
            f"[WINDOWPOSX],{left}", f"[WINDOWPOSY],{top}", "[BUTTONVERTICAL],1",
            "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],1", "[BUTTONWIDTH],120", "[BUTTONHEIGHT],26",
            "[BUTTONPOSX],8", "[BUTTONPOSY],8", "[Q]&Quit"])
        with self.start(directory) as run:
            box = self.message_box(run)
            self.assertWarning(box, "Your Windows is beyond the current screen Size!\r\n\r\n"
                               "Setting a Default Coordinate of 0.")
            self.probe.close(box.hwnd)
            opened = self.main_window(run).rect[:2]
        self.assertEqual(opened, (0, top))
        report = self.checker_report(directory)
        findings = [f for f in report["findings"] if "off-screen" in f["code"]]
        self.assertEqual([(f["line"], f["column"], f["code"]) for f in findings],
                         [(1, 14, "off-screen")], findings)
        self.assertIn("opens the window at %d,%d:" % opened, findings[0]["message"])


if __name__ == "__main__":
    unittest.main()
