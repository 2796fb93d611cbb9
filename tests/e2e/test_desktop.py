"""The panel on today's desktop: a reload when the database is saved, the summon key, and a
window kept on top."""

import unittest

import wineenv
from harness import DIALOG_CLASS, MAIN_TITLE, PAINT_TIMEOUT, VontaroTestCase

MAIN_CLASS = "VontaroMainWindow"
WS_EX_TOPMOST = 0x8
WS_MINIMIZE = 0x20000000
# The background of [WINDOWCOLOR],12, light red.
LIGHT_RED = (255, 0, 0)

SUMMON = "Ctrl+Alt+V"
WM_HOTKEY = 0x0312
# WM_HOTKEY's lParam for other combinations than SUMMON (MOD_CONTROL | MOD_ALT with 'V'), and junk.
NOT_SUMMON = (0, 0x560000, 0x570003, 0xDEADBEEF)
# Long enough for a save to settle and the panel to be laid out again.
RELOAD_TIMEOUT = PAINT_TIMEOUT


def database(settings, entries, x=40, y=50, pages=2):
    """Two rows, one column; pages pages."""
    return [
        f"[WINDOWPOSX],{x}", f"[WINDOWPOSY],{y}", "[BUTTONVERTICAL],2", "[BUTTONHORIZONTAL],1",
        f"[NUMBEROFPAGE],{pages}", "[BUTTONWIDTH],100", "[BUTTONHEIGHT],25", "[BUTTONPOSX],8",
        "[BUTTONPOSY],8",
    ] + list(settings) + list(entries)


RELOADING = ["[RELOAD],1"]
FIRST = database(RELOADING, ["[B]One", "[NP]Next", "[PP]Back", "[B]Four"])


def shown_captions(window):
    return [window.button(i)["text"] for i in window.button_indexes()
            if window.button(i)["visible"]]


def panel(run):
    """The main window of the run, whatever boxes titled as it is show beside it."""
    return run.wait_window(title=MAIN_TITLE, class_name=MAIN_CLASS)


class ReloadTest(VontaroTestCase):
    def wait_captions(self, run, captions):
        """The main window once it shows these captions; fails with what it shows instead."""
        found = wineenv.poll(lambda: shown_captions(panel(run)),
                             lambda value: value == captions, RELOAD_TIMEOUT, 0.1)
        self.assertEqual(found, captions, "the panel after the save")
        return panel(run)

    def assertOneInstance(self, run):
        windows = [window.describe() for window in run.windows()]
        self.assertEqual(windows, [f"{MAIN_CLASS} {MAIN_TITLE!r}"],
                         "one main window and nothing else")
        self.assertFalse(run.ended(), "the run goes on")

    def test_a_saved_database_changes_the_panel_in_place(self):
        directory = self.install(FIRST)
        with self.start(directory) as run:
            main = self.main_window(run)
            self.assertTrue(self.probe.click(main.hwnd, 1002))
            self.wait_captions(run, ["Back", "Four"])

            # Page 2 is still there: it stays, with the new captions and colour, the window
            # where it was and the focus on the page's first button.
            directory.write("Vontaro.cfg", database(
                RELOADING + ["[WINDOWCOLOR],12"],
                ["[B]Uno", "[NP]Next", "[B]Tres", "[PP]Back", "[Q]Quit"], pages=3))
            again = self.wait_captions(run, ["Tres", "Back"])
            self.assertEqual((again.hwnd, again.rect), (main.hwnd, main.rect))
            self.assertEqual(again.focused_button, 3)
            left, top = again.client[:2]
            self.assertColourAt([(left + 2, top + 2)], LIGHT_RED)
            self.assertOneInstance(run)

            # One page and a new place: page 1 there, taller for three rows.
            directory.write("Vontaro.cfg", [
                "[WINDOWPOSX],200", "[WINDOWPOSY],150", "[BUTTONVERTICAL],3",
                "[BUTTONHORIZONTAL],1", "[NUMBEROFPAGE],1", "[BUTTONWIDTH],100",
                "[BUTTONHEIGHT],25", "[BUTTONPOSX],8", "[BUTTONPOSY],8", "[RELOAD],1",
                "[D]Off", "[B]On", "[QR]Restart"])
            moved = self.wait_captions(run, ["Off", "On", "Restart"])
            self.assertEqual(moved.rect[:2], (200, 150))
            self.assertEqual(moved.size[1] - main.size[1], 25)
            self.assertFalse(moved.button(1)["enabled"])
            self.assertEqual(moved.focused_button, 2)
            self.assertOneInstance(run)

    def test_a_broken_save_leaves_the_panel_with_its_report(self):
        broken = [
            # The set-up cannot use the colour: the start-up would end with the error report.
            (database(RELOADING + ["[WINDOWCOLOR],99"], ["[B]Never", "[E]"]), MAIN_TITLE, "Vontaro.cfg, line 11: the value of [WINDOWCOLOR] must be a whole "
             "number from 0 to 15; 99 is not."),
            # No file: gone, which the locator file is not to blame for.
            (None, "Warning!", None),
        ]
        directory = self.install(FIRST)
        gone = (f'"{directory.dos_path}Vontaro.cfg" is gone!\r\n\r\nThe panel stays as it is, '
                "and follows the file again when it returns.")
        with self.start(directory) as run:
            main = self.main_window(run)
            for lines, title, text in broken:
                with self.subTest(title=title):
                    if lines is None:
                        (directory.path / "Vontaro.cfg").unlink()
                    else:
                        directory.write("Vontaro.cfg", lines)
                    box = run.wait_window(class_name=DIALOG_CLASS, timeout=RELOAD_TIMEOUT)
                    self.assertEqual((box.title, box.message), (title, text or gone))
                    self.assertEqual(shown_captions(panel(run)), ["One", "Next"])
                    self.probe.close(box.hwnd)
                    self.assertOneInstance(run)
                    self.assertEqual(panel(run).rect, main.rect)
            # The watch goes on: a good file comes in as ever.
            directory.write("Vontaro.cfg",
                            database(RELOADING, ["[B]Back again", "[E]"], pages=1))
            self.wait_captions(run, ["Back again"])

    def test_without_reload_a_save_changes_nothing(self):
        directory = self.install(database([], ["[B]One", "[E]"], pages=1))
        with self.start(directory) as run:
            self.main_window(run)
            directory.write("Vontaro.cfg", database([], ["[B]Changed", "[E]"], pages=1))
            # As long as a reload would take at most.
            unchanged = wineenv.poll(lambda: shown_captions(self.main_window(run)),
                                     lambda captions: captions != ["One"], 2, 0.2)
            self.assertEqual(unchanged, ["One"])


