#!/usr/bin/env bash
# Installs what is missing, makes the release build of the windows preset and from it
# build/package/Vontaro-VERSION-setup.exe (the NSIS setup program) and
# build/package/Vontaro-VERSION-portable.zip (packaging/make-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
packaging/make-package.sh build/windows build/package
