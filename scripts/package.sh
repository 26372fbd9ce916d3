#!/usr/bin/env bash
# Builds the program as released (optimised, stripped, its version resource
# filled) and writes into dist/: the portable zip, the installer and
# SHA256SUMS of both. The version is the CMake project's.
#   PG_DIST=DIR   writes there instead of dist/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${PG_DIST:-$root/dist}
mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
cd "$root"
scripts/deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target pulsegauge
build="$root/build/release"
version=$(cat "$build/version.txt")
name="Pulsegauge-$version-x64"

# The files a user gets, with Windows line ends in the texts.
files="$build/package/files"
rm -rf "$build/package"
mkdir -p "$files"
cp "$build/app/pulsegauge.exe" "$files/pulsegauge.exe"
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/README.txt.in >"$files/README.txt"
sed -e 's/$/\r/' LICENSE >"$files/LICENSE.txt"

rm -f "$dist/$name.zip" "$dist/$name-setup.exe" "$dist/SHA256SUMS"
(cd "$files" && zip -q -X -9 "$dist/$name.zip" pulsegauge.exe README.txt LICENSE.txt)
makensis -V2 -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DFILES=$files" "-DICON=$build/app/pulsegauge.ico" \
    "-DOUTFILE=$dist/$name-setup.exe" packaging/installer.nsi
(cd "$dist" && sha256sum "$name.zip" "$name-setup.exe" >SHA256SUMS)
echo "package: $dist/$name.zip, $dist/$name-setup.exe, $dist/SHA256SUMS"
