#!/usr/bin/env bash
# End to end, two windows: two real ordovan processes on one X server share the real clipboard.
# The first opens an army whose first unit has a name that is not UTF-8; the player copies that
# unit (Ctrl+C on the tree), pastes it into the second, empty window (Ctrl+V) and saves there:
# the file holds the unit with every byte. Then a unit is dragged from the first window to the
# second with the mouse (a move: it leaves the first). Each step waits for what it did.
# Usage: windows_e2e.sh <ordovan binary> <folder of korvath.ini> <xprobe binary>
# A drop the second window refuses leaves both armies as they were.
# (run under xvfb-run)
set -euo pipefail
program="$1"
catalogue="$2"
XPROBE="$3"
here=$(dirname "$0")
source "$here/xdo.sh"

tree_inside=20,44,649,363
# In the window's own coordinates: the tree's first row, and its second once the first group
# is open (the first unit of the sample army's only HQ unit).
first_row="60 52"
first_unit="100 60"

export XDG_STATE_HOME
XDG_STATE_HOME=$(mktemp -d)
work=$(mktemp -d)
first_pid=""
second_pid=""
trap 'status=$?; kill $first_pid $second_pid 2>/dev/null || true
      show_log_on_failure $status "$work/first.log"; show_log_on_failure $status "$work/second.log"
      [ -n "${KEEP:-}" ] || rm -rf "$work" "$XDG_STATE_HOME"' EXIT
cp "$catalogue/korvath.ini" "$work/"
cd "$work"
# The first window opens the sample army, its first unit renamed "Caf\xE9 ..." (Windows-1252).
sed '3s/^/Caf\xE9 /' "$catalogue/valdrin.ovn" >"$work/first.ovn"
# What a save of that unit alone writes: the race line, the unit, the "**" closing it.
sed -n '1,/^\*\*\r$/p' "$work/first.ovn" >"$work/expected.ovn"
grep -q $'^Caf\xE9 ' "$work/expected.ovn" || fail "the fixture lacks its Windows-1252 name"

HOME="$work" "$program" "$work/first.ovn" >"$work/first.log" 2>&1 &
first_pid=$!
first=$(window '^Korvath Ordovan \(v1\.16a\)$')
xdotool windowmove "$first" 0 0
HOME="$work" "$program" >"$work/second.log" 2>&1 &
second_pid=$!
other_window() { xdotool search --onlyvisible --name '^Korvath Ordovan \(v1\.16a\)$' | grep -vx "$first" | head -1; }
has_second() { [ -n "$(other_window)" ]; }
until_true 10 has_second || fail "the second window did not appear"
second=$(other_window)
xdotool windowmove "$second" 640 400
inked "$second" 0,0,200,60 "the second window was never painted"
empty_tree=$(region_hash "$second" $tree_inside)

# In the first window: the first group's first unit (click the group, Right opens it, Down
# selects its first unit), then Ctrl+C.
# shellcheck disable=SC2086
xdotool mousemove --window "$first" $first_row click 1
xdotool key Right Down ctrl+c
has_records() { "$XPROBE" clipboard 2>/dev/null | grep -qx 'application/x-korvath-ordovan-units'; }
until_true 5 has_records || fail "the clipboard does not hold the unit's records"
# The records are the unit's lines as the army file has them, without the "**" after it.
cmp <("$XPROBE" clipboard application/x-korvath-ordovan-units) <(head -n -1 "$work/expected.ovn") ||
  fail "the clipboard's records differ from the unit's lines in its file"
"$XPROBE" clipboard text/plain | grep -q '^Valdrin army: ' || fail "the clipboard's text is not the army's text"

# In the second window: nothing selected, Ctrl+V puts the unit in the group it came from.
# shellcheck disable=SC2086
xdotool mousemove --window "$second" 300 350 click 1
xdotool key ctrl+v
changes "$second" $tree_inside "$empty_tree" "the second window's tree shows no pasted unit"
xdotool key ctrl+s
save=$(window '^Save As$')
xdotool key ctrl+a type --delay 10 "$work/second.ovn"
xdotool key Return
gone "$save"
until_true 5 test -s "$work/second.ovn" || fail "the second army was not saved"
cmp "$work/expected.ovn" "$work/second.ovn" || fail "the pasted unit differs from the copied one"

# Drag the first window's first unit onto the second window's tree (outside its nodes): a
# move, so the first window's army loses it and the second holds it twice.
before=$(region_hash "$first" $tree_inside)
second_before=$(region_hash "$second" $tree_inside)
# shellcheck disable=SC2086
xdotool mousemove --window "$first" $first_unit mousedown 1
for step in 10 20 40 80 160; do
  xdotool mousemove_relative -- "$step" "$step"
  sleep 0.1
done
xdotool mousemove --window "$second" 300 300
sleep 0.3
xdotool mousemove --window "$second" 310 310
sleep 0.3
xdotool mouseup 1
changes "$second" $tree_inside "$second_before" "the drop did not reach the second window"
changes "$first" $tree_inside "$before" "the moved unit stayed in the first window"
# Both save under new names (Ctrl+Shift+S): the second holds the unit twice, the copy under a name
# of its own; the first holds it no more.
save_as() {  # save_as <window> <file>
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" 300 350 click 1
  xdotool key ctrl+shift+s
  local dialog
  dialog=$(window '^Save As$')
  xdotool key ctrl+a type --delay 10 "$2"
  xdotool key Return
  gone "$dialog"
  until_true 5 test -s "$2" || fail "$2 was not saved"
}
save_as "$second" "$work/second-after.ovn"
save_as "$first" "$work/first-after.ovn"
[ "$(grep -c $'^Caf\xE9 Command' "$work/second-after.ovn")" = 2 ] || fail "the second army lacks the unit dropped"
grep -q $'^Caf\xE9 Command (2)\r$' "$work/second-after.ovn" || fail "the unit dropped has no name of its own"
! grep -q $'^Caf\xE9 ' "$work/first-after.ovn" || fail "the unit moved stayed in the first army"

# A drop the second window refuses: the first window's Elite unit dragged onto the second's
# HeadQuarters group, which cannot hold it. Neither army changes: the first keeps its unit (a
# refused drop is no move), the second gains nothing.
# shellcheck disable=SC2086
xdotool mousemove --window "$first" $first_row click 1
xdotool key Right Down
before=$(region_hash "$first" $tree_inside)
# shellcheck disable=SC2086
xdotool mousemove --window "$first" $first_unit mousedown 1
for step in 10 20 40 80 160; do
  xdotool mousemove_relative -- "$step" "$step"
  sleep 0.1
done
# The middle of the group's row (13 pixels high from 41): on the node, not between nodes.
xdotool mousemove --window "$second" 60 46
sleep 0.3
xdotool mousemove --window "$second" 62 47
sleep 0.3
xdotool mouseup 1
sleep 1
save_as "$second" "$work/second-refused.ovn"
save_as "$first" "$work/first-refused.ovn"
cmp "$work/second-after.ovn" "$work/second-refused.ovn" || fail "the refused drop changed the second army"
cmp "$work/first-after.ovn" "$work/first-refused.ovn" || fail "the refused drop took the unit from the first army"
grep -q '^Wardens' "$work/first-refused.ovn" || fail "the first army lost the unit dragged"

kill "$first_pid" "$second_pid" 2>/dev/null || true
wait "$first_pid" 2>/dev/null || true
wait "$second_pid" 2>/dev/null || true
echo "ordovan two windows end to end: ok"
