/*
 * Turns an option's text into a bounded number, or into no value and an error sentence that opens
 * with the accepted range.
 */
#include "App/CommandLineNumber.h"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

#include "Platform/Json/JsonReader.h"

namespace Tollmere::App {

std::optional<std::uint64_t> ParseCommandLineNumber(std::string_view option, std::string_view text,
                                                    std::uint64_t minimum, std::uint64_t maximum,
                                                    std::string& error) {
    const std::string range = fmt::format("{} takes a whole number from {} to {}", option, minimum, maximum);
    std::uint64_t value = 0;
    // from_chars takes no sign, space or prefix, and says when the digits overflow.
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer catches trailing text: "12x" reads as 12 but stops at the x.
    if (text.empty() || code == std::errc::invalid_argument || end != text.data() + text.size()) {
        error = fmt::format("{}, not \"{}\".", range, Platform::TextExcerpt(text, 40));
        return std::nullopt;
    }
    // On overflow from_chars leaves value at 0, which may lie within the bounds, so the code has
    // to be tested too.
    if (code == std::errc::result_out_of_range || value < minimum || value > maximum) {
        error = fmt::format("{}; {} is out of that range.", range, Platform::TextExcerpt(text, 40));
        return std::nullopt;
    }
    return value;
}

}  // namespace Tollmere::App
