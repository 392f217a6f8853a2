#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tollmere::Testing {

// Runs each test in Central European time (or a zone it picks with UseZone) and puts the
// process's own TZ back after it, so local-time tests agree on any machine.
class TimeZoneFixture : public ::testing::Test {
protected:
    // Central European rules written out in POSIX form, so the tests need no time zone database.
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

    void SetUp() override;
    void TearDown() override;
    static void UseZone(const char* zone);

private:
    std::optional<std::string> _previous;
};

}  // namespace Tollmere::Testing
