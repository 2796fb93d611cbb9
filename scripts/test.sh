#!/usr/bin/env bash
# Installs what is missing, builds both presets with warnings as errors and runs every test:
# the unit tests natively and the end-to-end tests of the real Vontaro.exe under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)
cmake --preset windows -DVONTARO_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset windows -j "$jobs"
cmake --preset native -DVONTARO_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native "$@"
