#!/usr/bin/env bash
# Builds the libraries the web build links into one prefix, from Debian's own source packages,
# with emscripten. The prefix is built once per set of source versions (and per version of this
# recipe) into a cache folder outside the tree; later runs only print where it is.
#
#   bash web/deps.sh     prints the prefix folder last
#
# Environment: TOLLMERE_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/tollmere-web),
# JOBS (default: every core, in each of the three lanes), EM_CONFIG (set by web/env.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=web/env.sh
source "$here/env.sh"

source_packages=(libsdl2 libsdl2-ttf libsdl2-mixer freetype bullet sqlite3 fmtlib)
# Raise this when the way the libraries are built changes: the cache is keyed by it too.
recipe=3
jobs="${JOBS:-$(nproc)}"

# apt is given a source list of its own, made from the machine's binary sources with deb-src in
# their place, and lists and archives folders of its own: the machine's apt configuration is
# never changed and its package lists are not touched.
apt_dir="$TOLLMERE_WEB_CACHE/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
: >"$apt_dir/sources.list"
shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
  sed -e 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/parts/$(basename "$file")"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$apt_dir/sources.list"
done
shopt -u nullglob
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=root"
)
if ! apt-get "${apt_options[@]}" -qq update >"$apt_dir/update.log" 2>&1; then
  # Offline: the newest complete prefix still builds the game; only a fresh machine needs the lists.
  newest="$(ls -1td "$TOLLMERE_WEB_CACHE"/prefix-*/.complete 2>/dev/null | head -n 1 || true)"
  if [ -n "$newest" ]; then
    echo "web/deps.sh: the source package lists could not be fetched; using the libraries built before." >&2
    dirname "$newest"
    exit 0
  fi
  cat "$apt_dir/update.log" >&2
  echo "web/deps.sh: the source package lists could not be fetched (see above)." >&2
  exit 1
fi

# The versions apt would fetch now: a security update moves them, and so the cache key.
if ! versions="$(apt-get "${apt_options[@]}" -qq source --print-uris "${source_packages[@]}" 2>&1 | grep -o "[^' ]*\.dsc" | sort)"; then
  echo "web/deps.sh: apt does not know the source packages ${source_packages[*]}." >&2
  exit 1
fi
emcc_version="$(emcc --version | awk "NR == 1")"
key="$( { echo "$versions"; echo "$emcc_version"; echo "recipe $recipe"; } | sha256sum | cut -c 1-16)"
prefix="$TOLLMERE_WEB_CACHE/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$TOLLMERE_WEB_CACHE/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
log="$work/build.log"
echo "Building the web libraries into $prefix (log: $work/*.log); this takes a few minutes once." >&2
(cd "$work" && apt-get "${apt_options[@]}" -qq source "${source_packages[@]}" >"$work/source.log" 2>&1) || {
  cat "$work/source.log" >&2; echo "web/deps.sh: apt-get source failed." >&2; exit 1; }

folder() {  # the unpacked source folder of a package
  local found
  found="$(find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)"
  [ -n "$found" ] || { echo "web/deps.sh: the source of $1 was not unpacked." >&2; exit 1; }
  echo "$found"
}

# Built for size: every byte of them is downloaded before the page's first frame.
common=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix"
        "-DCMAKE_PREFIX_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF -Wno-dev)

cmake_library() {  # name source-folder cmake-options...
  local name="$1" src="$2"; shift 2
  {
    emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" &&
      cmake --build "$work/build-$name" -j "$jobs" &&
      cmake --install "$work/build-$name"
  } >"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; echo "web/deps.sh: $name failed to build." >&2; return 1; }
}

build_sdl() {
  cmake_library sdl2 "$(folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_OFFSCREEN=OFF &&
    cmake_library sdl2-mixer "$(folder libsdl2-mixer)" "-DSDL2_DIR=$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
      -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF \
      -DSDL2MIXER_VORBIS=OFF
}

# FreeType with only what the game's TrueType fonts need: the TrueType driver and its tables,
# the hinter and the anti-aliasing renderer (the other font formats' drivers would be linked in
# through the module list otherwise).
freetype_modules() {
  cat <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
}

build_text() {
  freetype_modules >"$(folder freetype)/include/freetype/config/ftmodule.h"
  cmake_library freetype "$(folder freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1
  # SDL2_ttf needs SDL2's installed config, which the other lane writes.
  while [ ! -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ]; do
    [ -f "$work/sdl2.failed" ] && return 1
    sleep 2
  done
  cmake_library sdl2-ttf "$(folder libsdl2-ttf)" "-DSDL2_DIR=$prefix/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# One thread, and without the parts the store never uses; only options that leave the parser
# alone, which the amalgamation allows.
sqlite_options=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0
                -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE
                -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_JSON -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_MAX_EXPR_DEPTH=0
                -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_AUTHORIZATION)

build_sqlite() {
  local src; src="$(folder sqlite3)"
  # The amalgamation is generated by the package's own build (with tclsh), natively.
  { (cd "$src" && ./configure >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h) &&
      emcc -Os "${sqlite_options[@]}" -c "$src/sqlite3.c" -o "$work/sqlite3.o" &&
      emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o" &&
      cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$prefix/include/"; } >"$work/sqlite3.log" 2>&1 ||
    { tail -n 40 "$work/sqlite3.log" >&2; echo "web/deps.sh: sqlite3 failed to build." >&2; return 1; }
}

build_rest() {
  cmake_library bullet "$(folder bullet)" -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF &&
    cmake_library fmt "$(folder fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON &&
    build_sqlite
}

mkdir -p "$prefix/lib" "$prefix/include" "$prefix/share/cmake"
# Header-only libraries come from the machine's Debian packages as they are.
for headers in nlohmann glm CLI stb; do
  cp -r "/usr/include/$headers" "$prefix/include/"
done
for config in nlohmann_json glm CLI11; do
  cp -r "/usr/share/cmake/$config" "$prefix/share/cmake/"
done

(build_sdl || touch "$work/sdl2.failed") &
sdl_lane=$!
build_text & text_lane=$!
build_rest & rest_lane=$!
status=0
wait "$sdl_lane" || status=1
wait "$text_lane" || status=1
wait "$rest_lane" || status=1
[ ! -f "$work/sdl2.failed" ] || status=1
if [ "$status" -ne 0 ]; then
  echo "web/deps.sh: the web libraries could not be built; logs are in $work." >&2
  exit 1
fi
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