class SummonTest(VontaroTestCase):
    def cover(self, window):
        """Another program's window over the panel, in the foreground; returns its handle."""
        left, top, right, bottom = window.rect
        self.probe_in_background("cover", left - 20, top - 20, right + 20, bottom + 20)
        cover = self.probe.wait(5000, title="Cover")
        self.assertIsNotNone(cover, "the cover window shows")
        return cover

    def z_order(self, *windows):
        """The handles among windows in the order of the desktop, the topmost first."""
        handles = {window.hwnd for window in windows}
        return [window.hwnd for window in self.probe.windows() if window.hwnd in handles]

    def test_the_summon_key_brings_the_panel_forward(self):
        directory = self.install(database(
            [f"[HOTKEY],{SUMMON}", "[WINDOWCOLOR],12"], ["[D]Off", "[B]On", "[B]Three"], pages=2))
        with self.start(directory) as run:
            main = self.main_window(run)
            for minimised in (False, True):
                with self.subTest(minimised=minimised):
                    cover = self.cover(main)
                    if minimised:
                        self.probe.minimize(main.hwnd)
                    self.assertEqual(self.z_order(main, cover), [cover.hwnd, main.hwnd])
                    self.probe.type(cover.hwnd, SUMMON)

                    def state():
                        window = self.main_window(run)
                        return (window.data["foreground"], self.z_order(window, cover),
                                bool(window.data["style"] & WS_MINIMIZE), window.focused_button)

                    expected = (True, [main.hwnd, cover.hwnd], False, 2)
                    self.assertEqual(wineenv.poll(state, lambda found: found == expected,
                                                  PAINT_TIMEOUT, 0.2), expected)
                    self.assertEqual(self.main_window(run).rect, main.rect)
                    left, top = main.client[:2]
                    self.assertColourAt([(left + 2, top + 2)], LIGHT_RED)

    def test_a_hotkey_message_from_another_program_is_no_press(self):
        directory = self.install(database([f"[HOTKEY],{SUMMON}"], ["[B]One", "[B]Two"], pages=1))
        with self.start(directory) as run:
            main = self.main_window(run)
            self.assertTrue(main.data["foreground"], "the panel starts in front")
            holders = self.probe.message_windows("VontaroHotKey")
            self.assertEqual(len(holders), 1, "the summon key's window")

            # A press while the panel is in front sends it back, minimised.
            def minimised():
                return bool(self.main_window(run).data["style"] & WS_MINIMIZE)

            # One at a time: two presses would send the panel back and bring it forward again.
            for lparam in NOT_SUMMON:
                with self.subTest(lparam=hex(lparam)):
                    self.assertTrue(self.probe.deliver("post", holders[0], WM_HOTKEY, 1, lparam))
                    self.assertFalse(wineenv.poll(minimised, bool, 1.0, 0.1),
                                     "a WM_HOTKEY from another program sent the panel back")
            self.probe.type(main.hwnd, SUMMON)
            self.assertTrue(wineenv.poll(minimised, bool, PAINT_TIMEOUT, 0.1),
                            "the summon key itself sends the panel back")

    def test_a_taken_summon_key_is_warned_about(self):
        self.probe_in_background("hold", SUMMON)
        directory = self.install(database([f"[HOTKEY],{SUMMON}"], ["[B]One", "[E]"], pages=1))
        with self.start(directory) as run:
            box = self.message_box(run)
            self.assertWarning(box, f"{SUMMON} is taken by another program!\r\n\r\n"
                               "Vontaro runs on without its [HOTKEY].")
            self.probe.close(box.hwnd)
            self.assertEqual(shown_captions(self.main_window(run)), ["One"])

    def test_on_top_keeps_the_panel_above_ordinary_windows(self):
        # Wine's virtual desktop keeps the order of its windows, but draws a window that shows
        # later on top of a topmost one: the order is what is checked here, not the picture.
        for on_top in (False, True):
            with self.subTest(on_top=on_top):
                settings = ["[ONTOP],1"] if on_top else []
                directory = self.install(database(settings, ["[B]One", "[E]"], pages=1),
                                         label=str(on_top))
                with self.start(directory) as run:
                    main = self.main_window(run)
                    self.assertEqual(bool(main.data["exstyle"] & WS_EX_TOPMOST), on_top)
                    cover = self.cover(main)
                    self.assertEqual(self.z_order(main, cover),
                                     [main.hwnd, cover.hwnd] if on_top
                                     else [cover.hwnd, main.hwnd])

if __name__ == "__main__":
    unittest.main()
