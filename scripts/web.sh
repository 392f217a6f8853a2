#!/usr/bin/env bash
# The game as a web page (WebAssembly + WebGL 2) and, from the same build, for node.
#
#   bash scripts/web.sh                     installs what is missing, builds the libraries once
#                                           (cached outside the tree), builds the game, prints
#                                           where the page is
#   bash scripts/web.sh serve [--host H] [--port P]
#                                           serves the page, on 127.0.0.1:8080 unless told;
#                                           --host 0.0.0.0 lets a phone on the same network in
#                                           and prints the addresses it can open
#   bash scripts/web.sh packages            only installs what is missing
#   bash scripts/web.sh --help              this text
#
# The page is build-web/page/index.html; build-web/node/tollmere.js is the same program for node
# (node build-web/node/tollmere.js check-levels).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-web"

usage() {
  sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"
}

# The IPv4 addresses other machines on the network reach this one at (the server listens on
# IPv4 only), one line each.
machine_addresses() {
  if command -v hostname >/dev/null 2>&1 && hostname -I >/dev/null 2>&1; then
    hostname -I | tr ' ' '\n' | grep -E '^[0-9.]+$' | grep -v '^127\.' || true
  fi
}

serve() {
  local host=127.0.0.1 port=8080
  while [ $# -gt 0 ]; do
    case "$1" in
      --host | --port)
        if [ $# -lt 2 ] || [ -z "$2" ] || [ "${2#--}" != "$2" ]; then
          echo "scripts/web.sh serve: $1 needs a value, for example $1 $([ "$1" = --host ] && echo 0.0.0.0 || echo 8080)." >&2
          exit 2
        fi
        if [ "$1" = --host ]; then host="$2"; else port="$2"; fi
        shift 2 ;;
      -h | --help) usage; exit 0 ;;
      *) echo "scripts/web.sh serve: unknown option '$1'; it takes --host H and --port P." >&2; exit 2 ;;
    esac
  done
  if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "scripts/web.sh serve: --port takes a port number from 1 to 65535, not '$port'." >&2
    exit 2
  fi
  if [ ! -f "$build/page/index.html" ]; then
    echo "There is no page to serve yet; build it first with: bash scripts/web.sh" >&2
    exit 1
  fi
  if [ "$host" = 0.0.0.0 ]; then
    echo "Serving the game on every address of this machine (Ctrl-C stops):"
    echo "  http://127.0.0.1:$port/  on this machine"
    local address addresses
    addresses="$(machine_addresses)"
    for address in $addresses; do
      echo "  http://$address:$port/  from a phone or computer on the same network"
    done
    [ -n "$addresses" ] || echo "  (this machine's network addresses could not be found: see 'hostname -I' or 'ip addr')"
    echo "A browser installs the page and plays it offline only over https or from 127.0.0.1;"
    echo "over the network it plays, but online."
  else
    echo "Serving the game at http://$host:$port/ (Ctrl-C stops)"
  fi
  exec python3 -m http.server --bind "$host" --directory "$build/page" "$port"
}

install_packages() {
  bash "$root/scripts/install-packages.sh" emscripten cmake ninja-build ccache dpkg-dev tcl nodejs python3 \
    build-essential fonts-dejavu-core nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev
}

case "${1:-build}" in
  serve) shift; serve "$@" ;;
  packages) install_packages; exit 0 ;;
  build) ;;
  -h | --help | help) usage; exit 0 ;;
  *) echo "scripts/web.sh: unknown command '$1'; without a command it builds the page, 'serve' serves it (--help says more)." >&2; exit 2 ;;
esac

install_packages
prefix="$(JOBS="${JOBS:-$(nproc)}" bash "$root/web/deps.sh")"
# shellcheck source=web/env.sh
source "$root/web/env.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_INODECACHE=true  # see scripts/build.sh
# Optimised for size, across the game's own files at link time: the program is downloaded before
# the first frame, and a phone's browser compiles it before it runs.
optimise="-Os -flto"
# Libraries found in another prefix (an older recipe or source version) stay in CMake's cache:
# a new prefix starts the configuration afresh.
if [ -f "$build/CMakeCache.txt" ] &&
   grep -o "$TOLLMERE_WEB_CACHE/prefix-[0-9a-f]*" "$build/CMakeCache.txt" | grep -qvxF "$prefix"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S "$root" -B "$build" -G Ninja -Wno-dev \
  "-DCMAKE_TOOLCHAIN_FILE=$root/web/toolchain.cmake" "-DTOLLMERE_WEB_PREFIX=$prefix" \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=$optimise -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=$optimise -DNDEBUG" \
  -DTOLLMERE_TESTS=OFF -DTOLLMERE_BENCHMARKS=OFF -DTOLLMERE_WERROR=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" >&2

cat <<MESSAGE
The page is built: $build/page/index.html (with index.js, index.wasm and index.data beside it).
Serve that folder and open it in a browser, for example:
  bash scripts/web.sh serve                 # http://127.0.0.1:8080/, this machine only
  bash scripts/web.sh serve --host 0.0.0.0  # a phone on the same network can open it too
  (or: cd $build/page && python3 -m http.server)
The same program for node, on the real disk: node $build/node/tollmere.js check-levels
MESSAGE
