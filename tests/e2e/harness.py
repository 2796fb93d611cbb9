"""Runs Vontaro.exe in the shared Wine prefix and observes it through probe.exe.

The prefix and display come from the state file that `wineenv.py setup` wrote; its path is
in the environment variable VONTARO_E2E_STATE. Cases run one at a time: they share the
locator file C:\\windows\\Vontaro.ini.
"""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from dataclasses import dataclass
from pathlib import Path

import wineenv

STATE_VARIABLE = "VONTARO_E2E_STATE"

# Generous limits for a loaded 2-core machine; they only guard against hangs.
WINDOW_TIMEOUT = 45
EXIT_TIMEOUT = 30
PAINT_TIMEOUT = 10
PROBE_SLACK = 30
# Each probe wait is short, so that a Vontaro that ended is noticed at once.
WAIT_SLICE_MS = 1500

FIRST_BUTTON_ID = 1000
MESSAGE_TEXT_ID = 0xFFFF
MESSAGE_ICON_ID = 0x440
DIALOG_CLASS = "#32770"
MAIN_TITLE = "Vontaro"
SCREEN_WIDTH, SCREEN_HEIGHT = wineenv.SCREEN_SIZE


class Environment:
    """The prefix, display and Windows build that the fixture prepared."""

    def __init__(self, state):
        self.display = state["display"]
        self.xvfb_pid = state["xvfb_pid"]
        self.prefix = Path(state["prefix"])
        self.windows_build = Path(state["windows_build"])
        self.env = wineenv.wine_environment(self.prefix, self.display)
        self.drive_c = self.prefix / "drive_c"
        self.probe_exe = self.windows_build / "probe.exe"

    @classmethod
    def load(cls):
        """Returns the prepared environment, or raises AssertionError saying what is wrong."""
        state_path = os.environ.get(STATE_VARIABLE)
        if not state_path:
            raise AssertionError(f"{STATE_VARIABLE} is not set: run the end-to-end tests "
                                 "through ctest, which prepares the Wine environment first")
        try:
            state = json.loads(Path(state_path).read_text())
        except (OSError, ValueError) as error:
            raise AssertionError(f"no Wine environment ({error}); its set-up test "
                                 "e2e.environment.setup failed or did not run") from None
        environment = cls(state)
        if not wineenv.pid_runs(environment.xvfb_pid, "Xvfb"):
            raise AssertionError(f"Xvfb {environment.display} (pid {environment.xvfb_pid}) "
                                 "is no longer running")
        for name in ("Vontaro.exe", "probe.exe", "recorder.exe"):
            if not (environment.windows_build / name).is_file():
                raise AssertionError(f"missing {environment.windows_build / name}; build it "
                                     "with: cmake --preset windows && cmake --build --preset "
                                     "windows")
        return environment


@dataclass
class Window:
    """One top-level window as the probe reports it, child controls included."""

    data: dict

    title = property(lambda self: self.data["title"])
    class_name = property(lambda self: self.data["class"])
    hwnd = property(lambda self: self.data["hwnd"])
    rect = property(lambda self: tuple(self.data["rect"]))
    client = property(lambda self: tuple(self.data["client"]))
    visible = property(lambda self: self.data["visible"])
    # The menu bar as `probe menu` gives it, or None.
    menu = property(lambda self: self.data["menu"])

    @property
    def size(self):
        left, top, right, bottom = self.rect
        return right - left, bottom - top

    @property
    def is_message_box(self):
        return self.class_name == DIALOG_CLASS

    def control(self, control_id):
        for child in self.data["children"]:
            if child["id"] == control_id:
                return child
        return None

    def button(self, index):
        """Element index of the button array; fails if the window does not hold it."""
        button = self.control(FIRST_BUTTON_ID + index)
        if button is None:
            raise AssertionError(f"no button {index} in {self.describe()}; it holds buttons "
                                 f"{self.button_indexes()}")
        return button

    @property
    def focused_button(self):
        """The element index of the button that has the keyboard focus, or None."""
        for child in self.data["children"]:
            if child["hwnd"] == self.data["focus"] and child["class"].lower() == "button":
                return child["id"] - FIRST_BUTTON_ID
        return None

    def button_indexes(self):
        return sorted(child["id"] - FIRST_BUTTON_ID for child in self.data["children"]
                      if child["id"] > FIRST_BUTTON_ID and child["class"].lower() == "button")

    @property
    def message(self):
        text = self.control(MESSAGE_TEXT_ID)
        return None if text is None else text["text"]

    @property
    def message_buttons(self):
        return [child["text"] for child in self.data["children"]
                if child["class"].lower() == "button" and child["visible"]]

    def describe(self):
        text = f"{self.class_name} {self.title!r}"
        if self.is_message_box:
            text += f" saying {self.message!r}"
        return text


