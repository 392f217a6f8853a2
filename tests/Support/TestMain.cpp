#include <gtest/gtest.h>

#include "Platform/Core/Assert.h"

// Every test program's entry point. A failed engine check becomes a test failure at the place it
// fired, and the check's caller refuses the call and goes on: nothing is thrown, so a check in a
// destructor, a routine or a noexcept path fails the test instead of ending the program.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Tollmere::Platform::SetAssertHandler([](const char* file, int line, const std::string& message) {
        ADD_FAILURE_AT(file, line) << "engine check failed: " << message;
    });
    return RUN_ALL_TESTS();
}
