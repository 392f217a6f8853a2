#!/usr/bin/env bash
# Tries the README's commands the way a new user meets them: makes a minimal Debian 12 root with
# debootstrap from this machine's own Debian mirror, clones this repository's HEAD into it, and
# runs there, as root, `bash scripts/test.sh` and then `bash scripts/play.sh --headless --frames 120`.
# Prints each step's wall time and stops at the first failure (exit status 1). Slow: it installs
# every package and builds both flavours from nothing, so it is not part of CI; run it whenever
# the dependencies change.
#
# With --web it runs the README's web command instead, `bash scripts/web.sh`, then the node
# build's check-levels and the web build's checks as CI runs them, `bash scripts/web-test.sh`
# (which builds the native game too, and plays the page in headless Chromium).
#
# With --ci it runs CI itself there, `bash .ci/run` with CI=true, as a fresh CI machine meets it:
# no compiler cache, no web libraries, no emscripten cache. Its steps (from scripts/test.sh and
# scripts/web-test.sh) print their wall and processor times, and so does the whole run.
#
# --cores N (or CORES=N) runs everything inside on N cores only, the N least busy ones over two
# seconds, with taskset; --cores 2,5 names the cores instead. JOBS, when set, is handed to the
# builds inside; with --cores and no JOBS it is the number of cores.
#
# Needs root (debootstrap, chroot and mounts).
# Usage: scripts/fresh-machine-check.sh [--keep] [--web | --ci] [--cores N|LIST]
#        (--keep leaves the root in place to look at)
set -euo pipefail

usage() {
  echo "usage: $0 [--keep] [--web | --ci] [--cores N|LIST]" >&2
  exit 2
}
keep=false
mode=readme
cores="${CORES:-}"
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=true ;;
    --web) mode=web ;;
    --ci) mode=ci ;;
    --cores) [ $# -ge 2 ] || usage; cores="$2"; shift ;;
    *) usage ;;
  esac
  shift
done

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-machine-check needs root: it makes a Debian root with debootstrap and mounts into it" >&2
  exit 2
fi

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$source_dir/scripts/step-times.sh"

# The N cores with the least busy time over two seconds, as a taskset list.
least_busy_cores() {
  local before after
  before="$(grep '^cpu[0-9]' /proc/stat)"
  sleep 2
  after="$(grep '^cpu[0-9]' /proc/stat)"
  paste -d' ' <(echo "$before") <(echo "$after") |
    awk '{ n = NF / 2; busy = 0
           for (i = 2; i <= n; i++) if (i != 5 && i != 6) busy += $(i + n) - $i
           print busy, substr($1, 4) }' |
    sort -n | head -n "$1" | awk '{ print $2 }' | sort -n | paste -sd, -
}
pin=()
if [ -n "$cores" ]; then
  if [[ "$cores" =~ ^[0-9]+$ ]]; then
    if [ "$cores" -lt 1 ] || [ "$cores" -gt "$(nproc)" ]; then
      echo "--cores takes 1 to $(nproc) cores here, not $cores" >&2
      exit 2
    fi
    cores="$(least_busy_cores "$cores")"
  elif ! [[ "$cores" =~ ^[0-9]+([,-][0-9]+)*$ ]]; then
    echo "--cores takes a number of cores or a list such as 2,5 or 0-3, not '$cores'" >&2
    exit 2
  fi
  pin=(taskset -c "$cores")
  : "${JOBS:=$("${pin[@]}" nproc)}"
  echo "Running on cores $cores with JOBS=$JOBS"
fi
commit="$(git -C "$source_dir" rev-parse HEAD)"
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
  echo "note: $source_dir has uncommitted changes; the check clones HEAD ($commit) without them" >&2
fi

