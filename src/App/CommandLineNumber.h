#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tollmere::App {

// Reads the number an option was given: decimal digits only, within [minimum, maximum]. Empty,
// with `error` set to one short sentence naming the option and its range, for anything else:
// text, a sign, a fraction, or a number too large for any range (which would otherwise wrap or
// print a range of hundreds of digits).
std::optional<std::uint64_t> ParseCommandLineNumber(std::string_view option, std::string_view text,
                                                    std::uint64_t minimum, std::uint64_t maximum,
                                                    std::string& error);

}  // namespace Tollmere::App
