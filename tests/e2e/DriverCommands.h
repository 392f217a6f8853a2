#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "DriverProcess.h"

namespace Tollmere::Testing {

// Reads the line a starting driver prints first: it must be the ready line.
::testing::AssertionResult IsReady(DriverProcess& driver);

// The driver's answer to one command line, parsed; no answer is a test failure and gives null.
nlohmann::json AnswerTo(DriverProcess& driver, const std::string& line);

// The same, and the answer's "ok" must be `ok`.
nlohmann::json SendExpecting(DriverProcess& driver, const std::string& line, bool ok = true);

// A content folder for one fixture level: the shipped game.json, the fixture (from
// tests/Fixtures/levels) as the first designed level, and straight.json as the fake level.
void WriteOneLevelContent(const std::filesystem::path& content, const std::string& fixture);

}  // namespace Tollmere::Testing
