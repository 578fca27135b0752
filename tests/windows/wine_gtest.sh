#!/usr/bin/env bash
# Runs a GoogleTest program under Wine, for ctest and for listing its tests.
#   tests/windows/wine_gtest.sh WINE PROGRAM.exe ARGS...
# Now and then, among many Wine programs starting at once, Wine ends one
# before it has run a line of it: a failing code in no time and not a byte
# of output. A test program always writes its banner before its first test,
# so a run that wrote nothing at all never got to a test; it is tried again,
# twice at most, with Wine's own error lines on, and said so. A run that
# wrote anything keeps its code and its output.
# The output goes through files: services that Wine starts on the way may
# hold a pipe that they were handed open long after the program has ended.
set -uo pipefail
wine=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ran() { [ "$rc" = 0 ] || [ -s "$work/out" ]; }
for try in 1 2 3; do
  if [ "$try" = 1 ]; then
    "$wine" "$@" >"$work/out" 2>"$work/err" </dev/null
  else
    WINEDEBUG=err+all,fixme-all "$wine" "$@" >"$work/out" 2>"$work/err" </dev/null
  fi
  rc=$?
  ran && break
  echo "wine_gtest: run $try of $* ended with code $rc and wrote nothing" >&2
  cat "$work/err" >&2
done
cat "$work/out"
# A run that never got going has shown its errors already.
if ran; then cat "$work/err" >&2; fi
exit "$rc"