class Probe:
    """probe.exe, run in the prefix once per question."""

    def __init__(self, environment):
        self.environment = environment

    def run(self, *args, timeout):
        # Output goes through a file: a desktop process started by the probe would inherit a
        # pipe and keep it open long after the probe ended.
        with tempfile.TemporaryFile() as output:
            try:
                completed = subprocess.run(
                    ["wine", str(self.environment.probe_exe), *map(str, args)],
                    env=self.environment.env, stdin=subprocess.DEVNULL, stdout=output,
                    stderr=subprocess.DEVNULL, timeout=timeout)
            except subprocess.TimeoutExpired:
                raise AssertionError(f"probe {' '.join(map(str, args))} did not end within "
                                     f"{timeout} s") from None
            output.seek(0)
            text = output.read().decode("utf-8", errors="replace")
        try:
            return completed.returncode, json.loads(text)
        except ValueError:
            raise AssertionError(f"probe {' '.join(map(str, args))} printed no JSON "
                                 f"(exit code {completed.returncode}): {text!r}") from None

    def windows(self):
        _, windows = self.run("list", timeout=PROBE_SLACK)
        return [Window(window) for window in windows]

    def window(self, hwnd):
        """Any window by its handle, a wizard's page inside its frame say, or None."""
        code, window = self.run("window", hwnd, timeout=PROBE_SLACK)
        return Window(window) if code == 0 else None

    def wait(self, timeout_ms, **filters):
        """The first visible window that matches title=, class_name=, exe=, or None."""
        keys = {"title": "title", "class_name": "class", "exe": "exe"}
        args = [f"{keys[key]}={value}" for key, value in filters.items()]
        code, window = self.run("wait", timeout_ms, *args,
                                timeout=timeout_ms / 1000 + PROBE_SLACK)
        return Window(window) if code == 0 and window else None

    def click(self, hwnd, control_id, timeout_ms=1000):
        """Presses a button; returns whether its handler returned within timeout_ms."""
        code, result = self.run("click", hwnd, control_id, timeout_ms,
                                timeout=timeout_ms / 1000 + PROBE_SLACK)
        if code != 0:
            raise AssertionError(f"no control {control_id} in window {hwnd}")
        return result["returned"]

    def close(self, hwnd):
        code, _ = self.run("close", hwnd, timeout=PROBE_SLACK)
        if code != 0:
            raise AssertionError(f"window {hwnd} to close does not exist")

    def command(self, hwnd, command_id):
        code, _ = self.run("command", hwnd, command_id, timeout=PROBE_SLACK)
        if code != 0:
            raise AssertionError(f"window {hwnd} for command {command_id} does not exist")

    def deliver(self, how, hwnd, message, wparam, lparam):
        """Posts or sends ("post", "send") a message to a window, as another program may;
        returns whether it was delivered (a send: answered within 2 s)."""
        code, result = self.run(how, hwnd, message, wparam, lparam, timeout=PROBE_SLACK)
        if code != 0:
            raise AssertionError(f"window {hwnd} for message {message:#x} does not exist")
        return result["delivered"]

    def type(self, hwnd, *keys):
        """Types keys such as "Tab", "Shift+Tab", "Space" or "Alt+N" into the window, brought to
        the foreground; returns before the program has handled them."""
        code, result = self.run("type", hwnd, *keys, timeout=PROBE_SLACK)
        if code != 0:
            raise AssertionError(f"typing {' '.join(keys)} into window {hwnd}: "
                                 f"{result['error']}")

    def message_windows(self, class_name):
        """The handles of the message-only windows of that class."""
        code, result = self.run("messagewindows", class_name, timeout=PROBE_SLACK)
        if code != 0:
            raise AssertionError(f"the message-only windows of {class_name}: {result}")
        return result["windows"]

    def minimize(self, hwnd):
        code, _ = self.run("minimize", hwnd, timeout=PROBE_SLACK)
        if code != 0:
            raise AssertionError(f"window {hwnd} to minimise does not exist")

    def min_track_size(self):
        """The system's smallest outer size of a window, (width, height) in pixels."""
        _, metrics = self.run("metrics", timeout=PROBE_SLACK)
        return tuple(metrics["min_track"])

    def menu(self, hwnd):
        """The menu bar of a window, read inside its program: a list of items, each a dict with
        text, id (None for popups and separators), enabled, checked, separator and items (the
        popup's items, or None). None when the window has no menu bar."""
        code, menu = self.run("menu", hwnd, timeout=PROBE_SLACK)
        if code != 0:
            raise AssertionError(f"menu of window {hwnd}: {menu['error']}")
        return menu

    def choose(self, hwnd, *path):
        """Chooses a menu item by the captions on its path, e.g. ("&Main", "About"), typing the
        keys a user would into the window; returns whether its command reached the program.
        Fails when the window or the item does not exist, or the item is disabled."""
        code, result = self.run("choose", hwnd, *path, timeout=PROBE_SLACK)
        if "error" in result:
            raise AssertionError(f"choosing {' > '.join(path)} in window {hwnd}: "
                                 f"{result['error']}")
        return code == 0 and result["delivered"]


