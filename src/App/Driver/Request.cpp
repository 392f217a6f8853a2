/*
 * Typed reading of one JSON command body, in which a field that breaks its rule ends the command
 * with a CommandError. The getters share one path: word the rule, fetch the value through Field,
 * check its type and range, and hand a failure to Refuse. Since Refuse throws, the code after a
 * check may rely on it. Has answers whether a field is there without throwing.
 */
#include "App/Driver/Request.h"

#include <fmt/format.h>
#include <cmath>
#include <limits>

#include "Platform/Json/JsonReader.h"

namespace Tollmere::App {

bool Request::Has(std::string_view field) const {
    return _body.contains(field);
}

// Looks the field up again to choose between two sentences: one for a field that is absent, one
// that quotes an excerpt of the value found.
void Request::Refuse(std::string_view field, std::string_view mustHold) const {
    const auto found = _body.find(field);
    if (found == _body.end()) {
        throw CommandError(fmt::format("\"{}\" needs the field \"{}\": {}.", _command, field, mustHold));
    }
    throw CommandError(fmt::format("\"{}\" got {} for \"{}\", which must be {}.", _command,
                                   Platform::JsonExcerpt(*found), field, mustHold));
}

// The reference points into the body given to the constructor, so it is good only while that JSON
// lives unchanged; Text passes the same kind of reference on.
const Json& Request::Field(std::string_view field, std::string_view mustHold) const {
    const auto found = _body.find(field);
    if (found == _body.end()) {
        Refuse(field, mustHold);
    }
    return *found;
}

std::int64_t Request::Integer(std::string_view field, std::int64_t minimum, std::int64_t maximum,
                              std::string_view meaning) const {
    const std::string mustHold = fmt::format("{} from {} to {}", meaning, minimum, maximum);
    const Json& value = Field(field, mustHold);
    std::int64_t number = 0;
    // A number such as 5.0 is whole too: a script that computes frames may well send one.
    if (Platform::ReadJsonInteger(value, minimum, maximum, number, Platform::WholeFloats::Accept) !=
        Platform::JsonIntegerStatus::Ok) {
        Refuse(field, mustHold);
    }
    return number;
}

double Request::Number(std::string_view field, double minimum, double maximum) const {
    const std::string mustHold = fmt::format("a number from {} to {}", minimum, maximum);
    const Json& value = Field(field, mustHold);
    if (!value.is_number()) {
        Refuse(field, mustHold);
    }
    const double number = value.get<double>();
    // The finite test is needed beside the range test: NaN compares false with both bounds and
    // would slip through.
    if (!std::isfinite(number) || number < minimum || number > maximum) {
        Refuse(field, mustHold);
    }
    return number;
}

bool Request::Boolean(std::string_view field) const {
    const Json& value = Field(field, "true or false");
    if (!value.is_boolean()) {
        Refuse(field, "true or false");
    }
    return value.get<bool>();
}

const std::string& Request::Text(std::string_view field) const {
    const Json& value = Field(field, "a string");
    if (!value.is_string()) {
        Refuse(field, "a string");
    }
    return value.get_ref<const std::string&>();
}

glm::vec3 Request::Vector3(std::string_view field) const {
    constexpr std::string_view mustHold = "an array of three numbers [x, y, z]";
    const Json& value = Field(field, mustHold);
    if (!value.is_array() || value.size() != 3) {
        Refuse(field, mustHold);
    }
    glm::vec3 result{};
    // Elements are compared as doubles before they are narrowed, so 1e39, finite as a double but
    // above float's largest value of about 3.4e38, is refused instead of overflowing in the cast.
    constexpr double limit = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const Json& element = value[static_cast<std::size_t>(i)];
        if (!element.is_number() || !std::isfinite(element.get<double>()) ||
            std::abs(element.get<double>()) > limit) {
            Refuse(field, mustHold);
        }
        result[i] = static_cast<float>(element.get<double>());
    }
    return result;
}

}  // namespace Tollmere::App
