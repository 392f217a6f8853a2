#pragma once

#include <string>
#include <string_view>

namespace Tollmere::Testing {

// A case's description made into a test name, which may hold only letters, digits and
// underscores: every other run of characters becomes one underscore ("two trains, one number"
// -> "two_trains_one_number").
std::string TestNameOf(std::string_view description);

// For INSTANTIATE_TEST_SUITE_P: names each instance after its case's `name`.
inline constexpr auto kNameOfCase = [](const auto& caseInfo) { return TestNameOf(caseInfo.param.name); };

}  // namespace Tollmere::Testing
