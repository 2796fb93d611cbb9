"""What the package tests read from a Windows program file: its headers and its resources."""

import struct

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE = 0x8000
RESOURCE_DIRECTORY = 2


class PeImage:
    """A PE32 image: machine, subsystem, DLL characteristics, and its resource tree."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ image")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE image")
        self.machine, sections, self.timestamp = struct.unpack_from("<HHI", data, pe + 4)
        (optional_size,) = struct.unpack_from("<H", data, pe + 20)
        optional = pe + 24
        (self.magic,) = struct.unpack_from("<H", data, optional)
        self.subsystem, self.dll_characteristics = struct.unpack_from("<HH", data, optional + 68)
        # PE32: the data directories start at 96 of the optional header.
        self.resource_rva, _ = struct.unpack_from("<II", data,
                                                  optional + 96 + 8 * RESOURCE_DIRECTORY)
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8sIIII", data, table + 40 * i)
                         for i in range(sections)]

    def offset(self, rva):
        for _, virtual_size, address, raw_size, raw_pointer in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw_pointer + rva - address
        raise ValueError(f"RVA {rva:#x} is in no section")

    def resources(self):
        """{(type, name): data} for every resource of the image (any language)."""
        if not self.resource_rva:
            return {}
        base = self.offset(self.resource_rva)
        found = {}

        def entries(directory):
            named, ids = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                yield name, target

        for type_id, type_dir in entries(0):
            for name_id, name_dir in entries(type_dir & 0x7FFFFFFF):
                for _, leaf in entries(name_dir & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(rva)
                    found[(type_id, name_id)] = self.data[start:start + size]
        return found

    def version_strings(self):
        """The strings of the version resource's first string table, as a dict."""
        (data,) = [value for (kind, _), value in self.resources().items() if kind == RT_VERSION]
        return version_strings(data)

    def icon_sizes(self):
        """The (width, height) of every image of the first icon group; 0 stands for 256."""
        (group,) = [value for (kind, _), value in self.resources().items()
                    if kind == RT_GROUP_ICON][:1]
        (count,) = struct.unpack_from("<H", group, 4)
        return [(group[6 + 14 * i] or 256, group[7 + 14 * i] or 256) for i in range(count)]

    def icon_images(self):
        """(width, height, image) of every image of the first icon group, in its order: a
        BITMAPINFOHEADER and its pixels, or a PNG file."""
        resources = self.resources()
        (group,) = [value for (kind, _), value in resources.items() if kind == RT_GROUP_ICON][:1]
        (count,) = struct.unpack_from("<H", group, 4)
        images = []
        for i in range(count):
            entry = 6 + 14 * i
            (icon_id,) = struct.unpack_from("<H", group, entry + 12)
            images.append((group[entry] or 256, group[entry + 1] or 256,
                           resources[(RT_ICON, icon_id)]))
        return images

    def has_manifest(self):
        return any(kind == RT_MANIFEST for kind, _ in self.resources())


def align4(offset):
    return (offset + 3) & ~3


def version_strings(data):
    """The Strings of every StringTable of a VS_VERSIONINFO block, by key."""
    def node(start):
        length, value_length, kind = struct.unpack_from("<HHH", data, start)
        key_end = start + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[start + 6:key_end].decode("utf-16-le")
        return length, value_length, kind, key, align4(key_end + 2)

    def children(start):
        length, value_length, kind, _, value = node(start)
        # A text value counts its characters, a binary one its bytes.
        child = align4(value + (2 * value_length if kind == 1 else value_length))
        while child < start + length:
            (child_length,) = struct.unpack_from("<H", data, child)
            if child_length == 0:
                return
            yield child
            child = align4(child + child_length)

    if node(0)[3] != "VS_VERSION_INFO":
        raise ValueError("no version resource")
    strings = {}
    for info in children(0):
        if node(info)[3] != "StringFileInfo":
            continue
        for table in children(info):
            for string in children(table):
                _, value_length, _, key, value = node(string)
                text = data[value:value + 2 * value_length].decode("utf-16-le")
                strings[key] = text.split("\0", 1)[0]
    return strings
