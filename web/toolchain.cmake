# The web build: emscripten's own toolchain, with the prefix of web libraries that web/deps.sh
# built (TOLLMERE_WEB_PREFIX) as the only place to find packages, and the headers that fill the
# gaps in emscripten's C++ library.
if(NOT TOLLMERE_WEB_PREFIX)
    set(TOLLMERE_WEB_PREFIX "$ENV{TOLLMERE_WEB_PREFIX}")
endif()
if(NOT TOLLMERE_WEB_PREFIX OR NOT EXISTS "${TOLLMERE_WEB_PREFIX}/lib/cmake/SDL2")
    message(FATAL_ERROR "TOLLMERE_WEB_PREFIX must name the web library prefix that web/deps.sh builds.")
endif()
# Seen again by every try_compile, which runs this file afresh.
set(ENV{TOLLMERE_WEB_PREFIX} "${TOLLMERE_WEB_PREFIX}")

find_program(TOLLMERE_EMCC emcc REQUIRED)
get_filename_component(_emcc "${TOLLMERE_EMCC}" REALPATH)
get_filename_component(_emscripten_root "${_emcc}" DIRECTORY)
include("${_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

list(APPEND CMAKE_FIND_ROOT_PATH "${TOLLMERE_WEB_PREFIX}")
# The sysroot holds configs that point at emscripten's downloadable ports; ours come first.
set(SDL2_DIR "${TOLLMERE_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SDL2_ttf_DIR "${TOLLMERE_WEB_PREFIX}/lib/cmake/SDL2_ttf" CACHE PATH "" FORCE)
set(SDL2_mixer_DIR "${TOLLMERE_WEB_PREFIX}/lib/cmake/SDL2_mixer" CACHE PATH "" FORCE)

# Exceptions are on: the driver and the content reader throw and catch. WebAssembly's own
# exceptions (every browser and node since 2021 have them) cost far less code than emscripten's
# JavaScript ones, which wrap every call that may throw.
# The coroutines of libc++ 13 live under std::experimental (see compat/coroutine); clang 14
# warns on each use of them.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -Wno-deprecated-experimental-coroutine -isystem ${CMAKE_CURRENT_LIST_DIR}/compat")
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")
