#!/usr/bin/env bash
# The web build's checks, after scripts/test.sh: builds the web flavours (scripts/web.sh), then
#  1. the node build's check-levels prints what the native build prints, byte for byte;
#  2. a driver session (web/test/driver-session.py: Play, level 1 drawn with its shipped
#     solution, the win, every record) answers in node as natively, byte for byte, same seed;
#     so does `daily` for each day of a week (its making-and-proof time aside, printed per day);
#  3. the program, gzipped as a server sends it, is within its budget;
#  4. the page in headless Chromium (web/test/page-smoke.cjs): the first frame within its budget
#     on a CPU slowed 4 times; manifest, icons and service worker, and meanwhile the game's turn
#     where it draws the main screen within its budget (the faster half of those turns against a
#     floor of script work timed alongside, so that a loaded or slower machine does not fail it,
#     and only reported on a machine busier than its cores); then offline: drawn, touched,
#     won (with the success vibration), hidden and shown, saved across a reload and a restart;
#     then a touch on DAILY, the level made and proven in the page, and the node build's proof
#     for the date it shows drawn to a win.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
install_packages() {
  bash scripts/install-deps.sh &&
  # What this script runs besides the builds: python3 for the driver session, npm for the browser
  # test's library, Chromium for the page. A node from elsewhere may bring its own npm, and a
  # CHROMIUM given from outside is used as it is.
  bash scripts/install-packages.sh python3 nodejs &&
  { command -v npm >/dev/null 2>&1 || bash scripts/install-packages.sh npm; } &&
  { [ -n "${CHROMIUM:-}" ] || command -v chromium >/dev/null 2>&1 || bash scripts/install-packages.sh chromium; }
}
# --packages: only installs what this script and the web build need (CI does it during the native
# builds, which wait on the processors while apt waits on the network and the disk).
if [ "${1:-}" = --packages ]; then
  install_packages
  exec bash scripts/web.sh packages
fi
source scripts/step-times.sh
work="$(mktemp -d)"
trap 'rm -rf "$work"; step_summary "scripts/web-test.sh"' EXIT
step "install the packages" install_packages
native_build() {  # build.sh prints the build directory last
  JOBS="${JOBS:-$(nproc)}" bash scripts/build.sh plain >"$work/native-dir"
}
web_build() {
  bash scripts/web.sh >/dev/null
}
step "native build" native_build
native="$(tail -n 1 "$work/native-dir")"
step "web build (scripts/web.sh)" web_build
node_program="$root/build-web/node/tollmere.js"
failures=0

same_bytes() {  # name native-output node-output
  if cmp -s "$2" "$3"; then
    echo "web: $1: the node build answers as the native build ($(wc -l <"$2") lines)"
  else
    echo "web: $1: the node build answers differently from the native build:" >&2
    diff "$2" "$3" | cut -c 1-300 | head -n 20 >&2 || true
    failures=$((failures + 1))
  fi
}

# Each run is bounded: a hang fails the check with a message instead of stalling CI.
run() {  # output-file command...
  local output="$1" status=0; shift
  timeout 300 "$@" >"$output" 2>"$output.err" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "web: '$*' ended with status $status$([ "$status" -eq 124 ] && echo ' (timed out after 300 s)'):" >&2
    tail -n 20 "$output.err" >&2
    failures=$((failures + 1))
  fi
}

step_mark "web: check-levels, node against native"
run "$work/levels-native.txt" "$native/tollmere" check-levels --content "$root/content"
run "$work/levels-node.txt" node "$node_program" check-levels --content "$root/content"
same_bytes "check-levels" "$work/levels-native.txt" "$work/levels-node.txt"

step_mark "web: a driver session, node against native"
python3 web/test/driver-session.py "$root/content" >"$work/session.jsonl"
mkdir -p "$work/native-data" "$work/node-data"
run "$work/driver-native.txt" "$native/tollmere" driver --seed 7 --content "$root/content" \
  --data-dir "$work/native-data" <"$work/session.jsonl"
