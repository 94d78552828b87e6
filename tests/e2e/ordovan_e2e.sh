#!/usr/bin/env bash
# End to end, as a player: starts the real ordovan binary on an X server in a scratch folder
# holding the sample catalogue, and drives it with real mouse and key events (xdotool):
# builds a unit with two squads in HQ and one in TR, saves, clears, loads, prints the summary
# to a PDF and reads the units and points back from the PDF's text.
# Usage: ordovan_e2e.sh <ordovan binary> <folder of korvath.ini>   (run under xvfb-run)
set -euo pipefail
program="$1"
catalogue="$2"
here=$(dirname "$0")
source "$here/xdo.sh"

start "$program" "$catalogue/korvath.ini"

main=$(window '^Korvath Ordovan \(v1\.16a\)$')

# One unit of a group: its name, then squads of the troop rows given, each accepted as it opens
# (the first with the first special ability taken).
build_unit() {  # build_unit <Add button x> <dialog title> <name> <row...>
  local addx="$1" title="$2" name="$3"
  shift 3
  click "$main" "$addx" 452
  local unit
  unit=$(window "^$title\$")
  click "$unit" 170 178
  xdotool key ctrl+a type --delay 20 "$name"
  local first=1
  for row in "$@"; do
    click "$unit" 100 $((51 + 17 * row))
    click "$unit" 620 280
    local squad
    squad=$(window "^$name\$")
    if [ $first = 1 ]; then
      click "$squad" 420 327   # first available special ability
      click "$squad" 340 348   # take it
      first=0
    fi
    click "$squad" 632 404     # Accept
    gone "$squad"
  done
  click "$unit" 520 280        # Accept the unit
  gone "$unit"
}

build_unit 180 HeadQuarters Alpha 0 1   # Marshal with Battle Standard (50 + 15) and Household Guard (3 x 14): 107
build_unit 308 Troops Beta 0            # Line Troopers with Signal Banner: 10 x 8 + 10 = 90

# Save under the offered name in the current folder.
click "$main" 108 492
save=$(window '^Save As$')
xdotool key --delay 50 Return
gone "$save"
[ -s "$work/Valdrin.ovn" ] || fail "the army was not saved"
grep -q "Alpha" "$work/Valdrin.ovn" || fail "the saved army lacks its unit"

# Clear (saved: no question), then load the file again.
click "$main" 76 460
click "$main" 44 492
open=$(window '^Open$')
xdotool type --delay 20 "Valdrin.ovn"
xdotool key --delay 50 Return
gone "$open"

# Print the summary to a PDF file.
click "$main" 624 452
print=$(window '^Print Army List$')
click "$print" 52 74            # Army List Summery
click "$print" 240 156          # Print
printer=$(window '^Print$')
xdotool key --delay 50 Return
gone "$printer"
pdf=$(wait_for_file "$work" '*.pdf')
text=$(pdftotext -layout "$pdf" -)
for expect in "Korvath Army Summary (Valdrin)" Alpha Beta Marshal "Household Guard" "Line Troopers" "Points: 107" "Points: 90" "Total: 197"; do
  grep -qF "$expect" <<<"$text" || fail "the printed summary lacks \"$expect\""
done

# Close: nothing unsaved, so no question; the program ends.
click "$main" 624 492
ends 5
wait "$pid" || fail "ordovan ended with an error"
echo "ordovan end to end: ok"
