#!/usr/bin/env bash
# Tries the real program: its options, and a real window. Run it under xvfb-run, with the program's path.
set -euo pipefail

ampello=$1
scratch=$(mktemp -d)
trap 'kill -s KILL $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Nothing of the user's own: no folders, no buses, no desktop.
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$scratch/none DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/none
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR
mkdir "$HOME"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

eventually() {
    for _ in $(seq 600); do
        "$@" >/dev/null 2>&1 && return
        sleep 0.1
    done
    fail "never: $*"
}

# Takes what the one line must say, then the options.
refuses() {
    local output
    output=$("$ampello" "${@:2}" 2>&1) && fail "accepted: ${*:2}"
    [[ $output == *"$1"* && $output != *$'\n'* ]] || fail "${*:2} said: $output"
}

# The same for a copy that was meant to start, maybe from the desktop: a window says it too, and it exits on its OK.
refuses_in_a_window() {
    local refusal status=0
    "$ampello" "${@:2}" >"$scratch/refusal" 2>&1 &
    refusal=$!
    eventually xdotool search --onlyvisible --name '^Ampello$'
    xdotool windowfocus "$(xdotool search --onlyvisible --name '^Ampello$')" key Return
    wait "$refusal" || status=$?
    [ "$status" -eq 1 ] || fail "${*:2} exited with $status"
    local output
    output=$(<"$scratch/refusal")
    [[ $output == *"$1"* && $output != *$'\n'* ]] || fail "${*:2} said: $output"
}

start() {
    "$ampello" --verbose "$@" 2>"$scratch/log" &
    pid=$!
    eventually xdotool search --onlyvisible --name 'Ampello DEMO'
    window=$(xdotool search --onlyvisible --name 'Ampello DEMO')
}

# Takes the signal, then the one complaint that is expected, if any.
stops_cleanly_on() {
    kill -s "$1" "$pid"
    wait "$pid" || fail "exit status $? after $1: $(tail -n 40 "$scratch/log")"
    local complaints
    complaints=$(grep -E '^(error|warning):' "$scratch/log" || true)
    [[ $complaints == "${2:-}" ]] || fail "it complained: $complaints"
}

# The picker takes a moment to appear, so this is tried until the link is up.
pick_first_meter() {
    xdotool mousemove --window "$window" 200 76 click 1
    grep -q '::CONNECTED' "$scratch/log"
}

[[ $("$ampello" --version) == "Ampello "[0-9]* && $("$ampello" --help) == *--data-dir* ]] || fail "--version or --help"
refuses "Unknown option 'loud'" --loud
refuses "--size takes" --size 10x
refuses_in_a_window "cannot be created" --data-dir /dev/null/folder

# Without an adapter it is a demo even unasked, and it keeps to the XDG folders.
start
[[ $(xdotool getwindowgeometry "$window") == *540x960* ]] || fail "the window is not 540x960"
eventually test -d "$HOME/Documents/Ampello/5812"
refuses_in_a_window "already running"
stops_cleanly_on INT "warning: Bluetooth: there is no adapter, or the Bluetooth service (BlueZ) is not running, so DEMO meters stand in for real ones"

start --demo --size 360x640 --data-dir "$scratch/data"
eventually pick_first_meter
eventually grep -q 'R: ZAN5810BT,DATA,ACA' "$scratch/log"
xdotool windowfocus "$window" key F2
eventually grep -q 'R: ZAN5810BT,DATA,ACV' "$scratch/log"
[ -f "$scratch/data/state/ZAN5810BT.db" ] || fail "no working database under --data-dir"

# A kill leaves nothing behind that would stop the next start, and no pipe that another program puts where the app
# keeps a file of its own holds it up: neither in the place of its lock, nor where a stale lock's removal is guarded,
# nor where its working database keeps a journal or once put an old file aside.
kill -s KILL "$pid"
wait "$pid" 2>/dev/null || true
mkfifo "$scratch/data/state/ampello.lock.rmlock" "$scratch/data/state/ZAN5810BT.db-journal" \
    "$scratch/data/state/ZAN5810BT.db-old"
start --demo --size 360x640 --data-dir "$scratch/data"
eventually pick_first_meter
xdotool windowfocus "$window" key F2
eventually grep -q 'R: ZAN5810BT,DATA,ACV' "$scratch/log"
[ -f "$scratch/data/state/ZAN5810BT.db" ] && ! [ -p "$scratch/data/state/ZAN5810BT.db-old" ] || fail "no new measurement"
stops_cleanly_on TERM

mkdir -p "$scratch/piped/state"
mkfifo "$scratch/piped/state/ampello.lock"
start --demo --size 360x640 --data-dir "$scratch/piped"
stops_cleanly_on TERM
