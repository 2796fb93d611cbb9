"""Start-up, page-flip, exit and memory figures of the real Vontaro.exe under Wine.

    PYTHONPATH=tools/wine python3 bench/wine_bench.py [--runs N] [--windows-build DIR] [--floors]
        [--preload] [--layouts 0,1,2] [--no-check]

Runs of Vontaro.exe alternate with runs of bare.exe, a program that only shows one window of
the same size, and of floor.exe, the least program that shows the window Vontaro.exe shows
(its class, caption, menu, icon, manifest, font, background and the page's buttons, reading
nothing, with the same restricted DLL search), in one Wine prefix on one virtual display,
with the wine server and the desktop kept alive between runs. Xvfb and the wine server share
one CPU, the measured program has one of its own and stopwatch.exe, which starts and
observes it, a third where the machine has one. The figures are medians with
their minimum and maximum over the runs, and ratios taken pair by pair (run i of Vontaro
against run i of bare.exe or floor.exe, or a page flip against the repaint of the same window
right after it). Nothing is asserted.

With --preload, floor.exe also runs without the restricted DLL search ("open"), so that what
the search and its preloaded DLLs cost on their own shows as floor.exe against that.

The icons' rows compare the same database of two pages of 100 buttons with [BUTTONICONS],1 and
without it, run by run in the same rounds: the start-up to the painted window and to all icons of
page 1, the icons of a page after a page turn (the first turn to page 2 reads them, the later
turns find them read), and the peak working set. Page 1's buttons start as many different
programs as the prefix holds; page 2's start the same with an argument, so that their icons are
read again when page 2 first shows.

The sample database, examples/Vontaro.cfg, is timed as well: a cold start to its painted
window, then a save of the file (button 1's caption changed) to the panel that the reload
painted, the time the file takes to settle included, pair by pair with the cold start of the
same round.

Unless --no-check, vontaro-check.exe checks generated databases of 100 and 1000 entries and of
10000 items (those of the native benchmark, bench/GeneratedDatabase.h), their programs present
on drive C:, timed as a whole process from its start to its end, in rounds alternating with
"vontaro-check.exe --version", the same process reading nothing.

With --floors, pages.exe runs in the same alternation: the least a program does that shows
the same pages of the same buttons and turns them the same way. The extra rows compare
Vontaro.exe with it, so that what the buttons themselves cost under Wine stands apart from
what Vontaro.exe adds.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

import wineenv

ROOT = Path(__file__).resolve().parent.parent

TWIPS_PER_PIXEL = 15
FLIPS = 20


class Layout:
    """A database of pages of rows x columns buttons; the last entry of page 1 goes to the
    next page and the last one of page 2 back."""

    def __init__(self, name, rows, columns, pages, width, height, gap):
        self.name, self.rows, self.columns, self.pages = name, rows, columns, pages
        self.width, self.height, self.gap = width, height, gap

    @property
    def per_page(self):
        return self.rows * self.columns

    @property
    def buttons(self):
        return self.per_page * self.pages

    def database(self):
        lines = ["[WINDOWPOSX],20", "[WINDOWPOSY],20", f"[BUTTONVERTICAL],{self.rows}",
                 f"[BUTTONHORIZONTAL],{self.columns}", f"[NUMBEROFPAGE],{self.pages}",
                 f"[BUTTONWIDTH],{self.width}", f"[BUTTONHEIGHT],{self.height}",
                 f"[BUTTONPOSX],{self.gap}", f"[BUTTONPOSY],{self.gap}", "[WINDOWCOLOR],7"]
        for i in range(1, self.buttons + 1):
            if self.pages > 1 and i == self.per_page:
                lines.append("[NP]Next")
            elif self.pages > 1 and i == 2 * self.per_page:
                lines.append("[PP]Back")
            else:
                lines.append(f"[B]Program {i},C:\\windows\\notepad.exe")
        return "".join(line + "\r\n" for line in lines).encode("ascii")

    def window_pixels(self):
        """The outer size the database gives the main window."""
        width = (self.width * self.columns + self.gap * (self.columns + 1)) + 80 / TWIPS_PER_PIXEL
        height = self.height * self.rows + self.gap * 2 + 650 / TWIPS_PER_PIXEL
        return round(width), round(height)

    def flip_ids(self):
        if self.pages < 2:
            return 0, 0
        return 1000 + self.per_page, 1000 + 2 * self.per_page


class IconsLayout(Layout):
    """Two pages of 10 x 10 buttons of the sample's height, each [B] button a program of the
    prefix, with or without icons."""

    def __init__(self, programs, icons):
        super().__init__("100 buttons" + (" with icons" if icons else ", icons' yardstick"),
                         10, 10, 2, 96, 26, 4)
        self.programs, self.icons = programs, icons

    def database(self):
        lines = ["[WINDOWPOSX],0", "[WINDOWPOSY],0", f"[BUTTONVERTICAL],{self.rows}",
                 f"[BUTTONHORIZONTAL],{self.columns}", f"[NUMBEROFPAGE],{self.pages}",
                 f"[BUTTONWIDTH],{self.width}", f"[BUTTONHEIGHT],{self.height}",
                 f"[BUTTONPOSX],{self.gap}", f"[BUTTONPOSY],{self.gap}", "[WINDOWCOLOR],7"]
        if self.icons:
            lines.append("[BUTTONICONS],1")
        for i in range(1, self.buttons + 1):
            if i == self.per_page:
                lines.append("[NP]Next")
            elif i == 2 * self.per_page:
                lines.append("[PP]Back")
            else:
                program = self.programs[(i - 1) % self.per_page % len(self.programs)]
                lines.append(f"[B]Program {i},{program}" + (" /2" if i > self.per_page else ""))
        return "".join(line + "\r\n" for line in lines).encode("ascii")


LAYOUTS = [
    Layout("8 buttons", 4, 2, 1, 100, 25, 8),
    Layout("100 buttons", 10, 10, 1, 60, 20, 8),
    Layout("1000 buttons, 100 a page", 10, 10, 10, 60, 20, 8),
    Layout("1000 buttons, 500 a page", 25, 20, 2, 40, 14, 4),
]


def generated_database(items):
    """The native benchmark's database of about `items` items (bench/GeneratedDatabase.h): ten
    pages of 100 buttons, up to 1000 entries of a program and comments to reach the count."""
    head = ("[WINDOWPOSX],0\r\n[WINDOWPOSY],0\r\n[BUTTONVERTICAL],20\r\n"
            "[BUTTONHORIZONTAL],5\r\n[NUMBEROFPAGE],10\r\n[BUTTONWIDTH],100\r\n"
            "[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n")
    head_items = 16
    entries = min(1000, (items - head_items) // 2)
    left = items - head_items
    lines = []
    for e in range(1, entries + 1):
        per_entry = left // (entries - e + 1)
        left -= per_entry
        line = f"[B]Program {e},C:\\PROGRAMS\\P{e}\\P.EXE /option"
        line += "".join(f",;note {c} on this one" for c in range(2, per_entry))
        lines.append(line + "\r\n")
    return (head + "".join(lines)).encode("ascii"), entries


def generated_entries(entries):
    """The native benchmark's database of `entries` entries of a line each
    (GeneratedEntries of bench/GeneratedDatabase.h); past 1000, more than Vontaro takes."""
    head, _ = generated_database(16)
    lines = "".join(f"[B]Program {e},C:\\PROGRAMS\\P{e}\\P.EXE /option\r\n"
                    for e in range(1, entries + 1))
    return head + lines.encode("ascii")


CHECK_DATABASES = [("100 entries", lambda: generated_database(216)[0]),
                   ("1000 entries", lambda: generated_database(2016)[0]),
                   ("10000 items", lambda: generated_database(10000)[0]),
                   ("1000 entries of a line each", lambda: generated_entries(1000)),
                   ("10000 entries of a line each", lambda: generated_entries(10000))]


def wineserver_pids(prefix):
    pids = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            command = (entry / "cmdline").read_bytes().split(b"\0")[0]
            environ = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        name = Path(command.decode(errors="replace")).name
        if name.startswith("wineserver") and f"WINEPREFIX={prefix}".encode() in environ:
            pids.append(int(entry.name))
    return pids


def pin(pid, cpu):
    try:
        os.sched_setaffinity(pid, {cpu})
    except OSError:
        pass


def summary(values):
    return statistics.median(values), min(values), max(values)


def fmt(values, unit="ms", digits=1):
    median, low, high = summary(values)
    return f"{median:.{digits}f} {unit} ({low:.{digits}f}-{high:.{digits}f})"


def fmt_ratio(values):
    median, low, high = summary(values)
    return f"{median:.2f}x ({low:.2f}-{high:.2f})"


class Bench:
    def __init__(self, windows_build, runs, floors, preload, cpus, check):
        self.windows_build = windows_build
        self.runs = runs
        self.floors = floors
        self.preload = preload
        self.work = ROOT / "build" / "bench"
        self.work.mkdir(parents=True, exist_ok=True)
        self.state_path = self.work / "environment.json"
        self.state = wineenv.setup(self.state_path, self.work / "prefix", windows_build)
        self.env = wineenv.wine_environment(Path(self.state["prefix"]), self.state["display"])
        self.drive_c = Path(self.state["prefix"]) / "drive_c"
        cpus = cpus or sorted(os.sched_getaffinity(0))
        self.server_cpu = cpus[0]
        self.program_cpu = cpus[1] if len(cpus) > 1 else cpus[0]
        self.stopwatch_cpu = cpus[2] if len(cpus) > 2 else self.server_cpu
        pin(self.state["xvfb_pid"], self.server_cpu)
        for pid in wineserver_pids(self.state["prefix"]):
            pin(pid, self.server_cpu)
        self.bench_dir = self.drive_c / "bench"
        shutil.rmtree(self.bench_dir, ignore_errors=True)
        self.bench_dir.mkdir()
        programs = ("Vontaro.exe", "bare.exe", "floor.exe") + (("pages.exe",) if floors else ())
        for name in programs + (("vontaro-check.exe",) if check else ()):
            shutil.copy(windows_build / name, self.bench_dir / name)

    def close(self):
        wineenv.cleanup(self.state_path)

    def programs(self):
        """The programs of the prefix's Windows directories, as Vontaro names them."""
        windows = self.drive_c / "windows"
        return sorted(f"C:\\windows\\{path.relative_to(windows)}".replace("/", "\\")
                      for folder in (windows, windows / "system32")
                      for path in folder.glob("*.exe"))

    def measure_icons(self):
        """The same database with icons and without, alternating within each round."""
        programs = self.programs()
        with_icons, without = IconsLayout(programs, True), IconsLayout(programs, False)
        forward, back = with_icons.flip_ids()
        runs = {"icons": [], "plain": []}
        for counted in [False] + [True] * self.runs:
            self.install(without)
            plain = self.stopwatch("C:\\bench\\Vontaro.exe", forward, back, FLIPS)
            self.install(with_icons)
            icons = self.stopwatch("C:\\bench\\Vontaro.exe", forward, back, FLIPS, icons=True)
            if counted:
                runs["plain"].append(plain)
                runs["icons"].append(icons)
        return runs

    def install(self, layout):
        folder = self.bench_dir / layout.name.replace(" ", "").replace(",", "-")
        folder.mkdir(exist_ok=True)
        (folder / "Vontaro.cfg").write_bytes(layout.database())
        dos = "C:\\bench\\" + folder.name + "\\"
        (self.drive_c / "windows" / "Vontaro.ini").write_bytes(
            f"[Path]\r\n{dos}\r\n".encode("ascii"))

    def stopwatch(self, command_line, forward=0, back=0, flips=0, reloads=(), icons=False):
        # Output goes through a file: the desktop process inherits the standard handles and
        # would hold a pipe open.
        with tempfile.TemporaryFile() as output:
            subprocess.run(
                ["taskset", "-c", str(self.stopwatch_cpu), "wine",
                 str(self.windows_build / "stopwatch.exe"), str(self.program_cpu), str(forward),
                 str(back), str(flips), *(["--icons"] if icons else []), command_line,
                 *map(str, reloads)],
                env=self.env, stdin=subprocess.DEVNULL, stdout=output,
                stderr=subprocess.DEVNULL, timeout=300)
            output.seek(0)
            text = output.read().decode("ascii", errors="replace")
        try:
            result = json.loads(text)
        except ValueError:
            raise SystemExit(f"stopwatch printed no result for {command_line}: {text!r}") from None
        if "error" in result:
            raise SystemExit(f"stopwatch: {command_line}: {result}")
        return result

    def measure(self, layout):
        self.install(layout)
        width, height = layout.window_pixels()
        forward, back = layout.flip_ids()
        flips = FLIPS if forward else 0
        shape = (f"{width} {height} {layout.rows} {layout.columns} {layout.width} "
                 f"{layout.height} {layout.gap} {layout.pages}")
        runs = {name: [] for name in ("vontaro", "bare", "floor", "open", "pages")}
        # One warm-up round, not counted: the first start after the server came up is slow.
        for counted in [False] + [True] * self.runs:
            round_ = {"bare": self.stopwatch(f"C:\\bench\\bare.exe {width} {height}"),
                      "vontaro": self.stopwatch("C:\\bench\\Vontaro.exe", forward, back, flips),
                      "floor": self.stopwatch(f"C:\\bench\\floor.exe {shape}")}
            if self.preload:
                round_["open"] = self.stopwatch(f"C:\\bench\\floor.exe {shape} open")
            if self.floors:
                round_["pages"] = self.stopwatch(f"C:\\bench\\pages.exe {shape}", forward, back,
                                                 flips)
            if counted:
                for name, result in round_.items():
                    runs[name].append(result)
        return runs

    def measure_reload(self):
        """Cold starts of the sample database, each followed by a save that it reloads."""
        folder = self.bench_dir / "sample"
        folder.mkdir(exist_ok=True)
        shutil.copy(ROOT / "examples" / "Vontaro.cfg", folder / "Vontaro.cfg")
        (self.drive_c / "windows" / "Vontaro.ini").write_bytes(
            b"[Path]\r\nC:\\bench\\sample\\\r\n")
        runs = []
        for counted in [False] + [True] * self.runs:
            result = self.stopwatch("C:\\bench\\Vontaro.exe",
                                    reloads=(1, "C:\\bench\\sample\\Vontaro.cfg"))
            if counted:
                runs.append(result)
        return runs

    def timed(self, arguments):
        """Milliseconds from the start of a console program of the bench directory to its end."""
        with tempfile.TemporaryFile() as output:
            start = time.perf_counter()
            subprocess.run(["taskset", "-c", str(self.program_cpu), "wine", *arguments],
                           cwd=self.bench_dir, env=self.env, stdin=subprocess.DEVNULL,
                           stdout=output, stderr=subprocess.DEVNULL, timeout=300)
            return 1000 * (time.perf_counter() - start)

    def measure_check(self):
        """vontaro-check.exe on each generated database, alternating with --version."""
        folder = self.bench_dir / "check"
        folder.mkdir(exist_ok=True)
        for e in range(1, 1001):
            program = self.drive_c / "PROGRAMS" / f"P{e}" / "P.EXE"
            program.parent.mkdir(parents=True, exist_ok=True)
            program.touch()
        results = []
        for name, generate in CHECK_DATABASES:
            database = folder / (name.replace(" ", "-") + ".cfg")
            database.write_bytes(generate())
            check = ["vontaro-check.exe", "--screen", "1024x768", f"check\\{database.name}"]
            runs = {"check": [], "version": []}
            for counted in [False] + [True] * self.runs:
                round_ = {"version": self.timed(["vontaro-check.exe", "--version"]),
                          "check": self.timed(check)}
                if counted:
                    for key, value in round_.items():
                        runs[key].append(value)
            results.append((name, runs))
        return results


