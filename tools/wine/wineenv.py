"""A Wine prefix on a virtual X display, shared by the end-to-end tests, the demo and the benchmark.

Command line, used by the CTest fixture:
    wineenv.py setup STATE --prefix DIR --windows-build DIR [--windows-version win10]
                     [--network-drive N]
    wineenv.py cleanup STATE

setup starts Xvfb on the first free display from :100, creates a fresh prefix with a
1024x768 virtual desktop for every program, keeps its wine server and desktop alive, and
records what it started in the STATE file; cleanup ends exactly those processes.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

FIRST_DISPLAY = 100
SCREEN_SIZE = (1024, 768)
# Generous: a fresh prefix takes 10 to 30 s, much more on a loaded machine.
WINEBOOT_TIMEOUT = 300
XVFB_TIMEOUT = 30
# The desktop keeper outlives any sensible test run; cleanup ends it much sooner.
KEEPER_SECONDS = 3 * 3600

REGISTRY = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
"""
# Every program of the prefix on one virtual desktop, which draws Windows-style frames.
VIRTUAL_DESKTOP = r"""
[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="%dx%d"
""" % SCREEN_SIZE
# The windows straight on the X display, as many monitors as it has; without a window manager,
# Wine's own frames and no wait when a window closes.
UNMANAGED = r"""
[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"""


class SetupError(Exception):
    """The test environment cannot be set up; the message says what is missing."""


def require_tools(*names):
    missing = [name for name in names if shutil.which(name) is None]
    if missing:
        raise SetupError(
            "missing tools: " + ", ".join(missing) + " (run scripts/install-deps.sh)")


def poll(measure, accept, timeout, interval=0.05):
    """Measures until accept(value) holds or timeout seconds pass; returns the last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = measure()
        if accept(value) or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def pid_runs(pid, program):
    """True if pid is a live process whose command line starts with program."""
    try:
        argv0 = Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0]
    except OSError:
        return False
    return os.path.basename(argv0.decode(errors="replace")) == program


def process_start(pid):
    """The start time of a live process, which tells it from a later one under the same pid."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        return None
    return None if fields[0] == "Z" else fields[19]


def run_owner():
    """The process that runs the tests: ctest, or the shell that started them."""
    return {"pid": os.getppid(), "start": process_start(os.getppid())}


def used_by_another_run(state):
    """True while the run that wrote the state is still going and is not this one."""
    owner = state.get("owner", {})
    if owner.get("pid") == os.getppid():
        return False
    start = process_start(owner.get("pid"))
    return start is not None and start == owner.get("start")


def display_in_use(number):
    return (Path(f"/tmp/.X{number}-lock").exists()
            or Path(f"/tmp/.X11-unix/X{number}").exists())


def start_xvfb(log_path):
    """Starts Xvfb on the first free display from FIRST_DISPLAY; returns (display, pid)."""
    require_tools("Xvfb")
    for number in range(FIRST_DISPLAY, FIRST_DISPLAY + 100):
        if display_in_use(number):
            continue
        with open(log_path, "ab") as log:
            process = subprocess.Popen(
                # No screen saver: it would blank the screen of a long run.
                ["Xvfb", f":{number}", "-screen", "0", "%dx%dx24" % SCREEN_SIZE,
                 "-nolisten", "tcp", "-s", "0"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)

        def ready():
            if process.poll() is not None:
                return "exited"
            lock = Path(f"/tmp/.X{number}-lock")
            socket = Path(f"/tmp/.X11-unix/X{number}")
            try:
                owner = int(lock.read_text().strip())
            except (OSError, ValueError):
                return None
            return "ready" if owner == process.pid and socket.exists() else None

        state = poll(ready, lambda value: value is not None, XVFB_TIMEOUT)
        if state == "ready":
            return f":{number}", process.pid
        if state is None:
            process.kill()
            process.wait()
            raise SetupError(f"Xvfb :{number} did not come up in {XVFB_TIMEOUT} s; "
                                    f"see {log_path}")
        # Another server took the display first; try the next one.
    raise SetupError(f"no free X display from :{FIRST_DISPLAY}")


def wine_environment(prefix, display):
    env = dict(os.environ)
    # Wine reads Linux file names and command lines in the locale's character set: UTF-8 keeps
    # every character. Its ANSI code page for this locale is 1252.
    env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all", DISPLAY=display,
               WINEARCH="win32", WINEDLLOVERRIDES="mscoree,mshtml=", LANG="C.UTF-8",
               LC_ALL="C.UTF-8")
    return env


