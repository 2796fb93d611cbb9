"""The panel: window geometry and colour, and the buttons of page 1."""

import unittest

from harness import VontaroTestCase


def database(rows, columns, pages=2, entries=(), x=40, y=50, colour=None):
    settings = [
        f"[WINDOWPOSX],{x}",
        f"[WINDOWPOSY],{y}",
        f"[BUTTONVERTICAL],{rows}",
        f"[BUTTONHORIZONTAL],{columns}",
        f"[NUMBEROFPAGE],{pages}",
        "[BUTTONWIDTH],100",
        "[BUTTONHEIGHT],25",
        "[BUTTONPOSX],8",
        "[BUTTONPOSY],8",
    ]
    if colour is not None:
        settings.append(f"[WINDOWCOLOR],{colour}")
    return settings + list(entries)


CAPTIONS = ["Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel",
            "India", "Juliett", "Kilo", "Lima"]

# Rows, columns, outer window size in pixels, client positions of the buttons of page 1.
# At 15 twips per pixel the 3 x 2 window is 3440 x 2015 twips and the 1 x 4 one 6680 x 1265.
GRIDS = {
    "3 rows, 2 columns": (3, 2, (229, 134),
                          [(8, 8), (8, 33), (8, 58), (116, 8), (116, 33), (116, 58)]),
    "1 row, 4 columns": (1, 4, (445, 84), [(8, 8), (116, 8), (224, 8), (332, 8)]),
}

PALETTE = {None: (0, 0, 0), 4: (128, 0, 0), 7: (192, 192, 192), 9: (0, 0, 255),
           14: (255, 255, 0)}

BEYOND_SCREEN = "Your Windows is beyond the current screen Size!\r\n\r\n" \
                "Setting a Default Coordinate of 0."


# Window style bits (winuser.h).
WS_THICKFRAME, WS_MAXIMIZEBOX, WS_MINIMIZEBOX = 0x00040000, 0x00010000, 0x00020000
WS_CAPTION, WS_SYSMENU = 0x00C00000, 0x00080000
WS_EX_TOOLWINDOW, WS_EX_APPWINDOW = 0x00000080, 0x00040000


def shown_indexes(window):
    """The elements of the button array that show; elements never shown need no window."""
    return [i for i in window.button_indexes() if window.button(i)["visible"]]


def button_state(button):
    left, top, right, bottom = button["rect"]
    return {"at": (left, top), "size": (right - left, bottom - top),
            "visible": button["visible"], "enabled": button["enabled"],
            "caption": button["text"]}


