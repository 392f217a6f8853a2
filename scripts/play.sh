#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (for example --headless --frames 600, or --level 3).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
dir="$(bash "$root/scripts/build.sh" plain)"
exec "$dir/tollmere" "$@"
