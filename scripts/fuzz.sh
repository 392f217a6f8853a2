#!/usr/bin/env bash
# Builds the four libFuzzer harnesses with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/ and runs them in parallel, each from a copy of its kept corpus
# (tests/Fuzz/corpus/<name>):
#
#   bash scripts/fuzz.sh [seconds per fuzzer, default 600] [fuzzer names...]
#
# A fuzzer's log is build-fuzz/<name>.log; an input that crashes is written to
# build-fuzz/findings/<name>/. Keep such an input (and the fix) by copying it into the corpus
# folder, where the replay test (test_fuzz) runs it in every normal build. Not part of CI.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(driverlines levelfile storefile recordingfile)
jobs="${JOBS:-$(nproc)}"

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-14-dev
fi

dir="$root/build-fuzz"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_INODECACHE=true  # see scripts/build.sh
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -DNDEBUG" -DTOLLMERE_FUZZ=ON -DTOLLMERE_TESTS=OFF \
  -DTOLLMERE_BENCHMARKS=OFF -DTOLLMERE_WERROR=OFF >/dev/null
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$dir" -j "$jobs" --target "${targets[@]}" >&2

declare -A corpus=([driverlines]=driver [levelfile]=level [storefile]=store [recordingfile]=recording)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
pids=()
for name in "${names[@]}"; do
  work="$dir/corpus/$name"
  mkdir -p "$work" "$dir/findings/$name"
  cp -n "$root/tests/Fuzz/corpus/${corpus[$name]}/"* "$work/" 2>/dev/null || true
  (cd "$dir/findings/$name" && "$dir/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
     -max_len=65536 -print_final_stats=1 "$work" >"$dir/$name.log" 2>&1) &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for name in "${names[@]}"; do
  echo "== $name"; grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::average_exec_per_sec|==[0-9]+==ERROR|SUMMARY)' "$dir/$name.log" || tail -3 "$dir/$name.log"
done
exit $status