def reload_row(runs):
    return pair_row("reload of the sample, save to painted panel",
                    [run["reload_ms"][0] for run in runs], [run["shown_ms"] for run in runs],
                    yardstick="cold start ")


def check_rows(results):
    return [pair_row(f"vontaro-check.exe, {name}", runs["check"], runs["version"],
                     yardstick="--version ") for name, runs in results]


def pair_row(what, ours, theirs, unit="ms", yardstick=""):
    """A row of Vontaro's figures against a yardstick's, with their ratios pair by pair."""
    return (what, fmt(ours, unit), yardstick + fmt(theirs, unit),
            fmt_ratio([o / t for o, t in zip(ours, theirs)]))


def pages_rows(layout, vontaro, pages):
    """Vontaro.exe against pages.exe on the same layout, run by run and flip by flip."""
    rows = []
    for key, what, unit, scale in (("shown_ms", "start-up to painted window", "ms", 1),
                                   ("peak_kb", "peak working set", "MiB", 1024)):
        ours = [v[key] / scale for v in vontaro]
        theirs = [p[key] / scale for p in pages]
        if all(ours) and all(theirs):
            rows.append(pair_row(f"{what}, {layout.name}, against pages.exe", ours, theirs, unit,
                                 "pages.exe "))
    flips = [f for v in vontaro for f in v["flip_ms"]]
    floor_flips = [f for p in pages for f in p["flip_ms"]]
    if flips:
        rows.append(pair_row(f"page flip, {layout.per_page} buttons, against pages.exe", flips,
                             floor_flips, yardstick="pages.exe "))
    return rows


