#!/usr/bin/env bash
# Configures and builds one flavour of the project: `plain` (warnings as errors) or `sanitize`
# (AddressSanitizer + UndefinedBehaviorSanitizer). Prints the build directory last.
set -euo pipefail
flavour="${1:-plain}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
# Paths inside the tree are hashed relative to it, so a fresh clone in another folder still hits
# the compiler cache of earlier builds.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true

case "$flavour" in
  plain)    dir="$root/build"; flags=(-DTOLLMERE_WERROR=ON) ;;
  sanitize) dir="$root/build-sanitize"; flags=(-DTOLLMERE_WERROR=ON -DTOLLMERE_SANITIZE=ON -DTOLLMERE_BENCHMARKS=OFF) ;;
  *) echo "unknown build flavour '$flavour' (plain or sanitize)" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" >&2
echo "$dir"
