#!/usr/bin/env bash
# Installs what the build and the tests need, only what is missing.
set -euo pipefail
need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for p in cmake ninja-build g++ mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 xvfb fonts-wine \
         fonts-dejavu-core \
         googletest libgtest-dev libbenchmark-dev iproute2 util-linux python3 x11-utils imagemagick \
         clang-format clang lld libclang-rt-14-dev nsis zip unzip xdotool; do
    have "$p" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    echo "deps: installing ${need[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi
