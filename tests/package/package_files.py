"""Where the package under test is, and what it should hold: set by CTest (CMakeLists.txt)."""

import os
from pathlib import Path

SOURCE_DIR = Path(os.environ["VONTARO_SOURCE_DIR"])
WINDOWS_BUILD = Path(os.environ["VONTARO_WINDOWS_BUILD_DIR"])
PACKAGE_DIR = Path(os.environ["VONTARO_PACKAGE_DIR"])
# The same package, signed with a throwaway certificate (make_signed_package.py).
SIGNED_DIR = Path(os.environ["VONTARO_SIGNED_PACKAGE_DIR"])
# The project's version as CMake has it, not as the package script read it.
VERSION = os.environ["VONTARO_VERSION"]

SETUP = PACKAGE_DIR / f"Vontaro-{VERSION}-setup.exe"
PORTABLE_ZIP = PACKAGE_DIR / f"Vontaro-{VERSION}-portable.zip"
SAMPLE = SOURCE_DIR / "examples" / "Vontaro.cfg"
CHECKER = WINDOWS_BUILD / "vontaro-check.exe"


def programs():
    """The programs that the package carries: the checker only when it has been built."""
    return ["Vontaro.exe"] + (["vontaro-check.exe"] if CHECKER.is_file() else [])
