# Sourced by the web scripts: a writable emscripten configuration and the paths it needs.
# Debian's emscripten keeps its system libraries in a frozen cache under /usr; a copy of its
# configuration points at a cache of our own, seeded with hard links to Debian's prebuilt
# libraries, so that only what is missing gets built, once.
TOLLMERE_WEB_CACHE="${TOLLMERE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tollmere-web}"
mkdir -p "$TOLLMERE_WEB_CACHE"
if [ ! -f "$TOLLMERE_WEB_CACHE/emscripten/.seeded" ]; then
  rm -rf "$TOLLMERE_WEB_CACHE/emscripten"
  mkdir -p "$TOLLMERE_WEB_CACHE/emscripten"
  cp -al /usr/share/emscripten/cache "$TOLLMERE_WEB_CACHE/emscripten/cache" 2>/dev/null ||
    cp -a /usr/share/emscripten/cache "$TOLLMERE_WEB_CACHE/emscripten/cache"
  sed -e 's/^FROZEN_CACHE.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten \
    >"$TOLLMERE_WEB_CACHE/emscripten/config"
  printf '\nCACHE = %s\n' "'$TOLLMERE_WEB_CACHE/emscripten/cache'" >>"$TOLLMERE_WEB_CACHE/emscripten/config"
  touch "$TOLLMERE_WEB_CACHE/emscripten/.seeded"
fi
export EM_CONFIG="$TOLLMERE_WEB_CACHE/emscripten/config"
export EM_CACHE="$TOLLMERE_WEB_CACHE/emscripten/cache"
# emcc's optimiser loads acorn from Debian's node folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export TOLLMERE_WEB_CACHE
