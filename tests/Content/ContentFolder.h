#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Content/GameContent.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {

// A content folder in the test's temporary directory, removed with the object: the shipped
// game.json, the given fixture levels (tests/Fixtures/levels) as designed levels 001, 002, ...
// and a fixture as the one fake level. Files can be replaced before loading.
class ContentFolder {
public:
    explicit ContentFolder(const std::vector<std::string>& levels = {},
                           const std::string& fake = "straight.json") {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        // The process id keeps two test runs on one machine (two checkouts, or the plain and
        // sanitizer builds at once) out of each other's folders.
        _path = std::filesystem::path(::testing::TempDir()) /
                ("content-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path / "levels");
        std::filesystem::create_directories(_path / "fake");
        std::filesystem::copy_file(std::filesystem::path(SourceContentDir()) / "game.json",
                                   _path / "game.json");
        for (std::size_t i = 0; i < levels.size(); ++i) {
            std::filesystem::copy_file(Fixture(levels[i]), _path / "levels" / FileName(i + 1));
        }
        std::filesystem::copy_file(Fixture(fake), _path / "fake" / "001.json");
    }
    // The error_code form: a destructor must not throw (a folder that cannot be removed stays).
    ~ContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    static std::filesystem::path Fixture(const std::string& name) {
        return std::filesystem::path(TestFixturesDir()) / "levels" / name;
    }
    static std::string FileName(std::size_t number) {
        std::string digits = std::to_string(number);
        return std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits + ".json";
    }

    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::ofstream(_path / relative) << text;
    }
    const std::filesystem::path& Path() const { return _path; }
    Content::ContentErrors Load(Content::GameContent& content) const {
        return LoadGameContent(_path, content);
    }

private:
    std::filesystem::path _path;
};

inline std::string Describe(const Content::ContentErrors& errors) {
    std::string text;
    for (const Content::ContentError& error : errors) {
        text += "\n  " + error.ToString();
    }
    return text.empty() ? "\n  (no error)" : text;
}

}  // namespace Tollmere::Testing
