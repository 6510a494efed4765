#!/usr/bin/env bash
# Plays the real program in a window on $DISPLAY, and closes it in each way that must save.
source "$(dirname "$0")/common.sh"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

start() {
  "$programs/orbika" --data-dir "$scratch/data" 2>"$scratch/log" &
  game=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orbika$') || fail "no window: $(cat "$scratch/log")"
}

close_with() {
  kill "-$1" "$game" || fail "the game had already ended: $(cat "$scratch/log")"
  timeout 30 tail --pid="$game" --follow /dev/null || fail "the game did not close on SIG$1"
  wait "$game" || fail "the game ended with status $? on SIG$1: $(cat "$scratch/log")"
  game=
  ! grep -i "exception in" "$scratch/log" || fail "an exception escaped"
}

start
refuses 1 "already running" "$programs/orbika" --data-dir "$scratch/data"
sleep 10
xdotool mousemove --window "$window" 270 480 click 1 click 4 windowsize "$window" 700 900 sleep 1
xdotool windowunmap "$window" sleep 1 windowmap "$window" sleep 1
close_with TERM

# While it is hidden, and in the middle of its boot
start
xdotool windowunmap "$window" sleep 1
close_with HUP
start
close_with INT
echo "The game ran in a window and closed cleanly."
