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
# Needs root (debootstrap, chroot and mounts). JOBS, when set, is handed to the build inside.
# Usage: scripts/fresh-machine-check.sh [--keep] [--web]   (--keep leaves the root in place to look at)
set -euo pipefail

keep=false
web=false
for argument in "$@"; do
  case "$argument" in
    --keep) keep=true ;;
    --web) web=true ;;
    *) echo "usage: $0 [--keep] [--web]" >&2; exit 2 ;;
  esac
done

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-machine-check needs root: it makes a Debian root with debootstrap and mounts into it" >&2
  exit 2
fi

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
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

step_names=()
step_seconds=()

# run_step <name> <command...>: runs it, prints its wall time, and stops the check if it fails.
run_step() {
  local name="$1"
  shift
  echo "== $name"
  local start="$EPOCHREALTIME"
  local status=0
  "$@" || status=$?
  local seconds
  seconds="$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')"
  step_names+=("$name")
  step_seconds+=("$seconds")
  if [ "$status" -ne 0 ]; then
    echo "== FAILED: $name (exit status $status, after $seconds s)"
    print_times
    exit 1
  fi
  echo "== done: $name in $seconds s"
}

print_times() {
  local index
  echo "== wall time of each step"
  for index in "${!step_names[@]}"; do
    printf '  %-48s %8s s\n' "${step_names[index]}" "${step_seconds[index]}"
  done
}

in_root() {  # in_root <shell command>: as root inside the new machine, with a clean environment
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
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
if $web; then
  run_step "bash scripts/web.sh" in_root "cd /root/tollmere && bash scripts/web.sh"
  run_step "node build-web/node/tollmere.js check-levels" \
    in_root "cd /root/tollmere && node build-web/node/tollmere.js check-levels"
  run_step "bash scripts/web-test.sh" in_root "cd /root/tollmere && bash scripts/web-test.sh"
  print_times
  echo "== the README's web command works on a fresh Debian 12"
  exit 0
fi
run_step "bash scripts/test.sh" in_root "cd /root/tollmere && bash scripts/test.sh"
run_step "bash scripts/play.sh --headless --frames 120" \
  in_root "cd /root/tollmere && bash scripts/play.sh --headless --frames 120"
print_times
echo "== the README's commands work on a fresh Debian 12"