def icons_rows(runs):
    """The icons' rows: with icons against the same database without, run by run."""
    icons, plain = runs["icons"], runs["plain"]
    rows = [pair_row("start-up to painted window, 100 buttons with icons, against without",
                     [i["shown_ms"] for i in icons], [p["shown_ms"] for p in plain],
                     yardstick="without "),
            pair_row("start-up to all icons of page 1, against the painted window",
                     [i["icons_ms"] for i in icons], [i["shown_ms"] for i in icons],
                     yardstick="painted ")]
    # The icons of a page once it painted, less the stopwatch's own asking of every button.
    after = [[icon - flip - ask for icon, flip, ask in
              zip(i["flip_icons_ms"], i["flip_ms"], i["icon_ask_ms"])] for i in icons]
    rows.append(pair_row("page turn to all its icons, first time, against the painted page",
                         [i["flip_icons_ms"][0] for i in icons], [i["flip_ms"][0] for i in icons],
                         yardstick="painted "))
    rows.append(("the same, after the painted page, less the stopwatch's asking",
                 fmt([a[0] for a in after]), "asking " + fmt([i["icon_ask_ms"][0] for i in icons]),
                 ""))
    rows.append(pair_row("page turn to all its icons, read before, against the painted page",
                         [t for i in icons for t in i["flip_icons_ms"][1:]],
                         [t for i in icons for t in i["flip_ms"][1:]], yardstick="painted "))
    rows.append(("the same, after the painted page, less the stopwatch's asking",
                 fmt([t for a in after for t in a[1:]]),
                 "asking " + fmt([t for i in icons for t in i["icon_ask_ms"][1:]]), ""))
    peak = [i["peak_kb"] / 1024 for i in icons]
    peak_plain = [p["peak_kb"] / 1024 for p in plain]
    if all(peak) and all(peak_plain):
        rows.append(pair_row("peak working set, 100 buttons with icons, against without", peak,
                             peak_plain, "MiB", "without "))
        rows.append(("peak working set, with icons less without",
                     fmt([a - b for a, b in zip(peak, peak_plain)], "MiB", 2), "", ""))
    return rows


