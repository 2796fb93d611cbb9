#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs the benchmarks: the reader, the
# loader and the start-up logic natively (Google Benchmark), then the real Vontaro.exe under
# Wine against a one-window program and the least program that shows the same window
# (bench/wine_bench.py). Asserts nothing; takes a few
# minutes. Arguments go to wine_bench.py (e.g. --runs 5).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" --target vontaro_bench
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
benchmark_source=$(scripts/fetch-benchmark.sh)
cmake --preset windows-bench -DVONTARO_BENCHMARK_SOURCE="$benchmark_source" >/dev/null
cmake --build --preset windows-bench -j "$jobs" --target vontaro_bench

echo "== The reader and the loader, native"
build/native/bench/vontaro_bench --benchmark_min_time=0.5

echo "== The same, built for Windows, under Wine"
prefix="$PWD/build/windows-bench/prefix"
WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all DISPLAY= \
    wine build/windows-bench/vontaro_bench.exe --benchmark_min_time=0.5
WINEPREFIX="$prefix" wineserver -k || true

echo "== Vontaro.exe under Wine against a one-window program and the floor"
PYTHONPATH="$PWD/tools/wine" PYTHONDONTWRITEBYTECODE=1 python3 bench/wine_bench.py "$@"
