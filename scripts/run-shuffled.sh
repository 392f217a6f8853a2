#!/usr/bin/env bash
# Runs every test program of a build directory once with its tests in shuffled order, so a test
# that passes only after (or before) another one fails here. The seed is printed and can be
# given again to reproduce a failure: scripts/run-shuffled.sh build 12345
set -uo pipefail
dir="$(cd "${1:?usage: run-shuffled.sh BUILD_DIR [SEED]}" && pwd)"
seed="${2:-${TOLLMERE_SHUFFLE_SEED:-$(( RANDOM * 3 % 99999 + 1 ))}}"
echo "shuffle seed $seed (again with: scripts/run-shuffled.sh $dir $seed)"
failed=()
for program in "$dir"/tests/test_*; do
  [[ -x "$program" && -f "$program" ]] || continue
  # From the tests folder, as CTest runs them.
  if ! (cd "$dir/tests" && "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$program.shuffled.log" 2>&1); then
    failed+=("$(basename "$program")")
    tail -n 40 "$program.shuffled.log"
  fi
done
if ((${#failed[@]})); then
  echo "failed in shuffled order (seed $seed): ${failed[*]}" >&2
  exit 1
fi
echo "every test program passed in shuffled order (seed $seed)"