def report(results, reloads, check_results, icons=None):
    rows = [reload_row(reloads)] + check_rows(check_results)
    for layout, runs in results:
        vontaro, bare, floor, pages = runs["vontaro"], runs["bare"], runs["floor"], runs["pages"]
        for key, what in (("shown_ms", "start-up to painted window"),
                          ("end_ms", "close to process end")):
            rows.append(pair_row(f"{what}, {layout.name}", [v[key] for v in vontaro],
                                 [b[key] for b in bare]))
            if key == "shown_ms":
                rows.append(pair_row(f"{what}, {layout.name}, against floor.exe",
                                     [v[key] for v in vontaro], [f[key] for f in floor],
                                     yardstick="floor.exe "))
                if runs["open"]:
                    rows.append(pair_row(
                        f"{what}, {layout.name}, floor.exe against itself without the DLL "
                        "search", [f[key] for f in floor], [o[key] for o in runs["open"]],
                        yardstick="open "))
        peak = [v["peak_kb"] / 1024 for v in vontaro]
        peak_bare = [b["peak_kb"] / 1024 for b in bare]
        if all(peak) and all(peak_bare):
            rows.append(pair_row(f"peak working set, {layout.name}", peak, peak_bare, "MiB"))
        flips = [f for v in vontaro for f in v["flip_ms"]]
        repaints = [r for v in vontaro for r in v["repaint_ms"]]
        if flips:
            rows.append(pair_row(f"page flip, {layout.per_page} buttons", flips, repaints,
                                 yardstick="repaint "))
        if pages:
            rows.extend(pages_rows(layout, vontaro, pages))
    if icons:
        rows.extend(icons_rows(icons))
    widths = [max(len(row[i]) for row in rows + [HEADER]) for i in range(4)]
    for row in [HEADER, tuple("-" * w for w in widths)] + rows:
        print(" | ".join(cell.ljust(width) for cell, width in zip(row, widths)))


