"""The native vontaro-check as a user runs it: the sample database, the options, the exit
status, the JSON report and the pictures, which are parsed, not compared byte by byte."""

import json
import os
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

CHECK = Path(os.environ["VONTARO_CHECK"])
SAMPLE = Path(os.environ["VONTARO_SOURCE"]) / "examples" / "Vontaro.cfg"
SVG = "{http://www.w3.org/2000/svg}"

# Three rows and two columns of 100 x 25 pixel buttons 8 pixels apart, two pages.
GRID = ("[BUTTONVERTICAL],3\r\n[BUTTONHORIZONTAL],2\r\n[NUMBEROFPAGE],2\r\n[BUTTONWIDTH],100\r\n"
        "[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n[BUTTONPOSY],8\r\n[WINDOWCOLOR],8\r\n"
        "[B]&One,C:\\X.EXE\r\n[E]\r\n[D]Th&ree\r\n[B]Four && more,C:\\X.EXE\r\n[NP]&Next\r\n[Q]&Quit\r\n"
        "[PP]&Back\r\n")


def run(*args, cwd=None):
    result = subprocess.run([str(CHECK), *args], capture_output=True, text=True, cwd=cwd,
                            timeout=60)
    return result.returncode, result.stdout, result.stderr


class CheckerProgramTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.dir = Path(self.temp.name)

    def tearDown(self):
        self.temp.cleanup()

    def database(self, content, name="Vontaro.cfg"):
        path = self.dir / name
        path.write_bytes(content.encode("latin-1"))
        return path

    def test_sample_database_is_clean(self):
        self.assertEqual(run(str(SAMPLE)), (0, "0 errors, 0 warnings\n", ""))

    def test_default_file_is_vontaro_cfg_of_the_current_directory(self):
        self.database(GRID + "[B]A,NOTEPAD.EXE\r\n")
        status, out, _ = run(cwd=self.dir)
        self.assertEqual(status, 1)
        self.assertTrue(out.startswith("Vontaro.cfg:"), out)

    def test_exit_status_and_usage(self):
        warned = str(self.database(GRID + "[X]Odd\r\n", "warned.cfg"))
        cases = [
            (["--help"], 0, "usage: vontaro-check"),
            (["--version"], 0, "vontaro-check 1."),
            ([warned], 0, "0 errors, 1 warning"),
            (["--strict", warned], 1, "0 errors, 1 warning"),
            ([str(self.dir / "missing.cfg")], 2, ""),
            ([str(self.dir)], 2, ""),
            (["--screen", "wide", warned], 2, ""),
            (["--drive", "C", warned], 2, ""),
            (["--unknown", warned], 2, ""),
            ([warned, warned], 2, ""),
        ]
        for args, status, text in cases:
            with self.subTest(args=args):
                got, out, err = run(*args)
                self.assertEqual(got, status, out + err)
                self.assertIn(text, out)
                if status == 2:
                    self.assertTrue(err.startswith("vontaro-check: "), err)

    def test_json_report(self):
        path = self.database(GRID.replace("[WINDOWCOLOR],8", "[WINDOWCOLOR],grey"))
        status, out, _ = run("--json", str(path))
        self.assertEqual(status, 1)
        report = json.loads(out)
        self.assertEqual(report["summary"], {"errors": 1, "warnings": 0, "notes": 0})
        self.assertEqual(report["findings"], [{
            "file": str(path), "line": 8, "column": 15, "severity": "error",
            "code": "not-a-number",
            "message": 'the value of [WINDOWCOLOR] must be a whole number from 0 to 15; '
                       '"grey" is not a number.',
            "stops_startup": True}])

    def test_the_file_own_characters_in_every_report(self):
        path = self.dir / "Vontaro.cfg"
        path.write_bytes(GRID.replace("[WINDOWCOLOR],8", "[WINDOWCOLOR],\u00e9")
                         .replace("&One", "Caf\u00e9").encode("utf-8"))
        status, out, _ = run(str(path))
        self.assertEqual(status, 1)
        self.assertIn('"\u00e9" is not a number. [Vontaro stops its start-up here', out)
        status, out, _ = run("--json", "--svg", str(self.dir / "svg"), str(path))
        self.assertIn('"\u00e9" is not a number.', json.loads(out)["findings"][0]["message"])
        svg = (self.dir / "svg" / "page-1.svg").read_text(encoding="utf-8")
        self.assertIn(">Caf\u00e9<", svg)

    def test_drive_mapping_finds_missing_programs(self):
        tools = self.dir / "c" / "Tools"
        tools.mkdir(parents=True)
        (tools / "Edit.exe").write_bytes(b"")
        path = self.database(GRID.replace("C:\\X.EXE", "C:\\TOOLS\\EDIT.EXE")
                             + "[B]Gone,C:\\TOOLS\\GONE.EXE\r\n")
        status, out, _ = run("--drive", f"C={self.dir / 'c'}", str(path))
        self.assertEqual(status, 0, out)
        self.assertEqual(out.splitlines(), [
            f"{path}:16:9: warning: the program C:\\TOOLS\\GONE.EXE does not exist: a press "
            "makes C:\\TOOLS\\ current and starts nothing",
            "0 errors, 1 warning"])

    def test_pictures_place_the_buttons_as_the_panel_does(self):
        path = self.database(GRID)
        pictures = self.dir / "svg"
        self.assertEqual(run("--svg", str(pictures), str(path))[0], 0)
        self.assertEqual(sorted(p.name for p in pictures.iterdir()), ["page-1.svg", "page-2.svg"])
        root = ElementTree.parse(pictures / "page-1.svg").getroot()
        # The window: 2 x 100 + 3 x 8 pixels plus 80 twips wide, 3 x 25 + 2 x 8 plus 650 high.
        self.assertAlmostEqual(float(root.get("width")), 224 + 80 / 15, places=2)
        self.assertAlmostEqual(float(root.get("height")), 91 + 650 / 15, places=2)
        texts = "".join(root.itertext())
        self.assertIn("Vontaro", texts)
        self.assertIn("Main", texts)
        background = root.find(f".//{SVG}rect[@class='background']")
        self.assertEqual(background.get("fill"), "#808080")
        buttons = {}
        for group in root.iter(f"{SVG}g"):
            if group.get("class") == "button":
                rect = group.find(f"{SVG}rect")
                text = group.findall(f"{SVG}text")[-1]
                key = text.find(f"{SVG}tspan")
                buttons[int(group.get("data-index"))] = (
                    tuple(float(rect.get(a)) for a in ("x", "y", "width", "height")),
                    "".join(text.itertext()), None if key is None else key.text,
                    group.get("data-enabled"), text.get("fill"))
        self.assertEqual(buttons, {
            1: ((8, 8, 100, 25), "One", "O", "true", "#000000"),
            # Button 2 is hidden: its place stays empty.
            3: ((8, 58, 100, 25), "Three", "r", "false", "#a0a0a0"),
            4: ((116, 8, 100, 25), "Four & more", None, "true", "#000000"),
            5: ((116, 33, 100, 25), "Next", "N", "true", "#000000"),
            6: ((116, 58, 100, 25), "Quit", "Q", "true", "#000000"),
        })

    def page_one(self, content):
        path = self.database(content)
        pictures = self.dir / "svg"
        run("--svg", str(pictures), str(path))
        return ElementTree.parse(pictures / "page-1.svg").getroot()

    def test_pictures_show_what_the_window_shows(self):
        # Buttons of no width are not drawn at all.
        root = self.page_one(GRID.replace("[BUTTONWIDTH],100", "[BUTTONWIDTH],0"))
        self.assertEqual([g for g in root.iter(f"{SVG}g") if g.get("class") == "button"], [])
        # A caption longer than its button is cut at the button's edge, as the button cuts it.
        root = self.page_one(GRID.replace("[B]&One", "[B]&One with a caption far too long"))
        clips = {c.get("id"): c.find(f"{SVG}rect") for c in root.iter(f"{SVG}clipPath")}
        group = next(g for g in root.iter(f"{SVG}g") if g.get("data-index") == "1")
        caption = group.findall(f"{SVG}text")[-1]
        clip = clips[caption.get("clip-path")[len("url(#"):-1]]
        box = tuple(float(clip.get(a)) for a in ("x", "y", "width", "height"))
        self.assertEqual(box, (10, 10, 96, 21))
        # And the window's inner area clips the buttons that reach past it.
        inner = next(g for g in root.iter(f"{SVG}g") if g.get("class") == "inner")
        area = clips[inner.get("clip-path")[len("url(#"):-1]]
        self.assertAlmostEqual(float(area.get("width")), 224, places=2)
        self.assertAlmostEqual(float(area.get("height")), 91, places=2)

    def test_pictures_with_icons_keep_an_icon_place_left_of_the_caption(self):
        path = self.database(GRID.replace("[WINDOWCOLOR],8", "[WINDOWCOLOR],8\r\n[BUTTONICONS],1"))
        pictures = self.dir / "svg"
        self.assertEqual(run("--svg", str(pictures), str(path))[0], 0)
        root = ElementTree.parse(pictures / "page-1.svg").getroot()
        places = {}
        for group in root.iter(f"{SVG}g"):
            if group.get("class") != "button":
                continue
            button = group.find(f"{SVG}rect")
            left, top, width, height = (float(button.get(a)) for a in ("x", "y", "width", "height"))
            place = group.find(f"{SVG}rect[@class='icon-place']")
            caption_x = float(group.findall(f"{SVG}text")[-1].get("x"))
            if place is not None:
                x, y, side = (float(place.get(a)) for a in ("x", "y", "width"))
                self.assertTrue(left < x and x + side < caption_x and top < y
                                and y + side < top + height, group.get("data-index"))
                # The caption moves right by half the icon and its gap.
                self.assertEqual(caption_x, left + width / 2 + 10)
            places[int(group.get("data-index"))] = None if place is None else side
        # [B] and [D] have a 16-pixel icon in their 25-pixel buttons; [NP] and [Q] none.
        self.assertEqual(places, {1: 16, 3: 16, 4: 16, 5: None, 6: None})


if __name__ == "__main__":
    unittest.main()
