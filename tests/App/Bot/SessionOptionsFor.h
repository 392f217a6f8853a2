#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "App/GameSession.h"
#include "Content/ContentFolder.h"

namespace Tollmere::Testing {

// Session options on the content of `folder`, loaded; a fault in it fails the test that asked.
inline App::SessionOptions SessionOptionsFor(const std::filesystem::path& folder) {
    App::SessionOptions options;
    options.content.directory = folder;
    const Content::ContentErrors errors = Content::LoadGameContent(folder, options.content);
    EXPECT_TRUE(errors.empty()) << Describe(errors);
    return options;
}

}  // namespace Tollmere::Testing