HEADER = ("what", "median (min-max)", "yardstick", "ratio, pair by pair")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--windows-build", type=Path, default=ROOT / "build" / "windows")
    parser.add_argument("--floors", action="store_true",
                        help="also time pages.exe, the floor of the buttons' own cost")
    parser.add_argument("--preload", action="store_true",
                        help="also time floor.exe without the restricted DLL search")
    parser.add_argument("--layouts", default=",".join(str(i) for i in range(len(LAYOUTS))),
                        help="the databases to time, as indexes: " +
                        "; ".join(f"{i} {layout.name}" for i, layout in enumerate(LAYOUTS)))
    parser.add_argument("--no-icons", action="store_true",
                        help="leave out the icons' rows")
    parser.add_argument("--no-check", action="store_true",
                        help="leave out vontaro-check.exe on 100 and 1000 entries, 10000 items")
    parser.add_argument("--check-only", action="store_true",
                        help="time vontaro-check.exe alone, none of Vontaro.exe's rows")
    parser.add_argument("--cpus", help="the CPUs of the server, the program and the stopwatch, "
                        "comma-separated (default: the first three this process may use)")
    args = parser.parse_args()
    layouts = [LAYOUTS[int(i)] for i in args.layouts.split(",") if i]
    bench = Bench(args.windows_build.resolve(), args.runs, args.floors, args.preload,
                  [int(cpu) for cpu in args.cpus.split(",")] if args.cpus else None,
                  not args.no_check)
    if args.check_only:
        try:
            rows = check_rows(bench.measure_check())
        finally:
            bench.close()
        for row in [HEADER] + rows:
            print(" | ".join(row))
        return
    try:
        check_results = [] if args.no_check else bench.measure_check()
        results = [(layout, bench.measure(layout)) for layout in layouts]
        reloads = bench.measure_reload()
        icons = None if args.no_icons else bench.measure_icons()
    finally:
        bench.close()
    print(f"Runs: {args.runs} rounds per database, after one warm-up round; "
          f"CPUs: server {bench.server_cpu}, program {bench.program_cpu}, "
          f"stopwatch {bench.stopwatch_cpu}")
    report(results, reloads, check_results, icons)


if __name__ == "__main__":
    main()
