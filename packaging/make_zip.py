"""Writes the portable zip, the same bytes for the same files whenever and wherever it is made.

    make_zip.py DIRECTORY ZIP

The zip holds DIRECTORY itself as its one top-level folder, with every file below it in name
order. Each entry carries the time SOURCE_DATE_EPOCH (seconds since 1970, UTC; the default is
the first time a zip can hold), no owner and no Unix rights, and is compressed the same way.
"""

import os
import sys
import time
import zipfile
from pathlib import Path

EARLIEST = (1980, 1, 1, 0, 0, 0)
FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_ARCHIVE = 0x10, 0x20


def entry(name, when, attributes):
    info = zipfile.ZipInfo(name, date_time=when)
    info.create_system = 0  # MS-DOS: the attributes are Windows' own
    info.external_attr = attributes
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    directory, output = Path(sys.argv[1]), Path(sys.argv[2])
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    when = max(EARLIEST, time.gmtime(int(epoch))[:6]) if epoch else EARLIEST
    top = directory.name
    with zipfile.ZipFile(output, "w") as archive:
        archive.writestr(entry(top + "/", when, FILE_ATTRIBUTE_DIRECTORY), b"")
        for path in sorted(directory.rglob("*")):
            name = top + "/" + path.relative_to(directory).as_posix()
            if path.is_dir():
                archive.writestr(entry(name + "/", when, FILE_ATTRIBUTE_DIRECTORY), b"")
            else:
                archive.writestr(entry(name, when, FILE_ATTRIBUTE_ARCHIVE), path.read_bytes(),
                                 compresslevel=9)


if __name__ == "__main__":
    main()
