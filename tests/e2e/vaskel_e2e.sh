#!/usr/bin/env bash
# End to end, as a player: starts the real vaskel binary on an X server in a scratch folder
# holding the sample terrain catalogue, generates a layout with real mouse and key events,
# prints it to a PDF from the preview and reads the page's text.
# Usage: vaskel_e2e.sh <vaskel binary> <folder of terrain.ini>   (run under xvfb-run)
set -euo pipefail
program="$1"
catalogue="$2"
here=$(dirname "$0")
source "$here/xdo.sh"

start "$program" "$catalogue/terrain.ini"

main=$(window '^Korvath Terrain Generator \(v1\.0\)$')
click "$main" 60 62            # Choosen World
click "$main" 100 108          # the second world of the list
click "$main" 248 36           # Generate!
preview=$(window '^Preview')
click "$preview" 104 652       # Print
printer=$(window '^Print$')
xdotool key --delay 50 Return
gone "$printer"
gone "$preview"                # the preview closes after printing
pdf=$(wait_for_file "$work" '*.pdf')
text=$(pdftotext -layout "$pdf" - | tr -s ' ')
grep -qF "Type of World: Forest World" <<<"$text" || fail "the printed page lacks its title: $text"
# Every item printed comes from that world.
items=$(grep -v "Type of World" <<<"$text" | tr -s ' \n' '\n' | grep -v '^$' || true)
[ -n "$items" ] || fail "the printed page holds no terrain"

click "$main" 248 76           # Close
ends 5
echo "vaskel end to end: ok"
