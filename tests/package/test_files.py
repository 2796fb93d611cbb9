"""The files of the package: the portable zip's contents, the programs' resources, the checksums,
the same zip from a second run, and the signatures of a signed package."""

import hashlib
import html
import os
import re
import struct
import subprocess
import tempfile
import unittest
import zipfile
import zlib
from pathlib import Path

import yaml

from package_files import (PORTABLE_ZIP, SAMPLE, SETUP, SIGNED_DIR, SOURCE_DIR, VERSION,
                           WINDOWS_BUILD, programs)
from pe_image import IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE, RT_MANIFEST, PeImage

SAMPLE_LOCATOR = b"[Path]\r\nC:\\Vontaro\\\r\n"
IMAGE_FILE_MACHINE_I386 = 0x14C
PE32_MAGIC = 0x10B
IMAGE_SUBSYSTEM_WINDOWS_GUI, IMAGE_SUBSYSTEM_WINDOWS_CUI = 2, 3
TOP = f"Vontaro-{VERSION}/"
ICON_SIZES = [(size, size) for size in (16, 20, 24, 32, 40, 48, 64, 256)]
# What every program of the package says of itself besides its description.
PUBLISHED = {"CompanyName": "The Vontaro project", "ProductName": "Vontaro",
             "ProductVersion": VERSION, "FileVersion": VERSION,
             "LegalCopyright": "Copyright (c) 2026 The Vontaro project"}
DESCRIPTIONS = {"Vontaro.exe": "Vontaro", "vontaro-check.exe": "Vontaro database checker"}


def run_package_script(output, **environment):
    subprocess.run([SOURCE_DIR / "packaging" / "make-package.sh", WINDOWS_BUILD, output],
                   check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, **environment))


class PortableZipTest(unittest.TestCase):
    def setUp(self):
        self.zip = zipfile.ZipFile(PORTABLE_ZIP)
        self.addCleanup(self.zip.close)

    def test_holds_one_folder_with_the_programs_guide_licence_samples_and_readme(self):
        self.assertEqual(sorted(self.zip.namelist()),
                         sorted([TOP] + [TOP + name for name in programs() + [
                             "Vontaro.html", "LICENSE.txt", "Vontaro.cfg", "Vontaro.ini",
                             "README.txt"]]),
                         "everything in one folder named for the version")
        for name in programs() + ["Vontaro.html"]:
            self.assertEqual(self.zip.read(TOP + name), (WINDOWS_BUILD / name).read_bytes(),
                             f"{name} is the one of the Windows build")
        self.assertEqual(self.zip.read(TOP + "Vontaro.cfg"), SAMPLE.read_bytes())
        self.assertEqual(self.zip.read(TOP + "Vontaro.ini"), SAMPLE_LOCATOR)
        licence = self.zip.read(TOP + "LICENSE.txt")
        self.assertEqual(licence.replace(b"\r\n", b"\n"), (SOURCE_DIR / "LICENSE").read_bytes())
        self.assertIn(b"MIT License", licence)
        self.assertIn(b"Copyright (c) 2026 The Vontaro project", licence)

    def test_text_files_have_crlf_line_ends_and_the_readme_says_where_the_locator_goes(self):
        for name in ("README.txt", "LICENSE.txt", "Vontaro.ini"):
            text = self.zip.read(TOP + name)
            self.assertTrue(text.endswith(b"\r\n"), f"the last line of {name} ends with CR LF")
            self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), f"bare LF in {name}")
            self.assertEqual(text.count(b"\r"), text.count(b"\r\n"), f"bare CR in {name}")
        text = self.zip.read(TOP + "README.txt").decode("ascii")
        for needed in (f"Vontaro {VERSION}", "Windows directory", "[Path]\r\n       C:\\Vontaro\\",
                       "final backslash", "Vontaro.html", "%APPDATA%\\Vontaro\\",
                       "no administrator rights"):
            self.assertIn(needed, text)
        self.assertEqual("vontaro-check.exe" in text, "vontaro-check.exe" in programs(),
                         "the README lists the checker exactly when the zip holds it")

    def test_the_guide_is_one_page_that_needs_nothing_beside_it(self):
        page = self.zip.read(TOP + "Vontaro.html").decode("utf-8")
        title = re.search(r"<title>(.*?)</title>", page)
        self.assertEqual(title and html.unescape(title.group(1)), "Vontaro user's guide")
        headings = [html.unescape(heading) for heading in re.findall(r"<h2[^>]*>(.*?)</h2>", page)]
        # What a user needs, in this order, among whatever else the guide tells.
        needed = ["Installing", "How Vontaro finds its files", "The database file", "Using it",
                  "Checking a database"]
        self.assertEqual([heading for heading in headings if heading in needed], needed)
        # Its picture and its style sheet are inside it.
        sources = re.findall(r'<img[^>]* src="([^"]{0,20})', page)
        self.assertTrue(sources, "no picture")
        self.assertEqual(set(sources), {"data:image/png;base6"}, "a picture beside it")
        self.assertFalse(re.search(r"<link[^>]*stylesheet", page), "a style sheet beside it")

    def test_the_zip_and_the_setup_program_are_the_same_byte_for_byte_when_made_again(self):
        with tempfile.TemporaryDirectory() as again:
            run_package_script(again)
            for made in (PORTABLE_ZIP, SETUP, PORTABLE_ZIP.parent / "SHA256SUMS"):
                self.assertEqual((Path(again) / made.name).read_bytes(), made.read_bytes(),
                                 made.name)


