#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tollmere::Content {

// One thing wrong with a content file: which file, where in it (a JSON pointer), and what.
struct ContentError {
    std::filesystem::path file;
    std::string pointer;
    std::string message;

    std::string ToString() const;
};

using ContentErrors = std::vector<ContentError>;

}  // namespace Tollmere::Content
