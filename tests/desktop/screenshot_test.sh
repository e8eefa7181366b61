#!/usr/bin/env bash
# Starts a new game in a real window on a virtual display, lets the loading scene hand over to the main one
# and plays the first moves: a screenshot after start, then the first floor bought with its panel's Buy
# button and a screenshot of its room, then the floor's upgrade button pressed and a screenshot of the
# upgrade shop. Checks what each shows, then that closing the run saved the game.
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
# Taps in the 1080 x 1920 layout from its top-left. The first floor's centre is 756 from the top (world
# y -1.5 under a camera centred on -3.2 at 120 units a world unit) and 648 across (world x 0.9); its buy
# panel (600 x 300) has the Buy button 20 above its bottom, 110 high; the floor's own panel (250 x 320,
# 2.5 world units right of the room's centre) has its upgrade button 16 above its bottom, 150 high.
buy_tap="648,831"
upgrade_tap="948,825"
# Two virtual displays started at the same moment can race for a display number: try a few times.
ran=0
for attempt in 1 2 3; do
  if timeout 150 xvfb-run -a -s "-screen 0 720x1280x24" \
    "$tycoon" play --data "$work/data" --stats \
    --shot "$work/start.png@4" --tap "$buy_tap@4.5" --shot "$work/floor.png@6.5" \
    --tap "$upgrade_tap@7" --screenshot "$work/shop.png" --after 8.5; then
    ran=1
    break
  fi
  echo "attempt $attempt did not finish; trying again"
  sleep 1
done
if [[ $ran -ne 1 || ! -s "$work/start.png" || ! -s "$work/floor.png" || ! -s "$work/shop.png" ]]; then
  echo "FAILED: the game did not run in a window and take its screenshots"
  exit 1
fi

status=0
for moment in start floor shop; do
  "$checker" "$moment" "$work/$moment.png" || status=1
done
if [[ $status -ne 0 ]]; then
  exit 1
fi

if [[ ! -s "$work/data/save.data" ]]; then
  echo "FAILED: the run did not save to $work/data/save.data"
  exit 1
fi
echo "ok: the run saved to $work/data/save.data"
