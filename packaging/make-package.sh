#!/usr/bin/env bash
# Makes the setup program and the portable zip from a built Windows tree:
#   make-package.sh WINDOWS_BUILD OUTPUT_DIR
# writes OUTPUT_DIR/Vontaro-VERSION-setup.exe, OUTPUT_DIR/Vontaro-VERSION-portable.zip,
# OUTPUT_DIR/SHA256SUMS and the winget manifest OUTPUT_DIR/winget/*.yaml. VERSION is the one the
# tree's Version.h was generated with, the version of its Vontaro.exe. vontaro-check.exe goes
# into both when the tree holds it; the user's guide Vontaro.html must be there. With a certificate (VONTARO_SIGN_CERT and VONTARO_SIGN_PASSWORD,
# see sign.sh) the programs, the uninstaller and the setup program are signed, and SHA256SUMS
# gets the detached signature SHA256SUMS.p7s. The setup program and the zip are the same byte
# for byte whenever they are made from the same tree: their files carry the time of the
# repository's last commit (or SOURCE_DATE_EPOCH). Needs makensis, python3 and, for signing,
# osslsigncode and openssl; builds nothing (scripts/package.sh builds the tree first).
set -euo pipefail

if [ "$#" -ne 2 ]; then
    echo "usage: $0 WINDOWS_BUILD OUTPUT_DIR" >&2
    exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(dirname "$here")"
source "$here/sign.sh"
check_signing_settings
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
for needed in Vontaro.exe Vontaro.html; do
    if [ ! -f "$build/$needed" ]; then
        echo "error: no $build/$needed: build the windows preset first" >&2
        exit 1
    fi
done
checker="$build/vontaro-check.exe"

setup="$output/Vontaro-$version-setup.exe"
zip_file="$output/Vontaro-$version-portable.zip"
rm -f "$setup" "$zip_file" "$output/SHA256SUMS" "$output/SHA256SUMS.p7s"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || echo 315532800)
fi
export SOURCE_DATE_EPOCH

# Text files for Windows get CR LF line ends, whatever the checkout gave them.
crlf() { sed 's/\r$//; s/$/\r/' "$1"; }

# The files as they go into both: the zip's one folder, and what setup installs from.
work="$(mktemp -d "$output/package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
stage="$work/Vontaro-$version"
mkdir "$stage"
cp "$build/Vontaro.exe" "$build/Vontaro.html" "$source_dir/examples/Vontaro.cfg" "$stage/"
crlf "$here/Vontaro.ini" >"$stage/Vontaro.ini"
crlf "$source_dir/LICENSE" >"$stage/LICENSE.txt"
programs=(Vontaro.exe)
if [ -f "$checker" ]; then
    cp "$checker" "$stage/"
    programs+=(vontaro-check.exe)
    checker_line="  vontaro-check.exe  checks a database and says where it goes wrong"
else
    checker_line=""
fi
sed -e "s/@VERSION@/$version/g" -e "/@CHECKER_LINE@/{s/@CHECKER_LINE@/$checker_line/;/^$/d}" \
    "$here/README.txt" >"$work/README.in"
crlf "$work/README.in" >"$stage/README.txt"

if signing_configured; then
    echo "Signing with $VONTARO_SIGN_CERT"
    for program in "${programs[@]}"; do
        sign_program "$stage/$program"
    done
else
    echo "No certificate (VONTARO_SIGN_CERT and VONTARO_SIGN_PASSWORD): nothing is signed"
fi

# Vontaro.exe keeps names beyond the ANSI code page when its manifest asks for UTF-8; setup
# then accepts such a directory where Windows honours that.
nsis_options=()
if grep -a -q '<activeCodePage[^>]*>UTF-8</activeCodePage>' "$stage/Vontaro.exe"; then
    nsis_options+=(-DUTF8_CODE_PAGE)
fi
# setup stores each file's time: that of the tree, not of the copy.
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
makensis -V2 -WX -DVERSION="$version" -DPROGRAMS="$stage" -DSOURCE="$source_dir" \
    -DOUTFILE="$setup" "${nsis_options[@]}" "$here/Vontaro.nsi"
if signing_configured; then
    sign_program "$setup"
fi

python3 "$here/make_zip.py" "$stage" "$zip_file"

(cd "$output" && sha256sum "$(basename "$setup")" "$(basename "$zip_file")" >SHA256SUMS)
if signing_configured; then
    sign_detached "$output/SHA256SUMS"
fi

# The winget manifest of this release, in winget/ beside the files it names.
setup_sha256=$(sha256sum "$setup" | cut -d' ' -f1 | tr a-f A-F)
zip_sha256=$(sha256sum "$zip_file" | cut -d' ' -f1 | tr a-f A-F)
rm -rf "$output/winget"
mkdir "$output/winget"
for manifest in "$here"/winget/*.yaml; do
    sed -e "s/@VERSION@/$version/g" -e "s/@SETUP_SHA256@/$setup_sha256/g" \
        -e "s/@ZIP_SHA256@/$zip_sha256/g" "$manifest" >"$output/winget/$(basename "$manifest")"
done

echo "$setup"
echo "$zip_file"
echo "$output/SHA256SUMS"
echo "$output/winget"
