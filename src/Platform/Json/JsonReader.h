#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Tollmere::Platform {

// Every JSON text that comes from outside the program (driver lines, level and solution files,
// game values) is read here, so that each limit holds for all of them at once:
// - nesting deeper than kMaxJsonDepth is refused before parsing, since copying, comparing or
//   printing a value recurses once per level and a deep enough value overflows the stack;
// - a number beyond a double's range is an error, not an exception;
// - a NUL byte is an error rather than an early end of the text;
// - syntax errors carry the line and column where reading stopped.
constexpr int kMaxJsonDepth = 64;

struct JsonProblem {
    std::size_t line = 0;    // counted from 1
    std::size_t column = 0;  // in bytes, counted from 1
    std::string what;

    // "line 3, column 14: <what>"
    std::string ToString() const;
};

// Parses the whole text into `document`; false, with the problem, when it cannot be read.
bool ReadJson(std::string_view text, nlohmann::json& document, JsonProblem& problem);
bool ReadJson(std::string_view text, nlohmann::ordered_json& document, JsonProblem& problem);
// The same, with nlohmann's parser callback deciding what is kept of each value as it is parsed
// (false drops it): a large document can be taken apart while it is read.
bool ReadJson(std::string_view text, nlohmann::json& document, JsonProblem& problem,
              const nlohmann::json::parser_callback_t& callback);

// A value printed for a message, never longer than `limit` bytes: a refused value is named, not
// copied whole into the sentence.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit = 60);
std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t limit = 60);
// The same for a text that came from outside.
std::string TextExcerpt(std::string_view text, std::size_t limit = 60);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF): what a JSON writer can put in a string as it stands.
bool IsUtf8(std::string_view text);

enum class JsonIntegerStatus {
    Ok,
    NotANumber,
    NotWhole,    // has a fraction, or (unless whole floats are accepted) was written with one
    OutOfRange,  // whole, but outside [minimum, maximum]
};

enum class WholeFloats { Refuse, Accept };

// Reads a JSON number as the integer it holds, without any conversion that could wrap: a value
// above INT64_MAX stays itself rather than turning negative, a float is compared as a double
// before it is converted, and 4294967297 is never taken as 1.
template <class Json>
JsonIntegerStatus ReadJsonInteger(const Json& value, std::int64_t minimum, std::int64_t maximum,
                                  std::int64_t& out, WholeFloats wholeFloats = WholeFloats::Refuse);

}  // namespace Tollmere::Platform
