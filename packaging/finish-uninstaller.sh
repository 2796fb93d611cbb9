#!/usr/bin/env bash
# Run by makensis on the uninstaller it has just made (!uninstfinalize in Vontaro.nsi), before
# it goes into the setup program: describes it as the uninstaller, and signs it when a
# certificate is configured (sign.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/sign.sh"

python3 "$here/describe_uninstaller.py" "$1" "Vontaro uninstaller"
if signing_configured; then
    sign_program "$1"
fi
