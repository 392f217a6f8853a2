#pragma once

#include <filesystem>

#include "App/GameSession.h"

namespace Tollmere::Testing {

// Session options over a content folder, loaded and checked (a fault fails the calling test).
App::SessionOptions OptionsOverContent(const std::filesystem::path& content);

// The source tree's shipped content, loaded once per test program: the levels and solutions
// that level tools measure and compare against.
const App::SessionOptions& ShippedContentOptions();

}  // namespace Tollmere::Testing
