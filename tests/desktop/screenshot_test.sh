#!/usr/bin/env bash
# Starts the game in a real window on a virtual display, lets the loading scene hand over to the main one,
# takes a screenshot and checks what it shows; then checks that closing the run saved the game.
# Usage: screenshot_test.sh TYCOON CHECKER WORK_FOLDER
set -euo pipefail
tycoon="$1"
checker="$2"
work="$3"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is missing (install xvfb and xauth): the window cannot be tested here"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/data"
# No sound card on a build machine: the dummy driver plays the clips into nothing.
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY
# In a sanitizer build, the system's X11, GL and D-Bus libraries leave small blocks behind at exit, some in
# modules already unloaded (so no suppression can name them). The drawing code itself is leak-checked by the
# in-process tests of tests_desktop.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Two virtual displays started at the same moment can race for a display number: try a few times.
ran=0
for attempt in 1 2 3; do
  if timeout 150 xvfb-run -a -s "-screen 0 720x1280x24" \
    "$tycoon" play --data "$work/data" --screenshot "$work/start.png" --after 4 --stats; then
    ran=1
    break
  fi
  echo "attempt $attempt did not finish; trying again"
  sleep 1
done
if [[ $ran -ne 1 || ! -s "$work/start.png" ]]; then
  echo "FAILED: the game did not run in a window and take its screenshot"
  exit 1
fi

"$checker" "$work/start.png"

if [[ ! -s "$work/data/save.data" ]]; then
  echo "FAILED: the run did not save to $work/data/save.data"
  exit 1
fi
echo "ok: the run saved to $work/data/save.data"
