"""Wine server requests of one start of Vontaro.exe and of its yardsticks, phase by phase.

    PYTHONPATH=tools/wine python3 bench/server_requests.py [--windows-build DIR]
        [--layout N] [--programs vontaro,floor] [--dump PROGRAM:PHASE]

Each request is a round trip to the wine server, which a start pays for whatever it asks.
Every program starts once under stopwatch.exe, as in bench/wine_bench.py, with the server's
trace on (WINEDEBUG=+server); the requests of the started process are counted from the
server's log and split at landmarks that every program passes:

  loading      until the loader hands over to the program (init_process_done)
  set-up       until the first window is made
  hidden       until the main window shows (its set_window_pos with SWP_SHOWWINDOW)
  shown        until the process ends: painting, idle, the stopwatch's repaint, the close

The table gives each phase's count per program and, per phase, the request names that
Vontaro.exe sends more often than the first yardstick. --dump prints one phase's requests of
one program in order, for finding where they come from. Nothing is asserted.
"""

import argparse
import collections
import re
import subprocess
import tempfile
from pathlib import Path

import wine_bench
import wineenv

ROOT = Path(__file__).resolve().parent.parent
PHASES = ("loading", "set-up", "hidden", "shown")
MAIN_CLASSES = {"vontaro": "VontaroMainWindow", "floor": "FloorWindow", "open": "FloorWindow",
                "bare": "BareWindow", "pages": "PagesWindow"}
SWP_SHOWWINDOW = 0x0040

THREAD_START = re.compile(r"^([0-9a-f]{4}): init_(?:first_)?thread\(\) = \w+ \{ pid=([0-9a-f]+), "
                          r"tid=([0-9a-f]+)")
NEW_PROCESS = re.compile(r"^([0-9a-f]{4}): new_process\(\) = 0 \{ info=\w+, pid=([0-9a-f]+)")
REQUEST = re.compile(r"^([0-9a-f]{4}): ([a-z_0-9]+)\((?!\) = )(.*)")
REPLY = re.compile(r"^([0-9a-f]{4}): ([a-z_0-9]+)\(\) = \w+ (.*)")


def command_line(program, layout):
    width, height = layout.window_pixels()
    shape = (f"{width} {height} {layout.rows} {layout.columns} {layout.width} {layout.height} "
             f"{layout.gap} {layout.pages}")
    return {"vontaro": "C:\\bench\\Vontaro.exe",
            "floor": f"C:\\bench\\floor.exe {shape}",
            "open": f"C:\\bench\\floor.exe {shape} open",
            "bare": f"C:\\bench\\bare.exe {width} {height}",
            "pages": f"C:\\bench\\pages.exe {shape}"}[program]


def process_requests(log_lines):
    """The requests (thread, name, arguments, reply) of the process that stopwatch started."""
    threads = {}
    stopwatch_threads = set()
    child = None
    pending = {}
    requests = []
    for line in log_lines:
        if match := THREAD_START.match(line):
            threads[match.group(3)] = match.group(2)
            if child is None and not stopwatch_threads:
                stopwatch_threads.add(match.group(3))
            continue
        if child is None and (match := NEW_PROCESS.match(line)):
            if match.group(1) in stopwatch_threads:
                child = match.group(2)
            continue
        if match := REQUEST.match(line):
            if child is not None and threads.get(match.group(1)) == child:
                pending[match.group(1)] = len(requests)
                requests.append([match.group(1), match.group(2), match.group(3), ""])
        elif match := REPLY.match(line):
            index = pending.pop(match.group(1), None)
            if index is not None:
                requests[index][3] = match.group(3)
    return requests


def phases(requests, main_class):
    """The requests split at the landmarks, as {phase: [requests]}."""
    split = {phase: [] for phase in PHASES}
    phase = 0
    main_window = None
    for request in requests:
        _, name, arguments, reply = request
        if phase == 1 and name == "create_window":
            phase = 2
        if (phase == 2 and name == "set_window_pos" and main_window is not None
                and f"handle={main_window}" in arguments
                and int(re.search(r"swp_flags=([0-9a-f]+)", arguments).group(1), 16)
                & SWP_SHOWWINDOW):
            phase = 3
        split[PHASES[phase]].append(request)
        if name == "create_window" and f'class=L"{main_class}"' in arguments:
            main_window = re.search(r"handle=([0-9a-f]+)", reply).group(1)
        if phase == 0 and name == "init_process_done":
            phase = 1
    return split


