#!/usr/bin/env bash
# Fetches the Google Benchmark sources of Debian's own package into build/deps/, for the
# Windows build of the benchmarks, and prints their directory. Debian ships the library only
# built for Linux. Uses a private source list: the machine's apt configuration is untouched.
set -euo pipefail
cd "$(dirname "$0")/.."

deps="$PWD/build/deps"
existing=$(find "$deps" -maxdepth 1 -type d -name 'benchmark-*' 2>/dev/null | head -n 1 || true)
if [ -n "$existing" ]; then
    echo "$existing"
    exit 0
fi

apt_dir="$deps/apt"
mkdir -p "$apt_dir/lists/partial"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
         -o "Dir::State::Lists=$apt_dir/lists")
apt-get "${options[@]}" update -qq >&2
(cd "$deps" && apt-get "${options[@]}" source --download-only benchmark >&2 2>/dev/null)
tar -xzf "$deps"/benchmark_*.orig.tar.gz -C "$deps"
find "$deps" -maxdepth 1 -type d -name 'benchmark-*' | head -n 1