def create_prefix(prefix, env, log_path, persistent=True, virtual_desktop=True,
                  windows_version=None, network_drive=None):
    """Creates a fresh prefix and sets the registry values: a virtual desktop, or else the X
    display's own monitors; the version of Windows that Wine reports when one is given (such
    as win10); and a drive letter that Windows sees as a network drive, for a letter given. A
    persistent wine server stays up until stop_wineserver; otherwise it ends by itself after
    the last program."""
    require_tools("wine", "wineboot", "wineserver")
    stop_wineserver(env)
    shutil.rmtree(prefix, ignore_errors=True)
    prefix.mkdir(parents=True)
    with open(log_path, "ab") as log:
        def run(*command, timeout):
            subprocess.run(command, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                           check=True, timeout=timeout)

        if persistent:
            # Started before wineboot, which would otherwise start a short-lived server.
            run("wineserver", "-p", timeout=60)
        run("wineboot", "-i", timeout=WINEBOOT_TIMEOUT)
        registry = REGISTRY + (VIRTUAL_DESKTOP if virtual_desktop else UNMANAGED)
        (prefix / "drive_c" / "vontaro.reg").write_bytes(
            registry.replace("\n", "\r\n").encode("ascii"))
        run("wine", "regedit", "/S", r"C:\vontaro.reg", timeout=120)
        if windows_version:
            run("wine", "winecfg", "/v", windows_version, timeout=120)
        if network_drive:
            # Wine takes a drive's type from the registry when its session starts.
            share = prefix / "network-share"
            share.mkdir()
            (prefix / "dosdevices" / f"{network_drive.lower()}:").symlink_to(share)
            run("wine", "reg", "add", r"HKLM\Software\Wine\Drives", "/v",
                f"{network_drive.lower()}:", "/d", "network", "/f", timeout=120)
        # The desktop process of wineboot predates the registry values: end it and the server,
        # so that the next program starts a desktop that uses them.
        run("wineserver", "-k", timeout=60)
        if persistent:
            run("wineserver", "-p", timeout=60)


def start_keeper(probe, env, log_path):
    """Keeps the virtual desktop up, so that it is not restarted for every program."""
    with open(log_path, "ab") as log:
        process = subprocess.Popen(["wine", str(probe), "keep", str(KEEPER_SECONDS)], env=env,
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   start_new_session=True)
    return process.pid


def stop_wineserver(env):
    if shutil.which("wineserver") is None or not Path(env["WINEPREFIX"]).is_dir():
        return
    subprocess.run(["wineserver", "-k"], env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


def stop_pid(pid, program):
    """Ends pid if it is still the program that was started under it."""
    if not pid_runs(pid, program):
        return
    os.kill(pid, signal.SIGTERM)
    if poll(lambda: pid_runs(pid, program), lambda runs: not runs, 10):
        os.kill(pid, signal.SIGKILL)


def read_state(state_path):
    try:
        return json.loads(state_path.read_text())
    except (OSError, ValueError):
        return None


def setup(state_path, prefix, windows_build, windows_version=None, network_drive=None):
    state_path.parent.mkdir(parents=True, exist_ok=True)
    previous = read_state(state_path)
    if previous is not None:
        if used_by_another_run(previous):
            raise SetupError(f"another end-to-end run (process {previous['owner']['pid']}) "
                             f"is using {previous['prefix']}; wait until it has ended")
        # Left behind by a run that was interrupted before its cleanup.
        cleanup(state_path)
    missing = [name for name in ("Vontaro.exe", "probe.exe", "recorder.exe")
               if not (windows_build / name).is_file()]
    if missing:
        raise SetupError(
            f"missing Windows build artifacts in {windows_build}: {', '.join(missing)}; build "
            "them with: cmake --preset windows && cmake --build --preset windows")
    require_tools("wine", "wineboot", "wineserver", "Xvfb", "import")
    log_path = state_path.with_suffix(".log")
    log_path.write_text("")
    display, xvfb_pid = start_xvfb(log_path)
    state = {"display": display, "xvfb_pid": xvfb_pid, "prefix": str(prefix),
             "windows_build": str(windows_build), "owner": run_owner()}
    state_path.write_text(json.dumps(state, indent=1))
    try:
        env = wine_environment(prefix, display)
        create_prefix(prefix, env, log_path, windows_version=windows_version,
                      network_drive=network_drive)
        start_keeper(windows_build / "probe.exe", env, log_path)
    except BaseException:
        cleanup(state_path)
        raise
    return state


def cleanup(state_path):
    """Ends what setup started, unless another run that is still going owns it."""
    state = read_state(state_path)
    if state is None or used_by_another_run(state):
        return
    stop_wineserver(wine_environment(state["prefix"], state["display"]))
    stop_pid(state["xvfb_pid"], "Xvfb")
    state_path.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    set_up = commands.add_parser("setup")
    set_up.add_argument("state", type=Path)
    set_up.add_argument("--prefix", type=Path, required=True)
    set_up.add_argument("--windows-build", type=Path, required=True)
    set_up.add_argument("--windows-version", help="the Windows that Wine reports, such as win10")
    set_up.add_argument("--network-drive", help="a drive letter that Windows sees as a network "
                        "drive, such as N")
    clean_up = commands.add_parser("cleanup")
    clean_up.add_argument("state", type=Path)
    args = parser.parse_args()
    try:
        if args.command == "setup":
            state = setup(args.state.resolve(), args.prefix.resolve(),
                          args.windows_build.resolve(), args.windows_version,
                          args.network_drive)
            print(f"Wine prefix {state['prefix']} on display {state['display']}")
        else:
            cleanup(args.state.resolve())
    except (SetupError, subprocess.SubprocessError, OSError) as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