class ChecksumsTest(unittest.TestCase):
    def test_sha256sums_holds_both_files(self):
        lines = (PORTABLE_ZIP.parent / "SHA256SUMS").read_text().splitlines()
        self.assertEqual(lines, [f"{hashlib.sha256(path.read_bytes()).hexdigest()}  {path.name}"
                                 for path in (SETUP, PORTABLE_ZIP)])


class WingetManifestTest(unittest.TestCase):
    """The manifest that make-package.sh writes beside the files: what winget needs of it."""

    def manifests(self):
        folder = PORTABLE_ZIP.parent / "winget"
        return {path.name: yaml.safe_load(path.read_text()) for path in folder.glob("*.yaml")}

    def test_each_file_has_the_fields_winget_requires_with_this_version(self):
        manifests = self.manifests()
        kinds = {name: manifest.get("ManifestType") for name, manifest in manifests.items()}
        self.assertEqual(kinds, {"Vontaro.Vontaro.yaml": "version",
                                 "Vontaro.Vontaro.installer.yaml": "installer",
                                 "Vontaro.Vontaro.locale.en-US.yaml": "defaultLocale"})
        required = {"version": ["DefaultLocale"], "installer": ["Installers"],
                    "defaultLocale": ["PackageLocale", "Publisher", "PackageName", "License",
                                      "ShortDescription"]}
        for name, manifest in manifests.items():
            with self.subTest(name):
                for field in ["PackageIdentifier", "PackageVersion", "ManifestVersion",
                              *required[manifest["ManifestType"]]]:
                    self.assertTrue(manifest.get(field), f"{field} is missing")
                self.assertEqual(manifest["PackageIdentifier"], "Vontaro.Vontaro")
                self.assertEqual(manifest["PackageVersion"], VERSION)
                self.assertRegex(manifest["PackageIdentifier"], r"^[^.\s]+(\.[^.\s]+)+$")
        self.assertEqual(manifests["Vontaro.Vontaro.yaml"]["DefaultLocale"],
                         manifests["Vontaro.Vontaro.locale.en-US.yaml"]["PackageLocale"])

    def test_the_installers_name_the_files_made_with_their_hashes_and_exit_codes(self):
        installer = self.manifests()["Vontaro.Vontaro.installer.yaml"]
        digest = {path.name: hashlib.sha256(path.read_bytes()).hexdigest().upper()
                  for path in (SETUP, PORTABLE_ZIP)}
        found = [(entry["InstallerType"], entry.get("Scope"), entry["Architecture"],
                  entry["InstallerUrl"].rsplit("/", 1)[1], entry["InstallerSha256"],
                  entry.get("InstallerSwitches", {}).get("Custom"))
                 for entry in installer["Installers"]]
        self.assertEqual(found, [
            ("nullsoft", "machine", "x86", SETUP.name, digest[SETUP.name], "/ALLUSERS"),
            ("nullsoft", "user", "x86", SETUP.name, digest[SETUP.name], "/CURRENTUSER"),
            ("zip", None, "x86", PORTABLE_ZIP.name, digest[PORTABLE_ZIP.name], None)])
        for entry in installer["Installers"]:
            self.assertIn(f"/v{VERSION}/", entry["InstallerUrl"])
        portable = installer["Installers"][2]
        self.assertEqual(portable["NestedInstallerType"], "portable")
        with zipfile.ZipFile(PORTABLE_ZIP) as archive:
            for nested in portable["NestedInstallerFiles"]:
                self.assertIn(nested["RelativeFilePath"].replace("\\", "/"), archive.namelist())
        self.assertEqual(sorted(code["InstallerReturnCode"]
                                for code in installer["ExpectedReturnCodes"]), [2, 3, 4, 5])


