#pragma once

#include <string>

namespace Tollmere::Testing {

// Where the tests find what lies outside the build: the shipped content folder of the source
// tree, the test fixtures beside the tests, and the game binary of this build. Only
// SourcePaths.cpp knows these absolute paths, so every other test file compiles the same in any
// checkout folder and a fresh clone elsewhere is served from the compiler cache.
const std::string& SourceContentDir();
const std::string& TestFixturesDir();
const std::string& GameBinary();

}  // namespace Tollmere::Testing
