#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs is there.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
expect=(
  bin/ordovan bin/vaskel
  share/applications/ordovan.desktop share/applications/vaskel.desktop
  share/icons/hicolor/scalable/apps/korvath-ordovan.svg
  share/icons/hicolor/scalable/apps/korvath-vaskel.svg
  share/mime/packages/korvath-ordovan.xml
  share/korvath/examples/valdrin/korvath.ini share/korvath/examples/valdrin/valdrin.ovn
  share/korvath/examples/terrain/terrain.ini
)
for f in "${expect[@]}"; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
[ -x "$prefix/bin/ordovan" ] && [ -x "$prefix/bin/vaskel" ]
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/ordovan.desktop" "$prefix/share/applications/vaskel.desktop"
fi
echo "install layout ok"
