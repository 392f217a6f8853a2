#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the plain build (warnings
# as errors) and under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
source "$root/scripts/step-times.sh"
dir_file="$(mktemp)"
trap 'rm -f "$dir_file"; step_summary "scripts/test.sh"' EXIT
step "install the packages" bash "$root/scripts/install-deps.sh"
# Seconds, before the long builds: no file includes a header of a layer above its own.
step "check-layers" bash "$root/scripts/check-layers.sh"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"

build_flavour() {  # build.sh prints the build directory last
  bash "$root/scripts/build.sh" "$1" >"$dir_file"
}
for flavour in plain sanitize; do
  step "$flavour build" build_flavour "$flavour"
  dir="$(tail -n 1 "$dir_file")"
  step "$flavour tests" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
  step "$flavour tests in shuffled order" env JOBS="$jobs" bash "$root/scripts/run-shuffled.sh" "$dir"
done
