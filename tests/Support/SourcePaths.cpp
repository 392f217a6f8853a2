/*
 * Hands out three paths that come in as macros, each made into a string on first use and shared by
 * reference afterwards.
 */
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {

const std::string& SourceContentDir() {
    static const std::string path = TOLLMERE_SOURCE_CONTENT_DIR;
    return path;
}

const std::string& TestFixturesDir() {
    static const std::string path = TOLLMERE_TEST_FIXTURES_DIR;
    return path;
}

const std::string& GameBinary() {
    static const std::string path = TOLLMERE_BINARY;
    return path;
}

}  // namespace Tollmere::Testing
