"""Wine at work on the package: commands run in the package tests' prefix, paths on its drive
C, the registry, shortcuts and the icacls calls that Wine's stand-in reports."""

import re
import struct
import subprocess
import tempfile
from pathlib import Path, PureWindowsPath

# Wine's icacls changes nothing; it reports its command line on this debug channel.
ICACLS_DEBUG = "-all,fixme+icacls"
ICACLS_STUB = re.compile(r"fixme:icacls:main stub: (.*)")
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')

# Flags of the shell link header, and the order of its string data.
HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x1, 0x2, 0x80
STRING_DATA = [(0x4, "name"), (0x8, "relative path"), (0x10, "working directory"),
               (0x20, "arguments"), (0x40, "icon location")]
HAS_LOCAL_BASE_PATH = 0x1


class Wine:
    """Runs Windows programs in the prefix of an environment of harness.Environment."""

    def __init__(self, environment):
        self.drive_c = environment.drive_c
        self.env = dict(environment.env)
        # Shortcuts would otherwise become menu entries in the home directory of whoever runs
        # the tests.
        self.env["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"

    def run(self, *command, timeout, debug="-all"):
        """Runs command; returns its exit code, its output and Wine's messages. Both go through
        files: a desktop process that a program starts keeps an inherited pipe open."""
        with tempfile.TemporaryFile() as output, tempfile.TemporaryFile() as messages:
            code = subprocess.run(["wine", *command], env=dict(self.env, WINEDEBUG=debug),
                                  stdin=subprocess.DEVNULL, stdout=output, stderr=messages,
                                  timeout=timeout).returncode
            output.seek(0)
            messages.seek(0)
            return (code, output.read().decode("cp1252", errors="replace"),
                    messages.read().decode("cp1252", errors="replace"))

    def unix_path(self, windows_path):
        """The file behind a path on drive C, such as C:\\Vontaro Tools\\Vontaro.exe."""
        path = PureWindowsPath(windows_path)
        if path.drive.upper() != "C:":
            raise ValueError(f"{windows_path} is not on drive C")
        return self.drive_c.joinpath(*path.parts[1:])

    def registry_values(self, key):
        """The string and number values of a registry key as `reg query` shows them, or None
        when there is no such key."""
        code, output, _ = self.run("reg", "query", key, timeout=60)
        if code != 0:
            return None
        values = {}
        for line in output.splitlines():
            parts = line.strip().split("    ")
            if len(parts) == 3:
                values[parts[0]] = parts[2]
        return values


def windows_path(path):
    """The Windows path of a Unix file, through Wine's drive Z:."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def icacls_calls(messages):
    """The arguments of every icacls command that the Wine messages report, in order."""
    calls = []
    for match in ICACLS_STUB.finditer(messages):
        arguments = [re.sub(r"\\(.)", r"\1", text) for text in QUOTED.findall(match.group(1))]
        calls.append(arguments[1:])
    return calls


def read_shortcut(path):
    """The target and the string data of a shell link (.lnk) file, as a dict."""
    data = Path(path).read_bytes()
    (flags,) = struct.unpack_from("<I", data, 0x14)
    position = 0x4C
    if flags & HAS_ID_LIST:
        (size,) = struct.unpack_from("<H", data, position)
        position += 2 + size
    link = {}
    if flags & HAS_LINK_INFO:
        size, _, info_flags, _, base_offset = struct.unpack_from("<5I", data, position)
        if info_flags & HAS_LOCAL_BASE_PATH:
            start = position + base_offset
            link["target"] = data[start:data.index(b"\0", start)].decode("cp1252")
        position += size
    for flag, name in STRING_DATA:
        if flags & flag:
            (count,) = struct.unpack_from("<H", data, position)
            position += 2
            length = count * 2 if flags & IS_UNICODE else count
            text = data[position:position + length]
            # Wine counts a terminating null in the length, which Windows does not write.
            link[name] = text.decode("utf-16-le" if flags & IS_UNICODE else "cp1252").rstrip("\0")
            position += length
    return link
