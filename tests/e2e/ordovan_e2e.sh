#!/usr/bin/env bash
# End to end, as a player: starts the real ordovan binary on an X server in a scratch folder
# holding the sample catalogue, and drives it with real mouse and key events (xdotool): builds a
# unit with two squads in HQ and one in TR, saves, clears, loads, prints the summary to a PDF
# and reads the units and points back from the PDF's text. Each step checks what it did on the
# screen (xprobe) or in the files it wrote.
# Usage: ordovan_e2e.sh <ordovan binary> <folder of korvath.ini> <xprobe binary>
# (run under xvfb-run)
set -euo pipefail
program="$1"
catalogue="$2"
XPROBE="$3"
here=$(dirname "$0")
source "$here/xdo.sh"

# Where to click, in each window's own coordinates: the centre of each control.
declare -A at=(
  [Main.AddHQBut]="180 452"      [Main.AddTRBut]="308 452"
  [Main.ClrUnitsBut]="76 460"    [Main.FileLoadBut]="44 492"   [Main.FileSaveBut]="108 492"
  [Main.PrintBut]="624 452"      [Main.BitBtn2]="624 492"
  [Unit.UnitEdit]="170 178"      [Unit.NextBut]="620 280"      [Unit.AcceptBut]="520 280"
  [Unit.ListView1.row0]="100 51" [Unit.ListView1.row1]="100 68"
  [Squad.A_SpecialList.row0]="420 327" [Squad.SpecialBut]="340 348" [Squad.AcceptBut]="632 404"
  [Print.SummaryItem]="52 74"    [Print.PrintBut]="240 156"
)
# What to look at (x,y,w,h): the total, the inside of the tree, the first taken ability of the
# squad dialog, and row k of the unit dialog's squad list.
points_label=120,19,60,18
tree_inside=20,44,649,363
taken_ability=12,322,200,12
squad_row() { echo "100,$((200 + 18 + 17 * $1 + 2)),140,13"; }

# Recovery copies go to a folder of this run's own.
export XDG_STATE_HOME
XDG_STATE_HOME=$(mktemp -d)
start "$program" "$catalogue/korvath.ini"
main=$(window '^Korvath Ordovan \(v1\.16a\)$')
zero=$(region_hash "$main" $points_label)
empty_tree=$(region_hash "$main" $tree_inside)

# One unit of a group: its name, then squads of the troop rows given, each accepted as it opens
# (the first with the first special ability taken).
build_unit() {  # build_unit <Add button> <dialog title> <name> <row...>
  local add="$1" title="$2" name="$3"
  shift 3
  click "$main" "Main.$add"
  local unit
  unit=$(window "^$title\$")
  click "$unit" Unit.UnitEdit
  xdotool key ctrl+a type --delay 10 "$name"
  local k=0
  for row in "$@"; do
    click "$unit" "Unit.ListView1.row$row"
    click "$unit" Unit.NextBut
    local squad
    squad=$(window "^$name\$")
    if [ $k = 0 ]; then
      click "$squad" Squad.A_SpecialList.row0
      click "$squad" Squad.SpecialBut
      inked "$squad" $taken_ability "the special ability was not taken"
    fi
    click "$squad" Squad.AcceptBut
    gone "$squad"
    inked "$unit" "$(squad_row $k)" "the unit dialog does not list squad $((k + 1)) of $name"
    k=$((k + 1))
  done
  click "$unit" Unit.AcceptBut
  gone "$unit"
}

build_unit AddHQBut HeadQuarters Alpha 0 1   # Marshal with Battle Standard (50 + 15) and Household Guard (3 x 14): 107
changes "$main" $points_label "$zero" "the total did not change after Alpha was accepted"
alpha=$(region_hash "$main" $points_label)
build_unit AddTRBut Troops Beta 0            # Line Troopers with Signal Banner: 10 x 8 + 10 = 90
changes "$main" $points_label "$alpha" "the total did not change after Beta was accepted"
army_total=$(region_hash "$main" $points_label)
army_tree=$(region_hash "$main" $tree_inside)
[ "$army_tree" != "$empty_tree" ] || fail "the tree shows no army"

# Save under the offered name in the current folder.
click "$main" Main.FileSaveBut
save=$(window '^Save As$')
xdotool key Return
gone "$save"
until_true 5 test -s "$work/Valdrin.ovn" || fail "the army was not saved"
for expect in Alpha Beta Marshal "Household Guard" "Line Troopers" "1,Battle Standard,15,1"; do
  grep -qF "$expect" "$work/Valdrin.ovn" || fail "the saved army lacks \"$expect\""
done

# Clear (saved: no question): the total reads 0 again and the tree is empty.
click "$main" Main.ClrUnitsBut
shows "$main" $points_label "$zero" "after Clear the total does not read 0"
shows "$main" $tree_inside "$empty_tree" "after Clear the tree is not empty"

# Load the file again: the same total and tree as before Clear.
click "$main" Main.FileLoadBut
open=$(window '^Open$')
xdotool type --delay 10 "Valdrin.ovn"
xdotool key Return
gone "$open"
shows "$main" $points_label "$army_total" "after Load the total is not the saved army's"
shows "$main" $tree_inside "$army_tree" "after Load the tree does not show the saved army"