class ProgramsTest(unittest.TestCase):
    def test_every_program_is_a_32_bit_windows_program_that_says_what_it_is(self):
        cases = [(WINDOWS_BUILD / name, IMAGE_SUBSYSTEM_WINDOWS_GUI if name == "Vontaro.exe"
                  else IMAGE_SUBSYSTEM_WINDOWS_CUI, DESCRIPTIONS[name]) for name in programs()]
        cases.append((SETUP, IMAGE_SUBSYSTEM_WINDOWS_GUI, "Vontaro setup program"))
        for path, subsystem, description in cases:
            with self.subTest(path.name):
                image = PeImage(path.read_bytes())
                self.assertEqual((image.machine, image.magic, image.subsystem),
                                 (IMAGE_FILE_MACHINE_I386, PE32_MAGIC, subsystem))
                self.assertEqual(image.version_strings(),
                                 {**PUBLISHED, "FileDescription": description,
                                  **({"InternalName": path.stem,
                                      "OriginalFilename": path.name}
                                     if path != SETUP else {})})
                self.assertEqual(image.icon_sizes(), ICON_SIZES)
                self.assertTrue(image.has_manifest())

    def test_setup_asks_for_elevation_only_of_administrators(self):
        manifests = [data for (kind, _), data in PeImage(SETUP.read_bytes()).resources().items()
                     if kind == RT_MANIFEST]
        self.assertEqual(len(manifests), 1)
        level = re.search(rb'requestedExecutionLevel\s+level="(\w+)"', manifests[0])
        self.assertEqual(level and level.group(1), b"highestAvailable",
                         "a user who is no administrator installs for themselves unasked")

    def test_icons_are_32_bit_with_alpha_and_the_large_one_is_a_transparent_png(self):
        for path in [WINDOWS_BUILD / name for name in programs()] + [SETUP]:
            for width, height, image in PeImage(path.read_bytes()).icon_images():
                with self.subTest(f"{path.name} {width}x{height}"):
                    if width == 256:
                        self.assertEqual(image[:8], b"\x89PNG\r\n\x1a\n")
                        self.assertEqual(image[25], 6, "PNG colour type RGBA")
                        self.assertEqual(png_first_pixel(image)[3], 0,
                                         "the corner is transparent")
                        continue
                    _, bitmap_width, _, _, bit_count = struct.unpack_from("<IiiHH", image)
                    self.assertEqual((bitmap_width, bit_count), (width, 32))
                    pixels = image[40:40 + 4 * width * height]
                    # The rounded corners: partly transparent pixels, smooth on any background.
                    self.assertTrue(set(pixels[3::4]) - {255}, "the alpha channel is unused")

    def test_vontaro_is_terminal_services_aware_and_built_without_a_time_stamp(self):
        for name in programs():
            with self.subTest(name):
                image = PeImage((WINDOWS_BUILD / name).read_bytes())
                self.assertTrue(image.dll_characteristics
                                & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE,
                                "else a Remote Desktop server gives it a Windows directory of "
                                "each user's own, without setup's locator file")
                self.assertEqual(image.timestamp, 0, "the same sources give the same program")