# The first mirror this machine's apt uses for bookworm itself, from either source format:
# one-line `deb [options] URI bookworm ...` or deb822 stanzas with `URIs:` and `Suites:`.
find_mirror() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '$1 == "deb" {
           i = 2
           if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
           if ($(i + 1) == "bookworm") { print $i; exit }
         }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'function flush() {
           if (types ~ /(^| )deb( |$)/ && suites ~ /(^| )bookworm( |$)/ && uri != "") { print uri; found = 1 }
           types = ""; suites = ""; uri = ""
         }
         /^[[:space:]]*$/ { flush(); if (found) exit; next }
         /^Types:/  { sub(/^Types:[[:space:]]*/, ""); types = $0 }
         /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
         /^URIs:/   { sub(/^URIs:[[:space:]]*/, ""); split($0, uris, /[[:space:]]+/); uri = uris[1] }
         END { if (!found) flush() }' "$file"
  done
}
mirror="$(find_mirror | head -n 1)"
if [ -z "$mirror" ]; then
  echo "no Debian bookworm mirror found in /etc/apt/sources.list or /etc/apt/sources.list.d/" >&2
  exit 2
fi

if ! command -v debootstrap >/dev/null 2>&1; then
  echo "== installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

root="$(mktemp -d "${TMPDIR:-/var/tmp}/tollmere-fresh-machine.XXXXXX")"
# mktemp makes the folder 0700; as the new machine's / it must be open to every user, as on a
# real machine (tests that give up root still need to reach /tmp).
chmod 0755 "$root"
mounted=()

cleanup() {
  local status=$?
  local index
  for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
    umount "${mounted[index]}" 2>/dev/null || umount -l "${mounted[index]}" || true
  done
  if $keep; then
    echo "the root is kept at $root"
  elif findmnt -rn -o TARGET | grep -q "^$root"; then
    echo "something is still mounted under $root; leaving it in place" >&2
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mount_into() {  # mount_into <target below the root> <mount arguments...>
  local target="$root/$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

# run_step <name> <command...>: runs it, prints its wall and processor time, and stops the check
# if it fails.
run_step() {
  if ! step "$@"; then
    step_summary "the fresh machine"
    exit 1
  fi
}

in_root() {  # in_root <shell command>: as root inside the new machine, with a clean environment
  "${pin[@]}" chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${JOBS:+JOBS="$JOBS"} \
    $([ -f "$root/etc/ssl/host-ca-certificates.crt" ] && echo NODE_EXTRA_CA_CERTS=/etc/ssl/host-ca-certificates.crt) \
    /bin/bash -c "$1"
}

make_root() {
  debootstrap --variant=minbase bookworm "$root" "$mirror"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  # The way out this machine has: besides its name servers, the certificate authorities it
  # trusts (a network may reach the package registries through a proxy with one of its own).
  # node and npm take them through NODE_EXTRA_CA_CERTS; apt needs none for Debian's mirror.
  if [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    mkdir -p "$root/etc/ssl"
    cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/host-ca-certificates.crt"
  fi
  mount_into proc -t proc proc
  mount_into sys -t sysfs sysfs
  mount_into dev --bind /dev
  mount_into dev/pts --bind /dev/pts
  mount_into dev/shm -t tmpfs tmpfs
}

clone_repository() {
  git init -q "$root/root/tollmere"
  git -C "$root/root/tollmere" fetch -q --no-tags "$source_dir" "$commit"
  git -C "$root/root/tollmere" checkout -q --detach FETCH_HEAD
}

echo "Checking $commit on a fresh Debian 12 from $mirror, in $root"
run_step "make a minimal Debian 12 root (debootstrap)" make_root
run_step "clone the repository (HEAD)" clone_repository
if [ "$mode" = ci ]; then
  run_step "bash .ci/run" in_root "cd /root/tollmere && CI=true bash .ci/run </dev/null"
  step_summary "the fresh machine"
  echo "== CI passes on a fresh Debian 12"
  exit 0
fi
if [ "$mode" = web ]; then
  run_step "bash scripts/web.sh" in_root "cd /root/tollmere && bash scripts/web.sh"
  run_step "node build-web/node/tollmere.js check-levels" \
    in_root "cd /root/tollmere && node build-web/node/tollmere.js check-levels"
  run_step "bash scripts/web-test.sh" in_root "cd /root/tollmere && bash scripts/web-test.sh"
  step_summary "the fresh machine"
  echo "== the README's web command works on a fresh Debian 12"
  exit 0
fi
run_step "bash scripts/test.sh" in_root "cd /root/tollmere && bash scripts/test.sh"
run_step "bash scripts/play.sh --headless --frames 120" \
  in_root "cd /root/tollmere && bash scripts/play.sh --headless --frames 120"
step_summary "the fresh machine"
echo "== the README's commands work on a fresh Debian 12"
