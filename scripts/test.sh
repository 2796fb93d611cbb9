#!/usr/bin/env bash
# Installs what is missing, builds every preset with warnings as errors and runs every test:
# natively the unit tests, the fuzz targets over their seeds, the Windows build of the unit
# tests under Wine and the end-to-end tests of the real Vontaro.exe under Wine; the unit tests
# again under the address and undefined-behaviour sanitizers; and each libFuzzer target for a
# bounded time. Arguments go to each ctest run (for instance -L unit or -R Panel).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)
for preset in windows native sanitize fuzz; do
    cmake --preset "$preset" -DVONTARO_WARNINGS_AS_ERRORS=ON >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done
for preset in native sanitize fuzz; do
    ctest --preset "$preset" "$@"
done
