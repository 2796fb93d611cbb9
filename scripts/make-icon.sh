#!/usr/bin/env bash
# Draws the program icon, a small window holding a grid of push buttons, at 32x32 and 16x16
# pixels with ImageMagick, and writes src/platform/win32/Vontaro.ico.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/src/platform/win32/Vontaro.ico"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One raised button: light top-left edge, dark bottom-right edge, grey face.
button() { # x0 y0 x1 y1
    printf ' -fill "#c0c0c0" -stroke none -draw "rectangle %d,%d %d,%d"' "$1" "$2" "$3" "$4"
    printf ' -stroke "#ffffff" -draw "line %d,%d %d,%d" -draw "line %d,%d %d,%d"' \
        "$1" "$2" "$3" "$2" "$1" "$2" "$1" "$4"
    printf ' -stroke "#404040" -draw "line %d,%d %d,%d" -draw "line %d,%d %d,%d"' \
        "$1" "$4" "$3" "$4" "$3" "$2" "$3" "$4"
}

# A window: dark outline, blue caption bar, light grey client area; then the buttons.
draw() { # size caption-height buttons...
    local size=$1 caption=$2
    shift 2
    local last=$((size - 1))
    local commands
    commands=$(printf -- '-fill "#e0e0e0" -stroke "#202020" -draw "rectangle 0,0 %d,%d"' \
        "$last" "$last")
    commands+=$(printf ' -fill "#000080" -stroke none -draw "rectangle 1,1 %d,%d"' \
        "$((last - 1))" "$caption")
    while [ "$#" -ge 4 ]; do
        commands+=$(button "$1" "$2" "$3" "$4")
        shift 4
    done
    eval convert -size "${size}x${size}" xc:none +antialias "$commands" -strip "PNG32:$work/icon$size.png"
}

# 32x32: two columns of three buttons.
draw 32 6 \
    4 9 14 14   17 9 27 14 \
    4 16 14 21  17 16 27 21 \
    4 23 14 28  17 23 27 28
# 16x16: two columns of two buttons.
draw 16 3 \
    2 5 6 8    9 5 13 8 \
    2 10 6 13  9 10 13 13

convert "$work/icon16.png" "$work/icon32.png" -strip "$out"
echo "Wrote $out"
