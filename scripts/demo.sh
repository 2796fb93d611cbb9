#!/usr/bin/env bash
# Builds Vontaro.exe and runs it under Wine on the sample database examples/Vontaro.cfg.
# With a usable $DISPLAY the window shows there until it is closed; without one the demo uses
# a virtual display and saves a screenshot to build/demo/vontaro-demo.png.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh
cmake --preset windows >/dev/null
# The program and the probe that waits for its window, nothing else.
cmake --build --preset windows -j "$(nproc)" --target Vontaro probe
PYTHONDONTWRITEBYTECODE=1 exec python3 tools/wine/demo.py --source "$root"
