#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tycoon
exec ./build/default/tycoon "$@"
