/*
 * Loads game content into session options for tests, reporting a fault through the test framework
 * and still returning the options.
 */
#include "Support/ShippedContent.h"

#include <gtest/gtest.h>

#include "Support/SourcePaths.h"

namespace Tollmere::Testing {

App::SessionOptions OptionsOverContent(const std::filesystem::path& content) {
    App::SessionOptions options;
    options.content.directory = content;
    const Content::ContentErrors errors = Content::LoadGameContent(content, options.content);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().ToString());
    return options;
}

const App::SessionOptions& ShippedContentOptions() {
    // Loaded on the first call, so a content fault fails only the test that makes that call.
    static const App::SessionOptions options = OptionsOverContent(SourceContentDir());
    return options;
}

}  // namespace Tollmere::Testing
