#include "Platform/Json/JsonReader.h"

#include <fmt/format.h>

#include <cmath>

namespace Tollmere::Platform {

namespace {

// Messages quote parts of the text; a quoted part this long already names the place.
constexpr std::size_t kMaxMessageBytes = 200;

struct Position {
    std::size_t line = 1;
    std::size_t column = 1;
};

Position PositionOf(std::string_view text, std::size_t offset) {
    Position position;
    const std::size_t end = offset < text.size() ? offset : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

JsonProblem ProblemAt(std::string_view text, std::size_t offset, std::string what) {
    const Position position = PositionOf(text, offset);
    return JsonProblem{position.line, position.column, std::move(what)};
}

// One pass over the bytes, before any parsing: depth and NUL bytes. Strings are skipped with
// their escapes, so brackets inside texts do not count.
std::optional<JsonProblem> ScanText(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            return ProblemAt(text, i, "holds a NUL byte, which JSON text cannot contain");
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return ProblemAt(
                    text, i, fmt::format("nests arrays and objects deeper than {} levels", kMaxJsonDepth));
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// nlohmann's own words without its "[json.exception...] parse error at line 1, column 2: "
// prefix, whose position counts differently from ours.
std::string Reason(const std::string& message) {
    std::string_view reason = message;
    if (const auto at = reason.find("parse error"); at != std::string_view::npos) {
        if (const auto colon = reason.find(": ", at); colon != std::string_view::npos) {
            reason.remove_prefix(colon + 2);
        }
    }
    return TextExcerpt(reason, kMaxMessageBytes);
}

// The DOM builder (or the one that asks a callback), but a failure is kept (with where it
// happened) instead of thrown.
template <class Json, class Builder = nlohmann::detail::json_sax_dom_parser<Json>>
class CheckedSax : public Builder {
public:
    template <class... Extra>
    explicit CheckedSax(Json& document, Extra&&... extra)
        : Builder(document, std::forward<Extra>(extra)..., false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& error) {
        failed = true;
        offset = position;
        token = lastToken;
        overflow = error.id == 406;
        message = error.what();
        return false;
    }

    bool failed = false;
    bool overflow = false;
    std::size_t offset = 0;
    std::string token;
    std::string message;
};

template <class Json, class Sax = CheckedSax<Json>, class... Extra>
bool Read(std::string_view text, Json& document, JsonProblem& problem, Extra&&... extra) {
    document = Json();
    if (std::optional<JsonProblem> found = ScanText(text)) {
        problem = std::move(*found);
        return false;
    }
    Json parsed;
    Sax sax(parsed, std::forward<Extra>(extra)...);
    const bool ok = Json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true);
    if (!ok || sax.failed) {
        if (sax.overflow) {
            // The position is just past the number; point at its first digit.
            const std::size_t start = sax.offset >= sax.token.size() ? sax.offset - sax.token.size() : 0;
            problem = ProblemAt(text, start,
                                fmt::format("the number {} is beyond the range of a double (about ±1.8e308)",
                                            TextExcerpt(sax.token)));
        } else {
            // The position counts the byte that stopped the parser.
            problem = ProblemAt(text, sax.offset > 0 ? sax.offset - 1 : 0, Reason(sax.message));
        }
        return false;
    }
    document = std::move(parsed);
    return true;
}

template <class Json>
std::string Excerpt(const Json& value, std::size_t limit) {
    // Replace, not throw: texts need not be valid UTF-8. Depth is bounded by the reader, so
    // printing cannot recurse far.
    return TextExcerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), limit);
}

}  // namespace

std::string JsonProblem::ToString() const {
    return fmt::format("line {}, column {}: {}", line, column, what);
}

bool ReadJson(std::string_view text, nlohmann::json& document, JsonProblem& problem) {
    return Read(text, document, problem);
}

bool ReadJson(std::string_view text, nlohmann::ordered_json& document, JsonProblem& problem) {
    return Read(text, document, problem);
}

bool ReadJson(std::string_view text, nlohmann::json& document, JsonProblem& problem,
              const nlohmann::json::parser_callback_t& callback) {
    using Sax = CheckedSax<nlohmann::json, nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>>;
    return Read<nlohmann::json, Sax>(text, document, problem, callback);
}

std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit) {
    return Excerpt(value, limit);
}

std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t limit) {
    return Excerpt(value, limit);
}

std::string TextExcerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    // Cut on a character boundary, so the excerpt stays valid UTF-8 if the text was.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return fmt::format("{}… ({} bytes in all)", text.substr(0, cut), text.size());
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

template <class Json>
JsonIntegerStatus ReadJsonInteger(const Json& value, std::int64_t minimum, std::int64_t maximum,
                                  std::int64_t& out, WholeFloats wholeFloats) {
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        if (maximum < 0 || number > static_cast<std::uint64_t>(maximum) ||
            (minimum > 0 && number < static_cast<std::uint64_t>(minimum))) {
            return JsonIntegerStatus::OutOfRange;
        }
        out = static_cast<std::int64_t>(number);
        return JsonIntegerStatus::Ok;
    }
    if (value.is_number_integer()) {
        const auto number = value.template get<std::int64_t>();
        if (number < minimum || number > maximum) {
            return JsonIntegerStatus::OutOfRange;
        }
        out = number;
        return JsonIntegerStatus::Ok;
    }
    if (value.is_number_float()) {
        const double number = value.template get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number) {
            return JsonIntegerStatus::NotWhole;
        }
        // Compared as doubles first: converting an out-of-range double to an integer is
        // undefined. A whole number too large for 64 bits was written as digits the parser
        // could only keep as a float; it is out of range, not fractional.
        // 2^63 itself rounds from INT64_MAX's double, so the bounds of 64 bits are checked apart.
        if (number < static_cast<double>(minimum) || number > static_cast<double>(maximum) ||
            number >= 0x1p63 || number < -0x1p63) {
            return JsonIntegerStatus::OutOfRange;
        }
        if (wholeFloats == WholeFloats::Refuse) {
            return JsonIntegerStatus::NotWhole;
        }
        out = static_cast<std::int64_t>(number);
        return JsonIntegerStatus::Ok;
    }
    return JsonIntegerStatus::NotANumber;
}

template JsonIntegerStatus ReadJsonInteger(const nlohmann::json&, std::int64_t, std::int64_t, std::int64_t&,
                                           WholeFloats);
template JsonIntegerStatus ReadJsonInteger(const nlohmann::ordered_json&, std::int64_t, std::int64_t,
                                           std::int64_t&, WholeFloats);

}  // namespace Tollmere::Platform