# Print the summary to a PDF file.
click "$main" Main.PrintBut
print=$(window '^Print Army List$')
click "$print" Print.SummaryItem
click "$print" Print.PrintBut
printer=$(window '^Print$')
xdotool key Return
gone "$printer"
gone "$print"
pdf=$(wait_for_file "$work" '*.pdf')
text=$(pdftotext -layout "$pdf" -)
for expect in "Korvath Army Summary (Valdrin)" Alpha Beta Marshal "Household Guard" "Line Troopers" "Points: 107" "Points: 90" "Total: 197"; do
  grep -qF "$expect" <<<"$text" || fail "the printed summary lacks \"$expect\""
done

# The copy a recovery note names, beside it.
copy_of() { echo "$recovery/$(sed -n 's/^copy=//p' "$1")"; }
# The next start offers the copy left behind; Yes (Enter) brings it back unsaved.
recover() {
  HOME="$work" "$program" >"$work/program.log" 2>&1 &
  pid=$!
  local question
  question=$(window '^RECOVER ARMY LIST$')
  xdotool key Return
  gone "$question"
  main=$(window '^Korvath Ordovan \(v1\.16a\)$')
}

# A crash with unsaved work: one more unit, wait for its recovery copy, kill -9. The next start
# offers it; Yes (Enter) brings it back unsaved.
build_unit AddTRBut Troops Gamma 0
changes "$main" $points_label "$army_total" "the total did not change after Gamma was accepted"
crashed_total=$(region_hash "$main" $points_label)
recovery="$XDG_STATE_HOME/korvath/recovery"
note=$(wait_for_file "$recovery" '*.note')
grep -qF "Gamma" "$(copy_of "$note")" || fail "the recovery copy lacks the last unit"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
recover
shows "$main" $points_label "$crashed_total" "the recovered army's total is not the one built"

# A logout with unsaved work: one more unit, then SIGTERM. The program ends without a
# question, writes the army as it stands and leaves no lock; the next start offers the copy,
# and saving it writes the army built, byte for byte.
build_unit AddTRBut Troops Delta 0
changes "$main" $points_label "$crashed_total" "the total did not change after Delta was accepted"
logout_total=$(region_hash "$main" $points_label)
kill -TERM "$pid"
ends 5
[ -z "$(find "$recovery" -name '*.lock')" ] || fail "a lock file stayed after SIGTERM"
note=$(find "$recovery" -name '*.note' | head -1)
[ -n "$note" ] || fail "no recovery copy after SIGTERM"
cp "$(copy_of "$note")" "$work/built.ovn"
grep -qF "Delta" "$work/built.ovn" || fail "the copy written at SIGTERM lacks the last unit"
# A logout while the question is up: nobody answered, so the copy stays, and no lock.
HOME="$work" "$program" >"$work/program.log" 2>&1 &
pid=$!
question=$(window '^RECOVER ARMY LIST$')
kill -TERM "$pid"
ends 5
[ -z "$(find "$recovery" -name '*.lock')" ] || fail "a lock file stayed after SIGTERM at the question"
cmp "$work/built.ovn" "$(copy_of "$note")" || fail "the copy went at SIGTERM during the question"
recover
shows "$main" $points_label "$logout_total" "the army recovered after SIGTERM is not the one built"
click "$main" Main.FileSaveBut
save=$(window '^Save As$')
xdotool key ctrl+a type --delay 10 "recovered.ovn"
xdotool key Return
gone "$save"
until_true 5 test -s "$work/recovered.ovn" || fail "the recovered army was not saved"
cmp "$work/built.ovn" "$work/recovered.ovn" || fail "the recovered army differs from the one built"
[ -z "$(find "$recovery" -name '*.ovn')" ] || fail "a recovery copy stayed after the save"

# A logout while a unit is still in its dialog (one squad accepted, the unit not yet): the
# recovery copy holds it as a unit of the army, named as typed.
click "$main" Main.AddTRBut
unit=$(window '^Troops$')
click "$unit" Unit.UnitEdit
xdotool key ctrl+a type --delay 10 "Epsilon"
click "$unit" Unit.ListView1.row0
click "$unit" Unit.NextBut
squad=$(window '^Epsilon$')
click "$squad" Squad.AcceptBut
gone "$squad"
inked "$unit" "$(squad_row 0)" "the unit dialog does not list Epsilon's squad"
kill -TERM "$pid"
ends 5
note=$(find "$recovery" -name '*.note' | head -1)
[ -n "$note" ] || fail "no recovery copy after SIGTERM with the unit dialog open"
grep -qx 'building=Epsilon' "$note" || fail "the note does not name the unit being built"
grep -qF "Epsilon" "$(copy_of "$note")" || fail "the copy lacks the unit being built"
recover

# Close: the recovered army is unsaved, so the quit question comes; Yes ends the program.
click "$main" Main.BitBtn2
quit=$(window '^\*\*\* QUIT WITHOUT SAVING \*\*\*$')
xdotool key alt+y
gone "$quit"
ends 5
wait "$pid" || fail "ordovan ended with an error"
rm -rf "$XDG_STATE_HOME"
echo "ordovan end to end: ok"
