"""The database file: where it is found and the failures it can cause at start-up."""

import unittest

from harness import VontaroTestCase

SETTINGS = [
    "[BUTTONVERTICAL],2",
    "[BUTTONHORIZONTAL],1",
    "[NUMBEROFPAGE],1",
    "[BUTTONWIDTH],100",
    "[BUTTONHEIGHT],25",
    "[BUTTONPOSX],8",
    "[BUTTONPOSY],8",
]


class DatabaseFileTest(VontaroTestCase):
    def test_missing_database_warns_and_ends(self):
        directory = self.install(None)
        self.assertStartUpEndsWithWarning(self.start(directory), "Missing Vontaro.cfg !\r\n\r\nVerify the Vontaro.ini !")

    def test_database_named_on_command_line(self):
        directory = self.install(SETTINGS + ["[B]Hammer", "[B]Saw"], database_name="TOOLS.CFG")
        run = self.start(directory, "TOOLS.CFG")
        window = self.main_window(run)
        self.assertEqual([window.button(i)["text"] for i in (1, 2)], ["Hammer", "Saw"])

    def test_colour_index_out_of_range_is_reported_and_ends(self):
        directory = self.install(SETTINGS + ["[WINDOWCOLOR],16", "[B]One"])
        run = self.start(directory)
        box = self.message_box(run)
        self.assertEqual(box.title, "Vontaro", box.describe())
        self.assertRegex(box.message, r"(?i)colou?r", "the report names the colour")
        self.assertRegex(box.message, r"\b16\b", "the report names the invalid index")
        self.assertNoMainWindow(run)
        self.assertNotEqual(self.close_and_expect_end(run, box), 0,
                            "the run ends with a failure exit code")


if __name__ == "__main__":
    unittest.main()
