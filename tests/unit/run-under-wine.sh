#!/usr/bin/env bash
# Runs the Windows build of the unit tests under Wine, in a prefix of their own and without a
# display: they are a console program. Fails when the tests fail, and also when their summary
# says so, should Wine ever lose the exit code.
#
#     run-under-wine.sh TESTS.EXE PREFIX [GOOGLETEST ARGUMENTS...]
set -euo pipefail

exe=$1
prefix=$(realpath -m "$2") # Wine takes absolute prefixes only
shift 2

if [ ! -f "$exe" ]; then
    echo "missing $exe; build it with: cmake --preset windows && cmake --build --preset windows" >&2
    exit 1
fi

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=
# Wine takes the ANSI code page from the locale: code page 1252 for this one.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

output=$(mktemp)
# Only this prefix's server, started for these tests, is ended.
trap 'rm -f "$output"; wineserver -k >/dev/null 2>&1 || true' EXIT

if [ ! -f "$prefix/system.reg" ]; then
    rm -rf "$prefix"
    mkdir -p "$prefix"
    if ! wineboot -i >"$output" 2>&1; then
        cat "$output" >&2
        echo "cannot create the Wine prefix $prefix" >&2
        exit 1
    fi
fi

# Through a file, not a pipe: processes that Wine starts beside the tests inherit the output
# and would keep a pipe open after the tests have ended.
status=0
wine "$exe" --gtest_color=no "$@" </dev/null >"$output" 2>&1 || status=$?
tr -d '\r' <"$output"
if [ "$status" -ne 0 ]; then
    echo "the Windows unit tests failed under Wine (exit code $status)" >&2
    exit "$status"
fi
if grep -q '^\[  FAILED  \]' "$output" || ! grep -q '^\[  PASSED  \]' "$output"; then
    echo "the Windows unit tests did not all pass, although Wine reported success" >&2
    exit 1
fi