class Screen:
    """A screenshot of the whole X display, as 24-bit pixels."""

    def __init__(self, display):
        completed = subprocess.run(
            ["import", "-display", display, "-window", "root", "-depth", "8", "rgb:-"],
            stdin=subprocess.DEVNULL, capture_output=True, timeout=PROBE_SLACK)
        self.pixels = completed.stdout
        if completed.returncode != 0 or len(self.pixels) != SCREEN_WIDTH * SCREEN_HEIGHT * 3:
            raise AssertionError(f"screenshot of {display} failed: "
                                 f"{completed.stderr.decode(errors='replace')}")

    def pixel(self, x, y):
        offset = (y * SCREEN_WIDTH + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def region(self, left, top, right, bottom):
        return [self.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]


def crlf_text(lines):
    """The bytes of a text file of the given lines, each ended by CR LF."""
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def is_exclamation_orange(rgb):
    """The warning triangle of Wine's exclamation icon; its other icons hold no orange."""
    red, green, blue = rgb
    return red >= 190 and 80 <= green <= 200 and blue <= 90


class ProgramDirectory:
    """A fresh program directory under drive C, holding its own copy of Vontaro.exe."""

    def __init__(self, environment, name):
        self.path = environment.drive_c / "e2e" / name
        self.dos_path = f"C:\\e2e\\{name}\\"
        shutil.rmtree(self.path, ignore_errors=True)
        self.path.mkdir(parents=True)
        shutil.copy(environment.windows_build / "Vontaro.exe", self.path / "Vontaro.exe")
        self.exe = self.dos_path + "Vontaro.exe"

    def write(self, name, lines):
        (self.path / name).write_bytes(crlf_text(lines))


class VontaroRun:
    """One run of Vontaro.exe, started by `wine` and observed by the probe."""

    def __init__(self, environment, probe, directory, args, log_path, env=None):
        self.environment = environment
        self.probe = probe
        self.directory = directory
        with open(log_path, "ab") as log:
            self.process = subprocess.Popen(
                ["wine", directory.exe, *args], cwd=directory.path,
                env={**environment.env, **(env or {})},
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()

    def ended(self):
        return self.process.poll() is not None

    def stop(self):
        """Ends the run if it is still going, with what it started: by its process group,
        never by name."""
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        try:
            self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            pass

    def wait_window(self, timeout=WINDOW_TIMEOUT, **filters):
        """The first visible window of this run that matches the filters; fails when the run
        ends first or nothing shows within timeout seconds."""
        deadline = time.monotonic() + timeout
        while True:
            window = self.probe.wait(WAIT_SLICE_MS, exe=self.directory.exe, **filters)
            if window is not None:
                return window
            if self.ended():
                raise AssertionError(f"{self.directory.exe} ended with exit code "
                                     f"{self.process.returncode} before showing a window "
                                     f"matching {filters or 'anything'}")
            if time.monotonic() >= deadline:
                self.stop()
                raise AssertionError(f"{self.directory.exe} showed no window matching "
                                     f"{filters or 'anything'} within {timeout} s")

    def windows(self):
        """The visible top-level windows of this run."""
        return [window for window in self.probe.windows()
                if window.visible and window.data["exe"].lower() == self.directory.exe.lower()]

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            left = ", ".join(window.describe() for window in self.windows()) or "no window"
            self.stop()
            raise AssertionError(f"{self.directory.exe} did not end within {timeout} s "
                                 f"(showing {left})") from None


class VontaroTestCase(unittest.TestCase):
    """Base of the end-to-end cases: program directories, runs and what to expect of them."""

    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.attach(Environment.load(), "logs")

    @classmethod
    def attach(cls, environment, logs):
        """Runs the cases in environment; the recorder's logs go to the folder logs beside its
        prefix."""
        cls.environment = environment
        cls.probe = Probe(environment)
        cls.locator = environment.drive_c / "windows" / "Vontaro.ini"
        cls.logs = environment.prefix.parent / logs
        cls.logs.mkdir(exist_ok=True)

    def program_directory(self, label=""):
        name = f"{type(self).__name__}.{self._testMethodName}"
        return ProgramDirectory(self.environment, name + (f".{label}" if label else ""))

    def install_locator(self, lines):
        """Installs C:\\windows\\Vontaro.ini with the given lines, or removes it for None."""
        if lines is None:
            self.locator.unlink(missing_ok=True)
        else:
            self.locator.write_bytes(crlf_text(lines))

    def install(self, database, database_name="Vontaro.cfg", label=""):
        """A fresh program directory holding the database, named by the locator file."""
        directory = self.program_directory(label)
        if database is not None:
            directory.write(database_name, database)
        self.install_locator(["[Path]", directory.dos_path])
        return directory

    def start(self, directory, *args, env=None):
        """Starts Vontaro.exe of the directory, with env added to its environment; it is stopped
        after the test at the latest, or at the end of a with block."""
        log = self.logs / (directory.path.name + ".log")
        run = VontaroRun(self.environment, self.probe, directory, args, log, env)
        self.addCleanup(run.stop)
        return run

    def reg(self, *args):
        """Runs `wine reg` with the arguments in the prefix; returns its exit code."""
        completed = subprocess.run(["wine", "reg", *args], env=self.environment.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, timeout=60)
        return completed.returncode

    def open_kind_with(self, extension, class_name, program):
        """Makes program the command of the shell's "open" of files with the extension (such
        as ".html"), through a class of the test's own, for this case only."""
        keys = [rf"HKCR\{extension}", rf"HKCR\{class_name}"]
        for key in keys:
            self.addCleanup(self.reg, "delete", key, "/f")
        self.assertEqual(self.reg("add", keys[0], "/ve", "/d", class_name, "/f"), 0)
        self.assertEqual(self.reg("add", keys[1] + r"\shell\open\command", "/ve", "/d",
                                  f'"{program}" "%1"', "/f"), 0)

    def probe_in_background(self, *args, seconds=WINDOW_TIMEOUT * 4):
        """Runs a probe command that goes on for a while (hold, cover), as another program would,
        until the test ends; returns once the command has said what it got."""
        output = tempfile.NamedTemporaryFile(delete=False)
        self.addCleanup(os.unlink, output.name)
        process = subprocess.Popen(
            ["wine", str(self.environment.probe_exe), *map(str, args), str(seconds)],
            env=self.environment.env, stdin=subprocess.DEVNULL, stdout=output,
            stderr=subprocess.DEVNULL, start_new_session=True)

        def stop():
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
            process.wait(timeout=EXIT_TIMEOUT)

        self.addCleanup(stop)
        said = wineenv.poll(lambda: Path(output.name).read_text(),
                            lambda text: text or process.poll() is not None, WINDOW_TIMEOUT, 0.1)
        try:
            result = json.loads(said)
        except ValueError:
            raise AssertionError(f"probe {' '.join(map(str, args))} said {said!r}") from None
        if "error" in result:
            raise AssertionError(f"probe {' '.join(map(str, args))}: {result['error']}")
        return result

    def tip(self, run):
        """The text of the run's tooltip on the screen, or None when none shows."""
        for window in self.probe.windows():
            if (window.class_name == "tooltips_class32" and window.visible
                    and window.data["exe"].lower() == run.directory.exe.lower()):
                return window.data["text"]
        return None

    def main_window(self, run):
        """The main window of the run, failing with what was shown instead."""
        window = run.wait_window(title=MAIN_TITLE)
        if window.is_message_box:
            self.fail(f"expected the main window, got the box {window.describe()}")
        return window

    def message_box(self, run):
        """The first window of the run, which must be a message box."""
        window = run.wait_window()
        if not window.is_message_box:
            self.fail(f"expected a message box, got {window.describe()}")
        return window

    def assertNoMainWindow(self, run):
        """Only message boxes of the run are on the screen."""
        shown = [window.describe() for window in run.windows() if not window.is_message_box]
        self.assertEqual(shown, [], "the main window must not be shown")

    def assertWarning(self, box, text):
        """A warning: titled "Warning!", exclamation icon, one OK button, the exact text."""
        self.assertEqual((box.title, box.message), ("Warning!", text), box.describe())
        self.assertEqual(box.message_buttons, ["OK"], "a warning has just an OK button")
        self.assertExclamationIcon(box)

    def assertExclamationIcon(self, box):
        icon = box.control(MESSAGE_ICON_ID)
        self.assertTrue(icon is not None and icon["visible"], f"{box.describe()} has no icon")
        left, top = box.client[0] + icon["rect"][0], box.client[1] + icon["rect"][1]
        right, bottom = box.client[0] + icon["rect"][2], box.client[1] + icon["rect"][3]

        def orange_share():
            pixels = Screen(self.environment.display).region(left, top, right, bottom)
            return sum(map(is_exclamation_orange, pixels)) / max(len(pixels), 1)

        # The box may not have painted yet; a tenth of the icon orange is the triangle.
        share = wineenv.poll(orange_share, lambda value: value >= 0.1, PAINT_TIMEOUT, 0.2)
        self.assertGreaterEqual(share, 0.1,
                                f"the icon of {box.describe()} is not the exclamation icon")

    def assertColourAt(self, points, expected):
        """Every screen point shows the expected colour, once painting has settled."""
        def colours():
            screen = Screen(self.environment.display)
            return [screen.pixel(x, y) for x, y in points]

        self.assertEqual(wineenv.poll(colours, lambda found: found == [expected] * len(points),
                                      PAINT_TIMEOUT, 0.2),
                         [expected] * len(points), f"colours at the screen points {points}")

    def assertStartUpEndsWithWarning(self, run, text):
        """The run shows only the warning, and ends when it is closed."""
        box = self.message_box(run)
        self.assertWarning(box, text)
        self.assertNoMainWindow(run)
        self.close_and_expect_end(run, box)

    def close_and_expect_end(self, run, box):
        """Presses OK on the box; the run must then end. Returns its exit code."""
        self.probe.close(box.hwnd)
        return run.wait_exit()


class SessionTestCase(VontaroTestCase):
    """Base of the cases that need a Wine session of their own: session_type makes it (a prefix
    and display set up for them, closed after the last case); logs_folder names their log folder."""

    session_type = None
    logs_folder = None

    @classmethod
    def setUpClass(cls):
        cls.session = cls.session_type()
        cls.attach(cls.session.environment(), cls.logs_folder)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()
