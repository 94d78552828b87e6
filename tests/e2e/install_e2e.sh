#!/usr/bin/env bash
# After an install into a scratch prefix, the menu launcher works as a desktop starts it: its
# Exec line, run in an empty home folder (no catalogue there) with XDG_DATA_DIRS pointing at the
# prefix's share, brings up the main window on the installed sample catalogue; with a file, as
# a double-click on an .ovn file starts it, the window opens that army, of either installed race.
# Usage: install_e2e.sh <build folder> <xprobe binary>   (run under xvfb-run)
set -euo pipefail
build="$1"
XPROBE="$2"
here=$(dirname "$0")
source "$here/xdo.sh"

prefix=$(mktemp -d)
home=$(mktemp -d)
pid=""
trap 'status=$?; kill "$pid" 2>/dev/null || true; show_log_on_failure $status "$home/program.log"
      rm -rf "$prefix" "$home"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
launcher="$prefix/share/applications/org.korvath.ordovan.desktop"
desktop-file-validate "$launcher"
exec_line=$(sed -n 's/^Exec=//p' "$launcher")
grep -qx "MimeType=application/x-korvath-ordovan;" "$launcher" || fail "the launcher claims no .ovn files"

points_label=120,19,60,18

# launch [file]: runs the Exec line as a desktop would, %f replaced by the file (or dropped).
launch() {
  local command=${exec_line//%f/${1:-}}
  launch_command "$command"
}
launch_command() {
  local command="$1"
  # shellcheck disable=SC2086
  (cd "$home" && exec env -i HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" PATH="$prefix/bin:/usr/bin:/bin" \
     XDG_DATA_DIRS="$prefix/share" $command) >"$home/program.log" 2>&1 &
  pid=$!
}

no_missing_catalogue() {
  sleep 0.5
  [ -z "$(visible_id '^FILE NOT FOUND$')" ] || fail "the launcher found no catalogue: $(cat "$home/program.log")"
  kill -0 "$pid" 2>/dev/null || fail "ordovan ended: $(cat "$home/program.log")"
}

launch
main=$(window '^Korvath Ordovan \(v1\.16a\)$')
no_missing_catalogue
empty_total=$(region_hash "$main" $points_label)
kill "$pid"
wait "$pid" 2>/dev/null || true

launch "$prefix/share/korvath/examples/valdrin/valdrin.ovn"
main=$(window '^Korvath Ordovan \(v1\.16a\)$')
no_missing_catalogue
changes "$main" $points_label "$empty_total" "the launcher did not open the army file"
kill "$pid"
wait "$pid" 2>/dev/null || true

# An army of the second installed race, kept in the home folder, opens on its own race's
# catalogue, as a double-click opens it (not as "*** RACE INCORRECT ***").
cp "$prefix/share/korvath/examples/gharok/gharok.ovn" "$home/my.ovn"
launch "$home/my.ovn"
main=$(window '^Korvath Ordovan \(v1\.16a\)$')
no_missing_catalogue
[ -z "$(visible_id '^\*\*\* RACE INCORRECT \*\*\*$')" ] || fail "the Gharok army met the wrong catalogue"
changes "$main" $points_label "$empty_total" "the launcher did not open the Gharok army"
kill "$pid"
wait "$pid" 2>/dev/null || true

# vaskel's launcher finds the installed terrain sample the same way: its world list is filled.
vaskel_launcher="$prefix/share/applications/org.korvath.vaskel.desktop"
desktop-file-validate "$vaskel_launcher"
launch_command "$(sed -n 's/^Exec=//p' "$vaskel_launcher")"
generator=$(window '^Korvath Terrain Generator \(v1\.0\)$')
no_missing_catalogue
xdotool mousemove --window "$generator" 60 62 click 1   # Choosen World: the list is enabled
inked "$generator" 44,92,120,40 "vaskel lists no worlds"
echo "installed launchers: ok"
