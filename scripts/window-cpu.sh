#!/usr/bin/env bash
# Measures how much processor time the game's window takes: starts it under Xvfb (software
# rasteriser), lets it settle, then reads the process's CPU time (user + system, every thread)
# from /proc over a measuring window and prints it as a share of one core.
#
#   scripts/window-cpu.sh [BUILD_DIR] [-- extra game arguments]
#   scripts/window-cpu.sh build -- --level 1
#   scripts/window-cpu.sh build -- demo menu-template
#
# SETTLE and MEASURE (seconds) can be set in the environment.
set -euo pipefail
build="${1:-build}"
shift || true
[[ "${1:-}" == "--" ]] && shift
settle="${SETTLE:-4}"
measure="${MEASURE:-10}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
probe="$(mktemp)"
trap 'rm -rf "$data" "$probe"' EXIT
cat >"$probe" <<PROBE
#!/usr/bin/env bash
SDL_AUDIODRIVER=dummy "$build/tollmere" --data-dir "$data" "\$@" 2>/dev/null &
pid=\$!
sleep $settle
t0=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
sleep $measure
t1=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
kill \$pid
wait \$pid 2>/dev/null || true
awk -v a="\$t0" -v b="\$t1" -v hz="\$(getconf CLK_TCK)" -v s=$measure 'BEGIN { printf "%.1f %% of a core over %d s\n", 100 * (b - a) / hz / s, s }'
PROBE
chmod +x "$probe"
xvfb-run -a -s "-screen 0 1280x1024x24" "$probe" "$@"
