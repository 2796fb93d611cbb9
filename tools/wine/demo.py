"""Runs Vontaro.exe on the sample database examples/Vontaro.cfg under Wine.

With a usable X display the window shows there, in a Wine desktop of its own, until the user
closes it. Without one the demo starts its own Xvfb, waits for the main window, saves a
screenshot and cleans up what it started. The prefix under build/demo is kept for next time.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import wineenv

WINDOW_TIMEOUT_MS = 90_000
PAINT_TIMEOUT = 10
PROGRAM_DIRECTORY = "C:\\Vontaro\\"


def display_usable():
    if not os.environ.get("DISPLAY") or shutil.which("xdotool") is None:
        return False
    try:
        return subprocess.run(["xdotool", "getdisplaygeometry"], stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=10).returncode == 0
    except subprocess.TimeoutExpired:
        return False


def install(prefix, windows_build, sample):
    """Puts Vontaro.exe and the sample into C:\\Vontaro\\ and the locator file beside Windows."""
    drive_c = prefix / "drive_c"
    program = drive_c / "Vontaro"
    program.mkdir(exist_ok=True)
    shutil.copy(windows_build / "Vontaro.exe", program / "Vontaro.exe")
    shutil.copy(sample, program / "Vontaro.cfg")
    (drive_c / "windows" / "Vontaro.ini").write_bytes(
        f"[Path]\r\n{PROGRAM_DIRECTORY}\r\n".encode("ascii"))


def probe(env, windows_build, *args, timeout):
    # Through a file: a Wine GUI process may hold an inherited pipe open for long.
    with tempfile.TemporaryFile() as output:
        subprocess.run(["wine", str(windows_build / "probe.exe"), *args], env=env,
                       stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.DEVNULL,
                       timeout=timeout)
        output.seek(0)
        return json.loads(output.read() or b"null")


def screenshot(display, path):
    subprocess.run(["import", "-display", display, "-window", "root", str(path)],
                   stdin=subprocess.DEVNULL, check=True, timeout=60)


def capture_settled(display, path):
    """Saves a screenshot once two in a row agree, so that painting has finished."""
    previous = None
    deadline = time.monotonic() + PAINT_TIMEOUT
    while True:
        screenshot(display, path)
        image = path.read_bytes()
        if image == previous or time.monotonic() >= deadline:
            return
        previous = image
        time.sleep(0.3)


def run_on_display(env):
    desktop = "/desktop=Vontaro,%dx%d" % wineenv.SCREEN_SIZE
    command = ["wine", "explorer", desktop, PROGRAM_DIRECTORY + "Vontaro.exe"]
    print(f"Showing Vontaro on {env['DISPLAY']}; close its window to end the demo.")
    return subprocess.run(command, env=env, stdin=subprocess.DEVNULL).returncode


def prepare(prefix, env, windows_build, sample, log_path):
    if not (prefix / "system.reg").is_file():
        print(f"Creating the Wine prefix {prefix} ...")
        wineenv.create_prefix(prefix, env, log_path, persistent=False)
    install(prefix, windows_build, sample)


def run_headless(prefix, windows_build, sample, output, log_path):
    xvfb_pid = None
    vontaro = None
    env = None
    try:
        display, xvfb_pid = wineenv.start_xvfb(log_path)
        env = wineenv.wine_environment(prefix, display)
        prepare(prefix, env, windows_build, sample, log_path)
        with open(log_path, "ab") as log:
            vontaro = subprocess.Popen(["wine", PROGRAM_DIRECTORY + "Vontaro.exe"], env=env,
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       start_new_session=True)
        window = probe(env, windows_build, "wait", str(WINDOW_TIMEOUT_MS),
                       f"exe={PROGRAM_DIRECTORY}Vontaro.exe",
                       timeout=WINDOW_TIMEOUT_MS / 1000 + 30)
        output.parent.mkdir(parents=True, exist_ok=True)
        capture_settled(display, output)
        if window is None or window["title"] != "Vontaro" or window["class"] == "#32770":
            shown = "nothing" if window is None else f"{window['class']} {window['title']!r}"
            print(f"Vontaro did not show its main window (it showed {shown}); "
                  f"screenshot: {output}, log: {log_path}", file=sys.stderr)
            return 1
        print(f"Vontaro's window on the virtual display {display}: screenshot saved to {output}")
        return 0
    finally:
        if vontaro is not None and vontaro.poll() is None:
            os.killpg(vontaro.pid, signal.SIGKILL)
            vontaro.wait(timeout=30)
        if env is not None:
            wineenv.stop_wineserver(env)
        if xvfb_pid is not None:
            wineenv.stop_pid(xvfb_pid, "Xvfb")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", type=Path, required=True, help="the repository")
    args = parser.parse_args()
    source = args.source.resolve()
    windows_build = source / "build" / "windows"
    demo = source / "build" / "demo"
    prefix = demo / "prefix"
    log_path = demo / "demo.log"
    demo.mkdir(parents=True, exist_ok=True)
    log_path.write_text("")

    sample = source / "examples" / "Vontaro.cfg"
    try:
        if not display_usable():
            return run_headless(prefix, windows_build, sample, demo / "vontaro-demo.png",
                                log_path)
        env = wineenv.wine_environment(prefix, os.environ["DISPLAY"])
        prepare(prefix, env, windows_build, sample, log_path)
        return run_on_display(env)
    except (wineenv.SetupError, subprocess.SubprocessError, OSError, ValueError) as error:
        print(f"error: {error} (log: {log_path})", file=sys.stderr)
        return 1

if __name__ == "__main__":
    sys.exit(main())
