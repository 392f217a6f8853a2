# Run after the page is linked (cmake -P): copies the manifest and the icons beside the page and
# writes the service worker with the hash of every file it keeps, so that each build that
# changes anything gets a cache of its own.
#   -DSOURCE=<web folder> -DPAGE=<page folder>
foreach(file manifest.webmanifest icons/icon-192.png icons/icon-512.png)
    file(COPY "${SOURCE}/${file}" DESTINATION "${PAGE}")
endforeach()
set(digests "")
foreach(file index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png)
    file(SHA256 "${PAGE}/${file}" digest)
    string(APPEND digests "${digest}")
endforeach()
string(SHA256 TOLLMERE_BUILD_HASH "${digests}")
string(SUBSTRING "${TOLLMERE_BUILD_HASH}" 0 16 TOLLMERE_BUILD_HASH)
configure_file("${SOURCE}/service-worker.js" "${PAGE}/service-worker.js" @ONLY)
