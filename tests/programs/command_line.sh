#!/usr/bin/env bash
# How the two programs answer bad input, and what the driver's exit status says.
source "$(dirname "$0")/common.sh"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

refuses 2 "--warp" "$programs/orbika" --warp
refuses 2 "no sample named nowhere" "$programs/orbika" --sample nowhere
refuses 1 "no display" "$programs/orbika" --data-dir "$scratch/data"
refuses 1 "cannot write to the data folder" "$programs/orbika" --data-dir /dev/null/data
refuses 2 "--data-dir: an empty name names no folder" env HOME="$scratch/home" "$programs/orbika" --data-dir ""
[ ! -e "$scratch/home" ] || fail "an empty --data-dir made the usual data folder"
refuses 1 "already running" flock "$scratch/data" "$programs/orbika" --data-dir "$scratch/data"
# Where the desktop's box cannot open, the line is all, at once.
refuses 1 "already running" timeout 30 env DISPLAY=:65432 flock "$scratch/data" "$programs/orbika" --data-dir "$scratch/data"
refuses 1 "no OpenGL ES" env SDL_VIDEODRIVER=dummy "$programs/orbika" --data-dir "$scratch/data"
# Without /proc, as in a container or a chroot that never mounted it, the game cannot tell where its program and its
# assets are, and says what the player can do. Only root may mount one out of sight: elsewhere the check is left out.
# The address sanitizer finds the program's stacks through /proc, and without it reports faults that are not there:
# a build under it leaves the check out too. Such a build names the sanitizer's start in its own file: asking the
# program's file needs no loader and no pipe, whose early close under pipefail read as a build without it.
if grep -q __asan_init "$programs/orbika"; then
  echo "The game is built with the address sanitizer, which needs /proc: a start without /proc is not tried" >&2
elif unshare --mount true 2>/dev/null; then
  refuses 1 "cannot find the game's assets: /proc/self/exe, which tells where the program is, cannot be read (No such \
file or directory): start the game where /proc is mounted and may be read" \
    unshare --mount sh -c 'mount -t tmpfs none /proc && exec "$0" --data-dir "$1"' "$programs/orbika" "$scratch/data"
else
  echo "No mount namespace can be made here: a start without /proc is not tried" >&2
fi

# play SCRIPT [OPTION...]
play() { printf '%b\n' "$1" | "$programs/orbika-drive" "${@:2}" -; }

ends 0 "a # b" play '# A comment\nsay "a # b"  # another'
ends 0 "rss_mb" play 'repeat 2 wait 0.5\nstats'
grep -qx "frames 60" "$scratch/output" || fail "a second is not 60 frames: $(cat "$scratch/output")"
ends 1 'stdin:2: expect-log "never written": it is not in the log' play 'wait 0\nexpect-log "never written"'
ends 2 "stdin:1: jump: there is no such step" play 'jump'
ends 2 "not a number" play 'wait soon'
ends 2 "cannot read the script" play 'include nowhere.play'
refuses 2 "--data-dir: an empty name names no folder" play 'boot' --data-dir ""
refuses 2 "--size takes" play '' --size wide
refuses 2 "--clock takes" play '# options: --clock noon'
refuses 2 "no sample named" play '' --sample ../nowhere

# Names past the system's limits, on a whole path or on one folder's name, are refused at once, and nothing is made.
deep=$scratch/$(printf 'a/%.0s' {1..2100})a
refuses 2 "--data-dir: a name of ${#deep} characters is past the 3840" "$programs/orbika" --data-dir "$deep"
refuses 2 "--data-dir: a name of ${#deep} characters is past the 3840" play 'boot' --data-dir "$deep"
refuses 2 "--data-dir: a folder's name of 256 characters is past the system's limit of 255" \
  "$programs/orbika" --data-dir "$scratch/$(printf 'b%.0s' {1..256})"
[ ! -e "$scratch/a" ] || fail "a folder of a name past the limit was made"

# A drawn frame, also after the game that first drew has gone
ends 0 "" play "wait 0.1\nshot $scratch/first.png\nrestart\nwait 0.1\nshot $scratch/shot.png" --size 90x160
[ "$(od -An -tu1 -j16 -N8 "$scratch/shot.png" | xargs)" = "0 0 0 90 0 0 0 160" ] || fail "the shot is not 90x160"

# A shot that cannot be written whole, here under a limit on a file's size, fails its step and leaves no part of it.
limited() { (trap '' XFSZ; ulimit -f 16; play "$@") | cat; }
ends 1 "Cannot write $scratch/big.png: File too large" limited "wait 0.1\nshot $scratch/big.png" --size 360x640
[ ! -e "$scratch/big.png" ] && [ ! -e "$scratch/big.png.unfinished" ] || fail "a part of the shot is left"
