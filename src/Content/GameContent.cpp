/*
 * Finds the folder the game's content is read from by trying places in a fixed order, and answers
 * with an empty path instead of an error when none is there.
 */
#include "Content/GameContent.h"

#include <unistd.h>
#include <system_error>

namespace Tollmere::Content {

namespace {
std::filesystem::path RunningBinaryDirectory() {
    std::error_code error;
    // On Linux this link names the running executable, so the result does not depend on how the
    // game was started.
    std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : binary.parent_path();
}
}  // namespace

std::filesystem::path FindContentDirectory(const std::optional<std::filesystem::path>& given) {
    std::error_code error;
    if (given) {
        // A given folder that does not exist ends the search, so a mistyped path is not quietly
        // replaced by another folder.
        return std::filesystem::is_directory(*given, error) ? *given : std::filesystem::path{};
    }
    const std::filesystem::path beside = RunningBinaryDirectory() / "content";
    if (!beside.empty() && std::filesystem::is_directory(beside, error)) {
        return beside;
    }
#ifdef TOLLMERE_SOURCE_CONTENT_DIR
    const std::filesystem::path source = TOLLMERE_SOURCE_CONTENT_DIR;
    if (std::filesystem::is_directory(source, error)) {
        return source;
    }
#endif
    return {};
}

}  // namespace Tollmere::Content