class Tracer:
    def __init__(self, windows_build):
        self.windows_build = windows_build
        work = ROOT / "build" / "requests"
        self.state_path = work / "environment.json"
        self.state = wineenv.setup(self.state_path, work / "prefix", windows_build)
        self.log_path = self.state_path.with_suffix(".log")
        self.env = wineenv.wine_environment(Path(self.state["prefix"]), self.state["display"])
        self.drive_c = Path(self.state["prefix"]) / "drive_c"
        self.bench_dir = self.drive_c / "bench"
        self.bench_dir.mkdir(exist_ok=True)
        for name in ("Vontaro.exe", "floor.exe", "bare.exe", "pages.exe", "stopwatch.exe"):
            (self.bench_dir / name).write_bytes((windows_build / name).read_bytes())

    def close(self):
        wineenv.cleanup(self.state_path)

    def install(self, layout):
        folder = self.bench_dir / "database"
        folder.mkdir(exist_ok=True)
        (folder / "Vontaro.cfg").write_bytes(layout.database())
        (self.drive_c / "windows" / "Vontaro.ini").write_bytes(b"[Path]\r\nC:\\bench\\database\\\r\n")

    def trace(self, command):
        """One start of the command line, with the server's trace of it."""
        env = dict(self.env, WINEDEBUG="+server")
        # The persistent server was started with its output going to the log.
        start = self.log_path.stat().st_size
        with tempfile.TemporaryFile() as output:
            subprocess.run(["wine", "C:\\bench\\stopwatch.exe", "-1", "0", "0", "0", command],
                           env=env, stdin=subprocess.DEVNULL, stdout=output, stderr=output,
                           timeout=300)
        with open(self.log_path, "rb") as log:
            log.seek(start)
            text = log.read().decode(errors="replace")
        return process_requests(text.splitlines())


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--windows-build", type=Path, default=ROOT / "build" / "windows")
    parser.add_argument("--layout", type=int, action="append",
                        help="index into wine_bench.LAYOUTS (default: 0, 1, 2)")
    parser.add_argument("--programs", default="vontaro,floor,open")
    parser.add_argument("--dump", help="PROGRAM:PHASE, printed for the first layout")
    args = parser.parse_args()
    programs = args.programs.split(",")
    tracer = Tracer(args.windows_build.resolve())
    try:
        # One start each before counting: the first starts of a prefix do more.
        tracer.install(wine_bench.LAYOUTS[0])
        for program in programs:
            tracer.trace(command_line(program, wine_bench.LAYOUTS[0]))
        for number in args.layout or [0, 1, 2]:
            layout = wine_bench.LAYOUTS[number]
            tracer.install(layout)
            split = {program: phases(tracer.trace(command_line(program, layout)),
                                     MAIN_CLASSES[program]) for program in programs}
            print(f"== {layout.name}")
            print("phase    " + "".join(f"{program:>10}" for program in programs))
            for phase in PHASES + ("total",):
                counts = [sum(len(split[p][f]) for f in PHASES) if phase == "total"
                          else len(split[p][phase]) for p in programs]
                print(f"{phase:<9}" + "".join(f"{count:>10}" for count in counts))
            if len(programs) > 1:
                for phase in PHASES + ("total",):
                    wanted = PHASES if phase == "total" else (phase,)
                    ours = collections.Counter(r[1] for f in wanted for r in split[programs[0]][f])
                    theirs = collections.Counter(r[1] for f in wanted
                                                 for r in split[programs[1]][f])
                    more = {name: ours[name] - theirs[name] for name in ours | theirs
                            if ours[name] != theirs[name]}
                    if more:
                        listed = ", ".join(f"{name} {count:+d}" for name, count in
                                           sorted(more.items(), key=lambda item: -abs(item[1])))
                        print(f"  {phase}, {programs[0]} against {programs[1]}: {listed}")
            if args.dump and number == (args.layout or [0])[0]:
                program, phase = args.dump.split(":")
                wanted = PHASES if phase == "total" else (phase,)
                for _, name, arguments, reply in (r for f in wanted for r in split[program][f]):
                    print(f"    {name}({arguments[:160]} -> {reply[:100]}")
    finally:
        tracer.close()


if __name__ == "__main__":
    main()
