/*
 * Finds a free timestamped name beside a file and renames or copies the file to it. Both public
 * functions take the name from one search, which treats a candidate as taken when either it or one
 * of its SQLite companions exists. A copy takes the one file alone, while a move then brings the
 * companions along under the new name. Filesystem failures come back as an empty result with a
 * message in the caller's string.
 */
#include "Platform/Store/MoveAside.h"

#include <array>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace Tollmere::Platform {
namespace {

constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
// Bounds the search: the plain name and then -2 to -1000 are tried, a thousand names in all.
constexpr int kMaximumCounter = 1000;

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;  // a path that cannot be examined counts as absent
    // symlink_status looks at the link itself, so a dangling symlink still counts as taking the
    // name.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// A leftover "-wal" under a candidate name would be paired with the file moved there, so the name
// is free only when the companions are absent too.
bool AnyExists(const std::filesystem::path& candidate) {
    if (Exists(candidate)) {
        return true;
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = candidate;
        companion += suffix;
        if (Exists(companion)) {
            return true;
        }
    }
    return false;
}

std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& file, std::time_t when,
                                                   std::string& error) {
    // With settings.db this gives, for example, settings.db.corrupt-20240305-140709; a second file
    // set aside within the same second becomes the same name with -2 added.
    const std::string base = file.string() + ".corrupt-" + Stamp(when);
    std::filesystem::path target = base;
    for (int counter = 2; AnyExists(target); ++counter) {
        if (counter > kMaximumCounter) {
            error = fmt::format("every name from {} to {}-{} is already taken", base, base, kMaximumCounter);
            return std::nullopt;
        }
        target = fmt::format("{}-{}", base, counter);
    }
    return target;
}

}  // namespace

std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::time_t when,
                                               std::string& error) {
    const std::optional<std::filesystem::path> target = FreeAsideName(file, when, error);
    if (!target) {
        return std::nullopt;
    }
    std::error_code copyError;
    // Without an overwrite option, copy_file reports an error if the target exists instead of
    // replacing it.
    std::filesystem::copy_file(file, *target, copyError);
    if (copyError) {
        error = copyError.message();
        return std::nullopt;
    }
    return target;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::time_t when,
                                               std::string& error) {
    const std::optional<std::filesystem::path> free = FreeAsideName(file, when, error);
    if (!free) {
        return std::nullopt;
    }
    const std::filesystem::path target = *free;

    std::error_code renameError;
    // The main file goes first: if this rename fails, no companion has been touched and the set is
    // still together at the old path.
    std::filesystem::rename(file, target, renameError);
    if (renameError) {
        error = renameError.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = file;
        companion += suffix;
        std::filesystem::path companionTarget = target;
        companionTarget += suffix;
        if (!Exists(companion)) {
            continue;
        }
        std::error_code companionError;
        std::filesystem::rename(companion, companionTarget, companionError);
        // A stale log left beside a fresh file could be replayed into it, so that is a failure.
        if (companionError && std::string_view(suffix) != "-shm") {
            // The "-shm" file is only an index that SQLite rebuilds from the log, so its failure
            // is ignored. For the others the main file stays at its new name and is not moved
            // back, which is why the message gives both paths.
            error = fmt::format("the file was moved to {} but {} could not follow it ({})", target.string(),
                                companion.string(), companionError.message());
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace Tollmere::Platform
