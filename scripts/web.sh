#!/usr/bin/env bash
# The game as a web page (WebAssembly + WebGL 2) and, from the same build, for node.
#
#   bash scripts/web.sh                     installs what is missing, builds the libraries once
#                                           (cached outside the tree), builds the game, prints
#                                           where the page is
#   bash scripts/web.sh serve [--host H] [--port P]
#                                           serves the page, on 127.0.0.1:8080 unless told
#
# The page is build-web/page/index.html; build-web/node/tollmere.js is the same program for node
# (node build-web/node/tollmere.js check-levels).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-web"

serve() {
  local host=127.0.0.1 port=8080
  while [ $# -gt 0 ]; do
    case "$1" in
      --host) host="$2"; shift 2 ;;
      --port) port="$2"; shift 2 ;;
      *) echo "scripts/web.sh serve: unknown option '$1' (--host H, --port P)" >&2; exit 2 ;;
    esac
  done
  if [ ! -f "$build/page/index.html" ]; then
    echo "There is no page to serve yet; build it first with: bash scripts/web.sh" >&2
    exit 1
  fi
  echo "Serving the game at http://$host:$port/ (Ctrl-C stops)"
  exec python3 -m http.server --bind "$host" --directory "$build/page" "$port"
}

install_packages() {
  local packages=(emscripten cmake ninja-build ccache dpkg-dev tcl nodejs python3 build-essential fonts-dejavu-core
                  nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev) missing=() package
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || {
      echo "These packages are missing and there is neither root nor sudo to install them: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}" >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

case "${1:-build}" in
  serve) shift; serve "$@" ;;
  build) ;;
  *) echo "scripts/web.sh: unknown command '$1' (no command builds; 'serve' serves)" >&2; exit 2 ;;
esac

install_packages
prefix="$(JOBS="${JOBS:-$(nproc)}" bash "$root/web/deps.sh")"
# shellcheck source=web/env.sh
source "$root/web/env.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
cmake -S "$root" -B "$build" -G Ninja -Wno-dev \
  "-DCMAKE_TOOLCHAIN_FILE=$root/web/toolchain.cmake" "-DTOLLMERE_WEB_PREFIX=$prefix" \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DTOLLMERE_TESTS=OFF -DTOLLMERE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" >&2

cat <<MESSAGE
The page is built: $build/page/index.html (with index.js, index.wasm and index.data beside it).
Serve that folder and open it in a browser, for example:
  bash scripts/web.sh serve                 # http://127.0.0.1:8080/, this machine only
  bash scripts/web.sh serve --host 0.0.0.0  # a phone on the same network can open it too
  (or: cd $build/page && python3 -m http.server)
The same program for node, on the real disk: node $build/node/tollmere.js check-levels
MESSAGE
