#!/usr/bin/env bash
# Without a display, `tycoon play` says so in one line and runs the game headless instead; asked for a
# screenshot it cannot take, it fails.
# Usage: no_display_test.sh TYCOON WORK_FOLDER
set -uo pipefail
tycoon="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/data"
status=0

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$tycoon" play --data "$work/data" --seconds 1 2>&1)
rc=$?
echo "$out"
if [[ $rc -ne 0 ]]; then echo "FAILED: the headless run ended with $rc"; status=1; fi
if [[ $(grep -c '^No window: ' <<<"$out") -ne 1 ]]; then echo "FAILED: no one-line notice"; status=1; fi
if ! grep -q 'Running the game headless' <<<"$out"; then echo "FAILED: the headless game did not run"; status=1; fi
if [[ ! -s "$work/data/save.data" ]]; then echo "FAILED: the headless run did not save"; status=1; fi

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$tycoon" play --data "$work/data" --screenshot "$work/x.png" \
  --after 1 >/dev/null 2>&1
rc=$?
if [[ $rc -eq 0 ]]; then echo "FAILED: a screenshot that cannot be taken was reported as taken"; status=1; fi
if [[ -e "$work/x.png" ]]; then echo "FAILED: a screenshot file appeared"; status=1; fi

[[ $status -eq 0 ]] && echo "ok: without a display the game runs headless, and a screenshot fails"
exit $status
