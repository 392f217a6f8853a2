#!/usr/bin/env bash
# Runs every test program of a build directory once with its tests in shuffled order, so a test
# that passes only after (or before) another one fails here. The seed is printed and can be
# given again to reproduce a failure: scripts/run-shuffled.sh build 12345
# The programs run side by side, JOBS at a time (default: every core); each is still one process
# that runs all its tests in one shuffled order.
set -uo pipefail
dir="$(cd "${1:?usage: run-shuffled.sh BUILD_DIR [SEED]}" && pwd)"
seed="${2:-${TOLLMERE_SHUFFLE_SEED:-$(( RANDOM * 3 % 99999 + 1 ))}}"
jobs="${JOBS:-$(nproc)}"
echo "shuffle seed $seed (again with: scripts/run-shuffled.sh $dir $seed)"

run_one() {  # program: its output goes to PROGRAM.shuffled.log, its exit status beside it
  # From the tests folder, as CTest runs them.
  local status=0
  (cd "$dir/tests" && "$1" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$1.shuffled.log" 2>&1) ||
    status=$?
  echo "$status" >"$1.shuffled.status"
}

# The slowest program (the level bot's searches) starts first, so the others fill the other
# cores around it instead of leaving it to run alone at the end.
programs=()
for program in "$dir"/tests/test_app_bot "$dir"/tests/test_*; do
  [[ -x "$program" && -f "$program" ]] || continue
  [[ " ${programs[*]} " == *" $program "* ]] && continue
  programs+=("$program")
  rm -f "$program.shuffled.status"
done
for program in "${programs[@]}"; do
  while (( $(jobs -rp | wc -l) >= jobs )); do
    wait -n
  done
  run_one "$program" &
done
wait

failed=()
for program in "${programs[@]}"; do
  if [[ "$(cat "$program.shuffled.status" 2>/dev/null)" != 0 ]]; then
    failed+=("$(basename "$program")")
    echo "== $(basename "$program") (shuffled, seed $seed):"
    tail -n 40 "$program.shuffled.log"
  fi
done
if ((${#failed[@]})); then
  echo "failed in shuffled order (seed $seed): ${failed[*]}" >&2
  exit 1
fi
echo "every test program passed in shuffled order (seed $seed)"
