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
# Precompiled headers are safe to cache when their defines and timestamps are not hashed.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Each file that uses a precompiled header has it hashed (90 to 160 MB): remembered by inode, it is
# read once, not once per file, which takes most of the cache's cost off a build from nothing.
export CCACHE_INODECACHE=true

case "$flavour" in
  # No debug info in the plain build, and -O1 with line tables only (-g1) under the sanitizers:
  # both keep CI's compile time down on small machines, and the sanitizer reports keep the file
  # and line of every frame (-g1 drops only what a debugger needs: variables and types).
  plain)    dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DTOLLMERE_WERROR=ON) ;;
  sanitize) dir="$root/build-sanitize"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DTOLLMERE_WERROR=ON -DTOLLMERE_SANITIZE=ON -DTOLLMERE_BENCHMARKS=OFF -DTOLLMERE_UNITY_TESTS=ON) ;;
  *) echo "unknown build flavour '$flavour' (plain or sanitize)" >&2; exit 2 ;;
esac

# Everything but the build directory goes to stderr, so a failed configure shows CMake's own
# message while callers still read the directory from stdout.
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >&2
cmake --build "$dir" -j "$jobs" >&2
echo "$dir"
