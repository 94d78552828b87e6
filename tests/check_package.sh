#!/usr/bin/env bash
# Builds the Debian package of the build folder, checks it as Debian does (lintian: no error;
# no desktop cache inside), extracts it into a scratch folder and runs the programs from there:
# --version, and a headless print of the installed sample army on the installed catalogue.
set -euo pipefail
build="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "$*" >&2; exit 1; }

(cd "$build" && cpack -B "$root/out" >/dev/null)
deb=$(ls "$root"/out/korvath_*.deb)
lintian --fail-on error "$deb" || fail "lintian found errors in $deb"
contents=$(dpkg-deb -c "$deb")
grep -q "usr/share/doc/korvath/copyright" <<<"$contents" || fail "no copyright file"
! grep -qE "mime/mime.cache|applications/mimeinfo.cache" <<<"$contents" ||
  fail "the package holds the desktop's caches"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation fonts-comic-neue fonts-symbola libqt6svg6 libqt6widgets6; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done

dpkg-deb -x "$deb" "$root/fs"
usr="$root/fs/usr"
run() { env -i HOME="$root" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }
run "$usr/bin/ordovan" --version | grep -qx "ordovan 1.16a" || fail "ordovan --version"
run "$usr/bin/vaskel" --version | grep -qx "vaskel 1.0" || fail "vaskel --version"
samples="$usr/share/korvath/examples"
run "$usr/bin/ordovan" --catalogue "$samples/valdrin" --print summary "$samples/valdrin/valdrin.ovn" \
  -o "$root/summary.pdf"
pdftotext "$root/summary.pdf" - | grep -q "Korvath Army Summary" || fail "the printed summary is empty"
run "$usr/bin/vaskel" --catalogue "$samples/terrain" --seed 1 -o "$root/terrain.pdf" >/dev/null
[ -s "$root/terrain.pdf" ] || fail "vaskel printed nothing"
desktop-file-validate "$usr"/share/applications/*.desktop
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >/dev/null
echo "package ok: $(basename "$deb")"
