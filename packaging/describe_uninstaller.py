"""Gives an NSIS uninstaller a FileDescription of its own.

NSIS writes the uninstaller from the setup program's own image, version resource included, so
the uninstaller would describe itself as the setup program. The description is rewritten in
place: the new text must not be longer than the old one, whose room it takes, null-padded. The
image's integrity check, a CRC-32 of everything from byte 512 to the check itself, is then
computed afresh; the first 512 bytes, which signing changes, are not part of it.

    describe_uninstaller.py UNINSTALLER DESCRIPTION
"""

import struct
import sys
import zlib
from pathlib import Path

KEY = "FileDescription".encode("utf-16-le") + b"\0\0"
NSIS_SIGNATURE = struct.pack("<I", 0xDEADBEEF) + b"NullsoftInst"
# The integrity check leaves out the first block, the PE headers.
UNCHECKED_BYTES = 512


def describe(image, description):
    """Puts description in place of the FileDescription value of the version resource."""
    key = image.find(KEY)
    if key < 0 or image.find(KEY, key + 1) >= 0:
        raise ValueError("not one FileDescription in the image")
    # A String of the version resource: wLength, wValueLength (characters, with the null),
    # wType, the key, padding to 32 bits from the String's start, the value.
    start = key - 6
    (value_length,) = struct.unpack_from("<H", image, start + 2)
    value = start + ((6 + len(KEY) + 3) & ~3)
    if len(description) + 1 > value_length:
        raise ValueError(f"{description!r} is longer than the description it replaces")
    text = description + "\0" * (value_length - len(description))
    image[value:value + 2 * value_length] = text.encode("utf-16-le")
    struct.pack_into("<H", image, start + 2, len(description) + 1)


def refresh_integrity_check(image):
    """Recomputes the CRC that NSIS checks before the uninstaller runs."""
    for offset in range(0, len(image), 512):
        if image[offset + 4:offset + 20] == NSIS_SIGNATURE:
            (following,) = struct.unpack_from("<i", image, offset + 24)
            check = offset + following - 4
            struct.pack_into("<I", image, check, zlib.crc32(image[UNCHECKED_BYTES:check]))
            return
    raise ValueError("no NSIS header in the image")


def main():
    path = Path(sys.argv[1])
    image = bytearray(path.read_bytes())
    describe(image, sys.argv[2])
    refresh_integrity_check(image)
    path.write_bytes(image)


if __name__ == "__main__":
    main()
