#!/usr/bin/env bash
# End to end, as a player: starts the real vaskel binary on an X server in a scratch folder
# holding the sample terrain catalogue, generates a layout with the most terrain on a chosen world
# with real mouse and key events, counts the items the preview shows, prints the layout to a PDF from the preview
# and checks that the page holds exactly those items, all of the chosen world.
# Usage: vaskel_e2e.sh <vaskel binary> <folder of terrain.ini> <xprobe binary>
# (run under xvfb-run)
set -euo pipefail
program="$1"
catalogue="$2"
XPROBE="$3"
here=$(dirname "$0")
source "$here/xdo.sh"

world="Forest World"  # the second world of the sample
declare -A at=(
  [Main.ChosenWorldItem]="60 62" [Main.ListBox1.row1]="100 108"
  [Main.BitBtn1]="248 36"        [Main.BitBtn2]="248 76"        [Main.TrackBar1.more]="292 154"
  [Preview.BitBtn1]="104 652"
)
world_list=42,90,125,133
track_bar=192,144,105,32

start "$program" "$catalogue/terrain.ini"
main=$(window '^Korvath Terrain Generator \(v1\.0\)$')
list_before=$(region_hash "$main" $world_list)
click "$main" Main.ChosenWorldItem
changes "$main" $world_list "$list_before" "the world list was not enabled"
list_enabled=$(region_hash "$main" $world_list)
click "$main" Main.ListBox1.row1
changes "$main" $world_list "$list_enabled" "no world was selected"
# "more" terrain, so that sectors hold up to three items: each click on the bar's right end
# moves it one step.
for step in 2 3; do
  bar_before=$(region_hash "$main" $track_bar)
  click "$main" Main.TrackBar1.more
  changes "$main" $track_bar "$bar_before" "the amount of terrain did not move to step $step"
done
click "$main" Main.BitBtn1
preview=$(window "^Preview of Worldtype: $world\$")

# The preview's squares: line j of the square in column k, row r is drawn at
# (24 + 120 k + 2, 24 + 120 r + 20 j); count the lines with anything drawn on them.
regions=()
for k in 0 1 2; do
  for r in 0 1 2 3 4; do
    for j in 1 2 3; do
      regions+=("$((24 + 120 * k + 2)),$((24 + 120 * r + 20 * j)),114,12")
    done
  done
done
placed=0
for n in $("$XPROBE" ink "$preview" "${regions[@]}"); do
  [ "$n" -gt 0 ] && placed=$((placed + 1))
done
[ "$placed" -gt 0 ] || fail "the preview shows no terrain"

click "$preview" Preview.BitBtn1
printer=$(window '^Print$')
xdotool key Return
gone "$printer"
gone "$preview"                # the preview closes after printing
pdf=$(wait_for_file "$work" '*.pdf')
text=$(pdftotext -layout "$pdf" -)
grep -qF "Type of World: $world" <<<"$text" || fail "the printed page lacks its title: $text"

# Every item on the page is an item of the chosen world, and there are as many as the preview
# placed: take the world's item names out of the page's text, longest first, counting them;
# nothing may be left.
rest=$(grep -vF "Type of World" <<<"$text")
printed=0
while IFS= read -r name; do
  n=$(grep -oF "$name" <<<"$rest" | wc -l || true)
  printed=$((printed + n))
  rest=${rest//"$name"/}
done < <(awk -F'[=,]' -v section="[$world]" '/^\[/ { here = ($0 == section) } here && /=/ { print length($2) "\t" $2 }' \
           "$catalogue/terrain.ini" | sort -rn | cut -f2)
[ -z "${rest//[[:space:]]/}" ] || fail "the page holds text that is no item of $world: $(tr -s "[:space:]" " " <<<"$rest")"
[ "$printed" = "$placed" ] || fail "the page holds $printed items, the preview showed $placed"

click "$main" Main.BitBtn2
ends 5
echo "vaskel end to end: ok ($placed items)"
