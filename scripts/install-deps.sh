#!/usr/bin/env bash
# Installs what building and testing Vontaro needs on Debian, skipping what is there.
set -euo pipefail

packages=(cmake g++ make ninja-build googletest libgtest-dev libbenchmark-dev clang
          libclang-rt-14-dev g++-mingw-w64-i686 wine wine32:i386 xvfb xserver-xephyr xdotool
          imagemagick python3 python3-fonttools python3-yaml fonts-droid-fallback file nsis zip
          librsvg2-bin pandoc osslsigncode openssl icoutils)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
    need_update=1
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
        "${missing[@]}" >/dev/null
elif [ "${need_update:-0}" = 1 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
fi
