#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the optimised build, the AddressSanitizer and
# UndefinedBehaviorSanitizer build, and the threaded runtime under ThreadSanitizer.
# TYCOON_TEST_PRESETS="default" narrows the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

presets="${TYCOON_TEST_PRESETS:-default asan tsan}"
jobs="$(nproc)"
status=0
for preset in $presets; do
  echo "=== ${preset} ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  if [[ "$preset" == "tsan" ]]; then
    # ThreadSanitizer covers the code that runs on more than one thread.
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
    ctest --preset tsan -j "$jobs" -R 'Thread|Timer|Sync|Dispatcher|Booster' || status=1
  else
    ctest --preset "$preset" -j "$jobs" || status=1
  fi
done
exit $status
