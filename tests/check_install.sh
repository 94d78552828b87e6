#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs is there: programs,
# launchers, icons at every size, store metadata, the file type and the samples; the prefix's
# MIME and launcher caches brought up to date, so that GIO reports an .ovn file's type and
# ordovan's launcher as its default handler; a staged install (DESTDIR) writes no caches.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
staged=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$staged" "$home"' EXIT
fail() { echo "$*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
expect=(
  bin/ordovan bin/vaskel
  share/applications/org.korvath.ordovan.desktop share/applications/org.korvath.vaskel.desktop
  share/metainfo/org.korvath.ordovan.metainfo.xml share/metainfo/org.korvath.vaskel.metainfo.xml
  share/icons/hicolor/scalable/apps/org.korvath.ordovan.svg
  share/icons/hicolor/scalable/apps/org.korvath.vaskel.svg
  share/mime/packages/org.korvath.ordovan.xml
  share/korvath/examples/valdrin/korvath.ini share/korvath/examples/valdrin/valdrin.ovn
  share/korvath/examples/gharok/korvath.ini share/korvath/examples/gharok/gharok.ovn
  share/korvath/examples/terrain/terrain.ini
)
for size in 16 24 32 48 64 128 256; do
  for id in org.korvath.ordovan org.korvath.vaskel; do
    expect+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
  done
done
for f in "${expect[@]}"; do
  [ -e "$prefix/$f" ] || fail "missing after install: $f"
done
[ -x "$prefix/bin/ordovan" ] && [ -x "$prefix/bin/vaskel" ]
for size in 16 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/org.korvath.ordovan.png" |
    grep -q "PNG image data, $size x $size" || fail "the $size pixel icon is not $size x $size"
done
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null ||
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml

# The caches of the prefix, and what GIO makes of them for a user with nothing of their own.
[ -e "$prefix/share/mime/mime.cache" ] || fail "the install did not update the MIME cache"
grep -qx "application/x-korvath-ordovan=org.korvath.ordovan.desktop;" \
  "$prefix/share/applications/mimeinfo.cache" || fail "the install did not update mimeinfo.cache"
cp "$prefix/share/korvath/examples/valdrin/valdrin.ovn" "$home/army.ovn"
as_user() {
  env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" LANG=C.UTF-8 XDG_DATA_DIRS="$prefix/share" \
    XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" "$@"
}
type=$(as_user gio info -a standard::content-type "$home/army.ovn" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-korvath-ordovan ] || fail "GIO sees an .ovn file as '$type'"
handlers=$(as_user gio mime application/x-korvath-ordovan)
grep -q "^Default application for .*: org.korvath.ordovan.desktop$" <<<"$handlers" ||
  fail "GIO's default for .ovn: $handlers"

# A staged install is for a package: the caches are the system's to build.
DESTDIR="$staged" cmake --install "$build" --prefix /usr >/dev/null
[ -x "$staged/usr/bin/ordovan" ] || fail "the staged install put no program in place"
[ ! -e "$staged/usr/share/mime/mime.cache" ] && [ ! -e "$staged/usr/share/applications/mimeinfo.cache" ] ||
  fail "a staged install wrote the desktop's caches"
echo "install layout ok"
