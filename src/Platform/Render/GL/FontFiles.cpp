/*
 * Locates the regular and bold faces of the interface font on disk. Find runs FindFace once per
 * face: it looks in a fixed folder and, if the file is not there, AskFontconfig runs fc-match and
 * checks its answer. The search succeeds only with both faces.
 */
#include "Platform/Render/GL/FontFiles.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace Tollmere::Platform {

namespace {

constexpr const char* kDebianFolder = "/usr/share/fonts/truetype/dejavu/";

bool IsFile(const std::filesystem::path& path) {
    // With an error_code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// fontconfig answers every query with some font; only a DejaVu Sans file of the wanted face counts.
std::optional<std::filesystem::path> AskFontconfig(const char* pattern, const char* expectedFileName) {
    // The format prints the bare path without a newline, so the output can be used as a path
    // unchanged.
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return std::nullopt;
    }
    std::string answer;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        answer += buffer.data();
    }
    pclose(pipe);
    const std::filesystem::path path(answer);
    // A substitute font has another file name and fails here, as does empty output when fc-match
    // is not installed.
    if (path.filename() == expectedFileName && IsFile(path)) {
        return path;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FindFace(const char* fileName, const char* pattern) {
    const std::filesystem::path debian = std::filesystem::path(kDebianFolder) / fileName;
    if (IsFile(debian)) {
        return debian;
    }
    return AskFontconfig(pattern, fileName);
}

}  // namespace

std::optional<FontFiles> FontFiles::Find(std::string& error) {
    const auto regular = FindFace("DejaVuSans.ttf", "DejaVu Sans:style=Book");
    const auto bold = FindFace("DejaVuSans-Bold.ttf", "DejaVu Sans:style=Bold");
    if (!regular || !bold) {
        error = std::string("The interface font DejaVu Sans") + (regular ? " Bold" : "") +
                " was not found in " + kDebianFolder +
                " nor through fc-match; install it (Debian package fonts-dejavu-core).";
        return std::nullopt;
    }
    return FontFiles{*regular, *bold};
}

}  // namespace Tollmere::Platform