class PanelTest(VontaroTestCase):
    def test_grid_geometry_of_both_pages(self):
        # The last place of page 1 turns the page; page 2, made when it first shows, takes the
        # same places.
        for label, (rows, columns, size, cells) in GRIDS.items():
            with self.subTest(label):
                per_page = rows * columns
                captions = CAPTIONS[:per_page - 1] + ["Next"] + CAPTIONS[per_page:2 * per_page]
                entries = [f"[B]{caption}" for caption in captions]
                entries[per_page - 1] = "[NP]Next"
                directory = self.install(database(rows, columns, entries=entries),
                                         label=f"{rows}x{columns}")

                def assertPage(window, page):
                    indexes = list(range((page - 1) * per_page + 1, page * per_page + 1))
                    self.assertEqual(shown_indexes(window), indexes,
                                     f"only the buttons of page {page} show")
                    self.assertEqual(
                        {i: button_state(window.button(i)) for i in indexes},
                        {i: {"at": cell, "size": (100, 25), "visible": True, "enabled": True,
                             "caption": captions[i - 1]} for i, cell in zip(indexes, cells)},
                        f"page {page}")

                with self.start(directory) as run:
                    window = self.main_window(run)
                    self.assertEqual(window.rect[:2], (40, 50), "window position")
                    self.assertEqual(window.size, size, "outer window size")
                    assertPage(window, 1)
                    self.assertTrue(self.probe.click(window.hwnd, 1000 + per_page, 15000),
                                    "the page turn returns")
                    assertPage(self.main_window(run), 2)

    def test_buttons_keep_index_order_whatever_page_shows_first(self):
        # Page 3 shows before page 2: the window list, which is also the tab order, still
        # holds the template and the buttons in index order.
        entries = ["[P3]Three", "[PP]Back", "[P2]Two"]
        directory = self.install(database(1, 1, pages=3, entries=entries))
        with self.start(directory) as run:
            window = self.main_window(run)
            for index in (1, 3):
                self.assertTrue(self.probe.click(window.hwnd, 1000 + index, 15000))
            window = self.main_window(run)
        self.assertEqual(shown_indexes(window), [2], "page 2 shows")
        self.assertEqual([child["id"] - 1000 for child in window.data["children"]],
                         [0, 1, 2, 3], "the buttons from the top of the z-order down")

    def test_captions_of_any_length_come_whole(self):
        # Around the lengths where a window name made with the button is lost under Wine.
        lengths = [32766, 32767, 65535, 65536, 70000]
        entries = [f"[B]{'y' * length}" for length in lengths]
        directory = self.install(database(len(lengths), 1, pages=1, entries=entries))
        with self.start(directory) as run:
            window = self.main_window(run)
        self.assertEqual([len(window.button(i)["text"]) for i in range(1, len(lengths) + 1)],
                         lengths)

    def test_tags_decide_visibility_and_enabled_state(self):
        entries = ["[B]One", "[E]Two", "[B]Three", "[D]Four", "[b]Five"]
        directory = self.install(database(3, 2, pages=1, entries=entries))
        window = self.main_window(self.start(directory))
        # The empty place shows no button: it has no window, or a hidden one.
        shown = {i: button_state(window.button(i)) for i in shown_indexes(window)}
        for state in shown.values():
            del state["size"]
        self.assertEqual(shown, {
            1: {"at": (8, 8), "visible": True, "enabled": True, "caption": "One"},
            3: {"at": (8, 58), "visible": True, "enabled": True, "caption": "Three"},
            4: {"at": (116, 8), "visible": True, "enabled": False, "caption": "Four"},
            5: {"at": (116, 33), "visible": True, "enabled": True, "caption": "Five"},
            6: {"at": (116, 58), "visible": True, "enabled": True, "caption": ""},
        })

    def test_fixed_main_window_out_of_the_task_bar_with_a_hidden_template(self):
        directory = self.install(database(1, 1, pages=1, entries=["[B]One"]))
        with self.start(directory) as run:
            window = self.main_window(run)
            owner = window.data["owner"]
            owners = [w for w in self.probe.windows() if w.hwnd == owner]
        style, exstyle = window.data["style"], window.data["exstyle"]
        self.assertEqual(window.title, "Vontaro")
        self.assertEqual(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
                         WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, "caption and minimise box")
        self.assertEqual(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0,
                         "no sizing border, no maximise box")
        self.assertEqual(exstyle & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW), 0,
                         "a normal caption, no task bar button of its own")
        # An owned top-level window stays out of the task bar; its owner is never shown.
        self.assertEqual([w.visible for w in owners], [False], "one hidden owner window")
        template = window.button(0)
        self.assertEqual((template["visible"], template["text"]), (False, "Button 0"))

    def test_background_colour_from_palette(self):
        for index, rgb in PALETTE.items():
            with self.subTest(colour=index):
                directory = self.install(database(1, 1, pages=1, entries=["[B]One"],
                                                  colour=index), label=f"colour{index}")
                with self.start(directory) as run:
                    left, top, right, bottom = self.main_window(run).client
                    # Corners of the client area, inside the margins that no button covers.
                    self.assertColourAt([(left + 3, top + 3), (right - 4, bottom - 4)], rgb)

    def test_position_beyond_screen_warns_and_uses_zero(self):
        cases = [((2000, 30), (0, 30)), ((50, 900), (50, 0))]
        for (x, y), position in cases:
            with self.subTest(x=x, y=y):
                directory = self.install(database(1, 1, pages=1, entries=["[B]One"], x=x, y=y),
                                         label=f"{x}x{y}")
                with self.start(directory) as run:
                    box = self.message_box(run)
                    self.assertWarning(box, BEYOND_SCREEN)
                    self.assertNoMainWindow(run)
                    self.probe.close(box.hwnd)
                    self.assertEqual(self.main_window(run).rect[:2], position)


if __name__ == "__main__":
    unittest.main()
