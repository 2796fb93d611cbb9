#!/usr/bin/env bash
# Makes the setup program and the portable zip from a built Windows tree:
#   make-package.sh WINDOWS_BUILD OUTPUT_DIR
# writes OUTPUT_DIR/Vontaro-VERSION-setup.exe and OUTPUT_DIR/Vontaro-VERSION-portable.zip.
# VERSION is the one the tree's Version.h was generated with, the version of its Vontaro.exe.
# vontaro-check.exe goes into both when the tree holds it. Needs makensis and zip; builds
# nothing else (scripts/package.sh builds the tree first).
set -euo pipefail

if [ "$#" -ne 2 ]; then
    echo "usage: $0 WINDOWS_BUILD OUTPUT_DIR" >&2
    exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(dirname "$here")"
build="$(cd "$1" && pwd)"
mkdir -p "$2"
output="$(cd "$2" && pwd)"

version_header="$build/generated/Version.h"
version=$(sed -n 's/^#define VONTARO_VERSION_TEXT "\([0-9.]*\)"$/\1/p' "$version_header" \
    2>/dev/null || true)
if [ -z "$version" ]; then
    echo "error: no VONTARO_VERSION_TEXT in $version_header: build the windows preset first" >&2
    exit 1
fi
if [ ! -f "$build/Vontaro.exe" ]; then
    echo "error: no $build/Vontaro.exe: build the windows preset first" >&2
    exit 1
fi
checker="$build/vontaro-check.exe"

setup="$output/Vontaro-$version-setup.exe"
zip_file="$output/Vontaro-$version-portable.zip"
rm -f "$setup" "$zip_file"

makensis -V2 -DVERSION="$version" -DWINDOWS_BUILD="$build" -DSOURCE="$source_dir" \
    -DOUTFILE="$setup" "$here/Vontaro.nsi"

# Text files for Windows get CR LF line ends, whatever the checkout gave them.
crlf() { sed 's/\r$//; s/$/\r/' "$1"; }

stage="$(mktemp -d "$output/portable.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
cp "$build/Vontaro.exe" "$source_dir/examples/Vontaro.cfg" "$stage/"
crlf "$here/Vontaro.ini" >"$stage/Vontaro.ini"
if [ -f "$checker" ]; then
    cp "$checker" "$stage/"
    checker_line="  vontaro-check.exe  checks a database and says where it goes wrong"
else
    checker_line=""
fi
sed -e "s/@VERSION@/$version/g" -e "/@CHECKER_LINE@/{s/@CHECKER_LINE@/$checker_line/;/^$/d}" \
    "$here/README.txt" >"$stage/README.in"
crlf "$stage/README.in" >"$stage/README.txt"
rm "$stage/README.in"
# -X: no Unix owners or times beyond the DOS ones, which Windows ignores anyway.
(cd "$stage" && zip -q -X "$zip_file" -- *)

echo "$setup"
echo "$zip_file"