def png_first_pixel(png):
    """The RGBA of the top left pixel of an 8-bit RGBA PNG: whatever the first row's filter,
    its first pixel is stored as it is."""
    position, data = 8, b""
    while position < len(png):
        length, kind = struct.unpack_from(">I4s", png, position)
        if kind == b"IDAT":
            data += png[position + 8:position + 8 + length]
        position += 12 + length
    return tuple(zlib.decompress(data)[1:5])


class SigningTest(unittest.TestCase):
    """The package made with a throwaway certificate (make_signed_package.py)."""

    def verify(self, path):
        completed = subprocess.run(["osslsigncode", "verify", "-CAfile",
                                    SIGNED_DIR / "certificate.pem", "-in", path],
                                   stdin=subprocess.DEVNULL, capture_output=True, text=True)
        return completed.returncode, completed.stdout

    def test_the_setup_program_and_the_programs_in_the_zip_are_signed(self):
        setup = SIGNED_DIR / SETUP.name
        code, output = self.verify(setup)
        self.assertEqual(code, 0, output)
        self.assertIn("CN=Vontaro test signing", output)
        with zipfile.ZipFile(SIGNED_DIR / PORTABLE_ZIP.name) as archive, \
                tempfile.TemporaryDirectory() as unpacked:
            archive.extractall(unpacked)
            for name in programs():
                code, output = self.verify(Path(unpacked) / TOP / name)
                self.assertEqual(code, 0, f"{name}: {output}")

    def test_the_checksums_carry_a_detached_signature_that_verifies(self):
        sums = SIGNED_DIR / "SHA256SUMS"
        completed = subprocess.run(
            ["openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in",
             sums.with_suffix(".p7s"), "-content", sums, "-CAfile",
             SIGNED_DIR / "certificate.pem", "-purpose", "any", "-out", os.devnull],
            stdin=subprocess.DEVNULL, capture_output=True, text=True)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        self.assertFalse((PORTABLE_ZIP.parent / "SHA256SUMS.p7s").exists(),
                         "an unsigned package has no signature")

    def test_signed_with_a_fixed_time_the_package_is_the_same_when_made_again(self):
        again = SIGNED_DIR / "again"
        for name in (SETUP.name, PORTABLE_ZIP.name, "SHA256SUMS", "SHA256SUMS.p7s"):
            self.assertEqual((again / name).read_bytes(), (SIGNED_DIR / name).read_bytes(), name)

    def test_a_certificate_without_its_password_fails_and_makes_nothing(self):
        with tempfile.TemporaryDirectory() as output:
            environment = {name: value for name, value in os.environ.items()
                           if not name.startswith("VONTARO_SIGN_")}
            completed = subprocess.run(
                [SOURCE_DIR / "packaging" / "make-package.sh", WINDOWS_BUILD, output],
                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                env=dict(environment, VONTARO_SIGN_CERT=str(SIGNED_DIR / "certificate.pem")))
            self.assertNotEqual(completed.returncode, 0)
            self.assertIn("VONTARO_SIGN_PASSWORD", completed.stderr)
            self.assertEqual(list(Path(output).iterdir()), [])

    def test_without_a_certificate_nothing_is_signed_and_the_script_says_so(self):
        with tempfile.TemporaryDirectory() as output:
            completed = subprocess.run(
                [SOURCE_DIR / "packaging" / "make-package.sh", WINDOWS_BUILD, output],
                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                env={name: value for name, value in os.environ.items()
                     if not name.startswith("VONTARO_SIGN_")})
            self.assertEqual(completed.returncode, 0, completed.stderr)
            self.assertIn("nothing is signed", completed.stdout)
            code, _ = self.verify(Path(output) / SETUP.name)
            self.assertNotEqual(code, 0, "an unsigned setup program verifies")


if __name__ == "__main__":
    unittest.main()
