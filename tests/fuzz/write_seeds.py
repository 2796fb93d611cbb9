"""Writes the seed inputs of the fuzz targets into a directory.

    write_seeds.py SOURCE_DIR SEED_DIR

The seeds are the sample database, every text of the unit tests that looks like an item file
(the C++ string literals, adjacent ones joined, that hold a bracket or a separator), and a few
files that reach the far corners: UTF-8 with and without a byte-order mark, a page past the
button table, the limits of the item store and of the button table, pages to move between.
"""

import hashlib
import sys
from pathlib import Path

ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "0": "\0", "\\": "\\", '"': '"', "'": "'"}


def string_literals(source):
    """The string literals of a C++ source, adjacent literals joined into one."""
    literals, i, current, joining = [], 0, None, False
    while i < len(source):
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = len(source) if i < 0 else i
            continue
        if source.startswith("/*", i):
            i = source.find("*/", i + 2) + 2
            continue
        if c == "'":
            i += 1
            while i < len(source) and source[i] != "'":
                i += 2 if source[i] == "\\" else 1
            i += 1
        elif c == '"':
            text, i = [], i + 1
            while i < len(source) and source[i] != '"':
                if source[i] == "\\":
                    if source[i + 1] == "x":
                        digits = source[i + 2:i + 4]
                        text.append(chr(int(digits, 16)))
                        i += 4
                        continue
                    text.append(ESCAPES.get(source[i + 1], source[i + 1]))
                    i += 2
                else:
                    text.append(source[i])
                    i += 1
            i += 1
            current = ("" if current is None or not joining else current) + "".join(text)
            joining = True
            continue
        elif c.isspace():
            i += 1
            continue
        else:
            i += 1
        if current is not None:
            literals.append(current)
        current, joining = None, False
    if current is not None:
        literals.append(current)
    return literals


def looks_like_item_file(text):
    return len(text) > 2 and ("[" in text or "," in text or "\n" in text)


def crafted():
    settings = ("[WINDOWPOSX],40\r\n[WINDOWPOSY],40\r\n[BUTTONVERTICAL],2\r\n"
                "[BUTTONHORIZONTAL],2\r\n[NUMBEROFPAGE],3\r\n[BUTTONWIDTH],100\r\n"
                "[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n[BUTTONPOSY],8\r\n")
    pages = ("[B]One,C:\\X.EXE\r\n[D]Two\r\n[NP]Next\r\n[P3]Three\r\n"
             "[PP]Back\r\n[E]\r\n[P1]First\r\n[NP]Next\r\n"
             "[P2]Two\r\n[Q]Quit\r\n[QR]Reload\r\n[P0]Zero\r\n")
    return {
        "pages": settings + pages,
        "utf8": settings + "[B]Caf\u00e9 cr\u00e8me \u20ac,C:\\X.EXE\r\n",
        "utf8-bom": "\ufeff" + settings + "[B]\u00c4rger\r\n",
        "fraction": settings.replace("2\r\n[BUTTONHORIZONTAL],2", "1.5\r\n[BUTTONHORIZONTAL],1")
        + pages,
        "past-the-table": "[BUTTONVERTICAL],600\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],2\r\n"
        "[NP]Next\r\n" + "[B]x\r\n" * 3,
        "huge-grid": "[BUTTONVERTICAL],1000000000\r\n[BUTTONHORIZONTAL],1\r\n"
        "[NUMBEROFPAGE],1\r\n[B]A\r\n",
        "entries-1001": "[BUTTONVERTICAL],1\r\n[NUMBEROFPAGE],1\r\n" + "[B]x\r\n" * 1001,
        "items-10001": "," * 10000 + "[B]x",
        "beyond-screen": "[WINDOWPOSX],5000\r\n[WINDOWPOSY],5000\r\n" + settings + pages,
        "unterminated": settings + "\"[B]Open,C:\\X.EXE\r\n[B]Two\r\n",
    }


def main():
    source, seeds = Path(sys.argv[1]), Path(sys.argv[2])
    seeds.mkdir(parents=True, exist_ok=True)
    for old in seeds.iterdir():
        old.unlink()
    texts = {"sample": (source / "examples" / "Vontaro.cfg").read_bytes()}
    for cpp in sorted((source / "tests" / "unit").glob("*.cpp")):
        for literal in string_literals(cpp.read_text(encoding="utf-8")):
            if looks_like_item_file(literal):
                digest = hashlib.sha1(literal.encode("latin-1", "replace")).hexdigest()[:12]
                texts[f"{cpp.stem}-{digest}"] = literal.encode("latin-1", "replace")
    for name, text in crafted().items():
        texts[name] = text.encode("utf-8")
    for name, data in texts.items():
        (seeds / name).write_bytes(data)
    print(f"{len(texts)} seeds in {seeds}")


if __name__ == "__main__":
    main()
