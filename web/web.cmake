# The web flavours of the program, linked from the same libraries:
#  - `tollmere`, the page: page/index.html with index.js, index.wasm and index.data beside it
#    (the content folder and the interface fonts preloaded into the page's file system), the
#    web app manifest with its icons, and the service worker that keeps them for offline play;
#  - `tollmere_node`, the same program for node on the real disk: node/tollmere.js, for
#    check-levels and the driver, headless.

# What emscripten's C library lacks.
add_library(tollmere_web_compat STATIC ${CMAKE_CURRENT_LIST_DIR}/compat/ppoll.c)
target_link_libraries(tollmere_app PUBLIC tollmere_web_compat)

# WebGL 2 for both: node draws nothing, but links the same renderer.
set(TOLLMERE_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

file(GLOB_RECURSE TOLLMERE_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(TOLLMERE_FONT_FOLDER /usr/share/fonts/truetype/dejavu)
set(TOLLMERE_PAGE_FILES ${CMAKE_CURRENT_LIST_DIR}/shell.html ${CMAKE_CURRENT_LIST_DIR}/page.js
    ${CMAKE_CURRENT_LIST_DIR}/library-functions.json ${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest
    ${CMAKE_CURRENT_LIST_DIR}/service-worker.js ${CMAKE_CURRENT_LIST_DIR}/page-files.cmake
    ${CMAKE_CURRENT_LIST_DIR}/icons/icon-192.png ${CMAKE_CURRENT_LIST_DIR}/icons/icon-512.png)
# The page runs the window only: its own small main instead of the command line's.
set_property(TARGET tollmere PROPERTY SOURCES ${CMAKE_CURRENT_LIST_DIR}/page-main.cpp)
target_link_options(tollmere PRIVATE ${TOLLMERE_WEB_LINK_OPTIONS}
    -sENVIRONMENT=web
    -lidbfs.js
    # SDL's audio needs these at run time, and they are not pulled in on their own.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
    -sEXPORTED_FUNCTIONS=_main,_tollmere_driver,_tollmere_save_now
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${TOLLMERE_FONT_FOLDER}/DejaVuSans.ttf@${TOLLMERE_FONT_FOLDER}/DejaVuSans.ttf"
    "SHELL:--preload-file ${TOLLMERE_FONT_FOLDER}/DejaVuSans-Bold.ttf@${TOLLMERE_FONT_FOLDER}/DejaVuSans-Bold.ttf"
    "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/page.js"
    # emcc's HTML minifier fails on optimised builds.
    -sMINIFY_HTML=0)
set_target_properties(tollmere PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page
    LINK_DEPENDS "${TOLLMERE_CONTENT_FILES};${TOLLMERE_PAGE_FILES}")
# Installable and playable offline: the manifest, its icons (web/icons/make-icons.py cuts them
# from the game's own screenshot) and the service worker go beside the page.
add_custom_command(TARGET tollmere POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_LIST_DIR} -DPAGE=${CMAKE_BINARY_DIR}/page
            -P ${CMAKE_CURRENT_LIST_DIR}/page-files.cmake
    VERBATIM)

add_executable(tollmere_node ${CMAKE_SOURCE_DIR}/src/App/main.cpp)
target_link_libraries(tollmere_node PRIVATE tollmere_app tollmere_warnings CLI11::CLI11)
target_link_options(tollmere_node PRIVATE ${TOLLMERE_WEB_LINK_OPTIONS}
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    # Node 20's fetch cannot load a file: URL; the module is compiled synchronously instead.
    -sWASM_ASYNC_COMPILATION=0)
set_target_properties(tollmere_node PROPERTIES
    OUTPUT_NAME tollmere SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
