#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (for example --headless --frames 600, or --level 3).
#
# Once build/ is configured, a start only asks Ninja to bring it up to date: Ninja runs CMake's
# configure again by itself when a CMakeLists.txt changed, and otherwise builds nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
dir="$root/build"
if [ -f "$dir/build.ninja" ] && [ -f "$dir/CMakeCache.txt" ]; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  export CCACHE_INODECACHE=true  # see scripts/build.sh
  cmake --build "$dir" -j "${JOBS:-$(nproc)}" >&2
else
  dir="$(bash "$root/scripts/build.sh" plain)"
fi
exec "$dir/tollmere" "$@"
