#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the plain build (warnings
# as errors) and under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
bash "$root/scripts/install-deps.sh"
# Seconds, before the long builds: no file includes a header of a layer above its own.
bash "$root/scripts/check-layers.sh"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"

for flavour in plain sanitize; do
  echo "== $flavour build"
  dir="$(bash "$root/scripts/build.sh" "$flavour")"
  echo "== $flavour tests"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
  echo "== $flavour tests in shuffled order"
  JOBS="$jobs" bash "$root/scripts/run-shuffled.sh" "$dir"
done
