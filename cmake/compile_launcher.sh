#!/bin/sh
# Runs one compile: the rest of the line is the compiler, through the compiler cache where there is one. Where a file
# that the object is compiled from changed while the compiler ran, the object holds the file as it was, yet comes out
# newer than it and would stand for good: it is dated to the compile's start, so that the next build compiles it again.
marker=$(mktemp "${TMPDIR:-/tmp}/orbika-compile.XXXXXX") || exit 1
trap 'rm -f "$marker"' EXIT
output=
depfile=
previous=
for argument in "$@"; do
  case $previous in
    -o) output=$argument ;;
    -MF) depfile=$argument ;;
  esac
  previous=$argument
done
"$@"
status=$?
if [ "$status" -eq 0 ] && [ -n "$output" ] && [ -f "$depfile" ]; then
  # The dependency file lists the target, then every file read, with lines continued by a backslash.
  for file in $(sed -e 's/\\$//' -e 's/^[^ ]*: //' "$depfile"); do
    if [ "$file" -nt "$marker" ]; then
      touch -r "$marker" "$output"
      break
    fi
  done
fi
exit "$status"
