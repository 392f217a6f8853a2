# Sourced by the long scripts: `step NAME COMMAND...` runs a command, prints its wall time and
# the processor time (user + system) of everything it ran, and remembers both for `step_summary`.
# Wall time on a busy machine says little by itself; the processor time hardly depends on load,
# so the two together say where a run's time goes.

step_names=()
step_walls=()
step_cpus=()

# Sets step_cpu to the user + system seconds of every child this shell has waited for so far.
# `times` must run in this shell itself, not in a command substitution (a subshell counts only
# its own children), so it writes to a file.
step_times_file="$(mktemp)"
step_cpu_now() {
  times >"$step_times_file"
  step_cpu="$(awk 'NR == 2 {
                     total = 0
                     for (i = 1; i <= 2; i++) { split($i, part, /[ms]/); total += part[1] * 60 + part[2] }
                     printf "%.1f", total
                   }' "$step_times_file")"
}

step() {  # step NAME COMMAND...: its exit status is the command's
  local name="$1"
  shift
  echo "== $name"
  local start="$EPOCHREALTIME" cpu_start status=0
  step_cpu_now
  cpu_start="$step_cpu"
  "$@" || status=$?
  step_record "$name" "$start" "$cpu_start"
  if [ "$status" -eq 0 ]; then
    echo "== done: $name in ${step_walls[-1]} s (${step_cpus[-1]} s of processor time)"
  else
    echo "== FAILED: $name (exit status $status, after ${step_walls[-1]} s)"
  fi
  return "$status"
}

# For a run of lines rather than one command: `step_mark NAME` ends the step the last mark began
# (if any) and begins another; `step_mark_end` ends it.
step_mark_name=""
step_mark() {
  step_mark_end
  step_mark_name="$1"
  step_mark_start="$EPOCHREALTIME"
  step_cpu_now
  step_mark_cpu="$step_cpu"
  echo "== $1"
}

step_mark_end() {
  [ -n "$step_mark_name" ] || return 0
  step_record "$step_mark_name" "$step_mark_start" "$step_mark_cpu"
  echo "== done: $step_mark_name in ${step_walls[-1]} s (${step_cpus[-1]} s of processor time)"
  step_mark_name=""
}

step_record() {  # step_record NAME START-TIME START-CPU
  local end="$EPOCHREALTIME"
  step_cpu_now
  step_names+=("$1")
  step_walls+=("$(awk -v a="$2" -v b="$end" 'BEGIN { printf "%.1f", b - a }')")
  step_cpus+=("$(awk -v a="$3" -v b="$step_cpu" 'BEGIN { printf "%.1f", b - a }')")
}

step_summary() {  # step_summary TITLE
  local index
  step_mark_end
  rm -f "$step_times_file"
  echo "== $1: wall and processor (user + system) seconds of each step"
  for index in "${!step_names[@]}"; do
    printf '  %-52s %8s s wall %8s s cpu\n' "${step_names[index]}" "${step_walls[index]}" "${step_cpus[index]}"
  done
}
