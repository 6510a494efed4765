#!/usr/bin/env bash
# Plays the real program in a window on $DISPLAY, and closes it in each way that must save: by a signal, and by taking
# the window or the whole display away from it.
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/../.."
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

start() {
  "$programs/orbika" --data-dir "$scratch/data" 2>"$scratch/log" &
  game=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orbika$') || fail "no window: $(cat "$scratch/log")"
}

# The game ends by itself, within half a minute, as on a close.
ends_cleanly() {
  timeout 30 tail --pid="$game" --follow /dev/null || fail "the game did not close $1"
  wait "$game" || fail "the game ended with status $? $1: $(cat "$scratch/log")"
  game=
  ! grep -i "exception in" "$scratch/log" || fail "an exception escaped $1"
}

close_with() {
  kill "-$1" "$game" || fail "the game had already ended: $(cat "$scratch/log")"
  ends_cleanly "on SIG$1"
}

# A second game on the folder says why on the terminal and in a box on the desktop, and ends once the box is closed.
# Told that the video driver shows nothing, it shows no box.
second_start() {
  local status=0 tries=300 id box=
  "$programs/orbika" --data-dir "$scratch/data" >"$scratch/second" 2>&1 &
  local second=$!
  while [ -z "$box" ] && [ "$tries" -gt 0 ]; do
    for id in $(xdotool search --onlyvisible --class ''); do
      [ "$(xdotool getwindowname "$id")" != "Orbika cannot start" ] || box=$id
    done
    tries=$((tries - 1))
    sleep 0.1
  done
  [ -n "$box" ] || { kill -KILL "$second" 2>/dev/null || true; fail "no box on the desktop: $(cat "$scratch/second")"; }
  grep -q "already running" "$scratch/second" || fail "the line waited for the box: $(cat "$scratch/second")"
  # Sent to the box itself, whichever window has the focus. What xdotool says on its way (that no window has the
  # focus, where none has) is told only if the box stays.
  xdotool key --window "$box" Return 2>"$scratch/keys" || true
  timeout 10 tail --pid="$second" --follow /dev/null ||
    { kill -KILL "$second" 2>/dev/null || true; fail "the box did not close: $(cat "$scratch/keys")"; }
  wait "$second" || status=$?
  [ "$status" -eq 1 ] || fail "the second game ended with $status: $(cat "$scratch/second")"
}
start
second_start
# A box there would wait for a hand that never comes.
refuses 1 "already running" timeout 30 env SDL_VIDEODRIVER=offscreen "$programs/orbika" --data-dir "$scratch/data"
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

# Taken away: the window destroyed from outside, shown or hidden, and the display itself gone. A folder past the main
# tutorial, so that the game saves; what it saves only when it quits is written after the window went, and reads whole.
rm -rf "$scratch/data"
"$programs/orbika-drive" --data-dir "$scratch/played" tests/scenarios/setup/after_tutorial.play >"$scratch/output" 2>&1 ||
  fail "no played folder: $(tail -n 3 "$scratch/output")"
quit_saves=(OfflineTime CrewTime "Station Resources" mining-module-0-shuttle-0 ChapterMissions)

take_away() {
  local how=$1
  rm -rf "$scratch/data"
  cp -r "$scratch/played" "$scratch/data"
  start
  sleep 12
  touch "$scratch/shown"
  sleep 0.1
  [ "$how" != hidden ] || xdotool windowunmap "$window" sleep 1
  touch "$scratch/taken"
  sleep 0.1
  case $how in
    shown | hidden) xdotool windowclose "$window" ;;
    display) kill -TERM "$server" ;;
  esac
  ends_cleanly "when its $how window was taken away"
  grep -q "The game quits, as" "$scratch/log" || fail "no word of why the $how window's game quit"
  for save in "${quit_saves[@]}"; do
    # A hidden game is away from the moment it hid, so its leave is written then, and the quit keeps it.
    since=taken
    [ "$how" != hidden ] || [ "$save" != OfflineTime ] || since=shown
    [ "$scratch/data/Saves/$save.data" -nt "$scratch/$since" ] || fail "\"$save\" was not saved at the quit ($how)"
  done
  printf 'expect-whole-files\nboot\nexpect-sound\n' >"$scratch/check.play"
  "$programs/orbika-drive" --data-dir "$scratch/data" "$scratch/check.play" >"$scratch/output" 2>&1 ||
    fail "the saves after the $how window was taken away: $(tail -n 3 "$scratch/output")"
}

take_away shown
take_away hidden
# A display of its own, so that the one this runs on stays.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
server=$!
trap '[ -z "$game" ] || kill -KILL "$game" 2>/dev/null; kill "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
read -r number <"$scratch/display"
DISPLAY=:$number take_away display
wait "$server" || true
echo "The game ran in a window and closed cleanly."
