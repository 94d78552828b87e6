# Helpers for the end-to-end scripts: real X input through xdotool, and what a window shows read
# back through xprobe (pixels of a region). Every step waits for its effect, not for a fixed time.
# The scripts set XPROBE to the xprobe program and fill the table `at` of click points.

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# until_true <seconds> <command...>: runs the command every 50 ms until it succeeds.
until_true() {
  local tries=$(( $1 * 20 ))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

visible_id() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
has_window() { [ -n "$(visible_id "$1")" ]; }
is_gone() { ! xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"; }

# region_hash <window id> <x,y,w,h>: a hash of what the region shows.
region_hash() { "$XPROBE" hash "$1" "$2"; }
# region_ink <window id> <x,y,w,h>: how many dark pixels the region shows (0: nothing drawn there).
region_ink() { "$XPROBE" ink "$1" "$2"; }

is_inked() { [ "$(region_ink "$1" "$2" 2>/dev/null || echo 0)" -gt 0 ]; }
differs() { [ "$(region_hash "$1" "$2")" != "$3" ]; }
equals() { [ "$(region_hash "$1" "$2")" = "$3" ]; }

# window <title regex>: waits for a visible window with that title that has been painted, and
# prints its id.
window() {
  until_true 5 has_window "$1" || fail "no window \"$1\" appeared"
  local id
  id=$(visible_id "$1")
  until_true 5 is_inked "$id" 0,0,200,60 || fail "window \"$1\" was never painted"
  echo "$id"
}

# gone <window id>: waits until the window is no longer visible.
gone() { until_true 5 is_gone "$1" || fail "window $1 stayed open"; }

# click <window id> <control>: a left click on a control named in the table `at`
# ("Window.Control" -> "x y" in the window's own coordinates).
click() {
  local point="${at[$2]:-}"
  [ -n "$point" ] || fail "no click point for $2"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" $point click 1
}

# changes <window id> <region> <hash before> <what>: waits until the region shows something else.
changes() { until_true 5 differs "$1" "$2" "$3" || fail "$4"; }
# shows <window id> <region> <hash> <what>: waits until the region shows exactly that again.
shows() { until_true 5 equals "$1" "$2" "$3" || fail "$4"; }
# inked <window id> <region> <what>: waits until something is drawn in the region.
inked() { until_true 5 is_inked "$1" "$2" || fail "$3"; }

# wait_for_file <folder> <pattern>: waits for a file whose size has stopped growing, and prints
# its path.
found_file() { [ -n "$(find "$1" -maxdepth 2 -name "$2" -size +0 2>/dev/null | head -1)" ]; }
size_settles() {
  local before after
  before=$(stat -c %s "$1")
  sleep 0.1
  after=$(stat -c %s "$1")
  [ "$before" = "$after" ]
}
wait_for_file() {
  until_true 10 found_file "$1" "$2" || fail "no file $2 was written in $1"
  local f
  f=$(find "$1" -maxdepth 2 -name "$2" -size +0 | head -1)
  until_true 10 size_settles "$f" || fail "$f kept growing"
  echo "$f"
}

# show_log_on_failure <status> <log file>: after a failed step, what the program printed.
show_log_on_failure() {
  if [ "$1" -ne 0 ] && [ -s "$2" ]; then
    echo "--- the program printed:" >&2
    cat "$2" >&2
  fi
}

# start <program> <catalogue file>: copies the catalogue into a scratch folder, starts the
# program there (HOME too, where a print to file lands) and sets work and pid; both are
# cleaned up on exit (KEEP=1 keeps the folder).
start() {
  work=$(mktemp -d)
  trap 'status=$?; kill "$pid" 2>/dev/null || true; show_log_on_failure $status "$work/program.log"
        [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
  cp "$2" "$work/"
  cd "$work"
  HOME="$work" "$1" >"$work/program.log" 2>&1 &
  pid=$!
}

# ends <seconds>: waits for the program to end by itself.
has_ended() { ! kill -0 "$pid" 2>/dev/null; }
ends() { until_true "$1" has_ended || fail "the program did not end"; }
