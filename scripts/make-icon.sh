#!/usr/bin/env bash
# Renders the program icon src/win32/resources/Vontaro.svg at 16, 20, 24, 32, 40, 48, 64 and 256
# pixels with rsvg-convert and writes them into src/win32/resources/Vontaro.ico with icotool:
# the small sizes as bitmaps, which every Windows reads, the 256 pixel one as PNG, as Windows
# Vista and later keep it.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source="$root/src/win32/resources/Vontaro.svg"
out="$root/src/win32/resources/Vontaro.ico"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

small=()
for size in 16 20 24 32 40 48 64; do
    rsvg-convert --width "$size" --height "$size" "$source" --output "$work/$size.png"
    small+=("$work/$size.png")
done
rsvg-convert --width 256 --height 256 "$source" --output "$work/256.png"
icotool --create --output "$out" "${small[@]}" --raw="$work/256.png"
echo "Wrote $out"
