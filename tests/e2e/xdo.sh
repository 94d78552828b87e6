# Helpers for the end-to-end scripts: real X input through xdotool.

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# window <title regex>: waits for a visible window with that title and prints its id.
window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { sleep 0.3; echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window \"$1\" appeared"
}

# gone <window id>: waits until the window is no longer visible.
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  fail "window $1 stayed open"
}

# click <window id> <x> <y>: a left click at a point of the window.
click() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.05
  xdotool click 1
  sleep 0.2
}

# wait_for_file <folder> <pattern>: waits for a non-empty file and prints its path.
wait_for_file() {
  local f=""
  for _ in $(seq 100); do
    f=$(find "$1" -maxdepth 2 -name "$2" -size +0 2>/dev/null | head -1)
    [ -n "$f" ] && { sleep 0.5; echo "$f"; return 0; }
    sleep 0.1
  done
  fail "no file $2 was written in $1"
}

# start <program> <catalogue file>: copies the catalogue into a scratch folder, starts the
# program there (HOME too, where a print to file lands) and sets work and pid; both are
# cleaned up on exit (KEEP=1 keeps the folder).
start() {
  work=$(mktemp -d)
  trap 'kill "$pid" 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
  cp "$2" "$work/"
  cd "$work"
  HOME="$work" "$1" >"$work/program.log" 2>&1 &
  pid=$!
}

# ends <seconds>: waits for the program to end by itself.
ends() {
  for _ in $(seq $(( $1 * 10 ))); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "the program did not end"
}