run "$work/driver-node.txt" node "$node_program" driver --seed 7 --content "$root/content" \
  --data-dir "$work/node-data" <"$work/session.jsonl"
if ! grep -q '"name":"winPanel","path":"[^"]*","active":true' "$work/driver-native.txt"; then
  echo "web: the driver session did not reach the win panel natively, so it proves little." >&2
  failures=$((failures + 1))
fi
same_bytes "driver session" "$work/driver-native.txt" "$work/driver-node.txt"

step_mark "web: the daily level of a week of dates, node against native"
# The first line ends with the wall time of the making and the proof, which is the machine's, not
# the level's: it is printed per date and cut before the comparison; the rest must match.
timing='; made and proven in \([0-9.]*\) s$'
for day in 4 5 6 7 8 9 10; do
  date="2027-01-$(printf %02d "$day")"
  run "$work/daily-native.txt" "$native/tollmere" daily --date "$date" --content "$root/content"
  run "$work/daily-node.txt" node "$node_program" daily --date "$date" --content "$root/content"
  declare -A seconds=()
  for flavour in native node; do
    seconds[$flavour]="$(sed -n "1s/.*$timing/\\1/p" "$work/daily-$flavour.txt")"
    if [ -z "${seconds[$flavour]}" ]; then
      echo "web: daily $date ($flavour): the first line gives no making-and-proof time:" >&2
      head -n 1 "$work/daily-$flavour.txt" >&2
      failures=$((failures + 1))
    fi
    sed "1s/$timing//" "$work/daily-$flavour.txt" >"$work/daily-$flavour-untimed.txt"
  done
  echo "web: daily $date: made and proven in ${seconds[native]} s natively, ${seconds[node]} s in node"
  same_bytes "daily $date" "$work/daily-native-untimed.txt" "$work/daily-node-untimed.txt"
done

step_mark "web: the program's size"
# Gzip's default level, which is what web servers commonly send.
budget=1100000
for file in index.wasm index.js index.data; do
  raw="$(stat -c %s "$root/build-web/page/$file")"
  packed="$(gzip -c "$root/build-web/page/$file" | wc -c)"
  echo "web: $file is $raw bytes, $packed gzipped"
  if [ "$file" = index.wasm ] && [ "$packed" -gt "$budget" ]; then
    echo "web: the program is $packed bytes gzipped, over its budget of $budget." >&2
    failures=$((failures + 1))
  fi
done

step_mark "web: the page in headless Chromium"
# Playwright's library (no browser of its own) from the npm registry, pinned by the lock file,
# installed once per lock into the cache outside the tree.
source "$root/web/env.sh"
npm_dir="$TOLLMERE_WEB_CACHE/npm-$(sha256sum "$root/web/test/package-lock.json" | cut -c 1-16)"
if [ ! -f "$npm_dir/.complete" ]; then
  rm -rf "$npm_dir" && mkdir -p "$npm_dir"
  cp "$root/web/test/package.json" "$root/web/test/package-lock.json" "$npm_dir/"
  # A second try rides out a passing registry hiccup.
  if (cd "$npm_dir" && { timeout 300 npm ci --no-audit --no-fund --loglevel=error >&2 ||
                         timeout 300 npm ci --no-audit --no-fund --loglevel=error >&2; }); then
    touch "$npm_dir/.complete"
  else
    echo "web: playwright-core could not be installed from the npm registry." >&2
    failures=$((failures + 1))
  fi
fi
if [ -f "$npm_dir/.complete" ]; then
  status=0
  TOLLMERE_PLAYWRIGHT="$npm_dir/node_modules" timeout 600 \
    node "$root/web/test/page-smoke.cjs" "$root/build-web/page" "$root/content" "$node_program" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "web: the page test failed (status $status$([ "$status" -eq 124 ] && echo ', timed out after 600 s'))." >&2
    failures=$((failures + 1))
  fi
fi

step_mark_end
if [ "$failures" -ne 0 ]; then
  echo "web: $failures check(s) failed" >&2
  exit 1
fi
echo "web: every check passed"
