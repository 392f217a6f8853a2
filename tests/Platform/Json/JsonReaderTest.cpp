/*
 * Checks that JSON text is either read completely or refused with a line, a column and a short
 * reason, and that integers and excerpts taken from parsed values keep to their limits. The
 * refusal cases form a table run through a parameterized test, which reads each text into both
 * document kinds and compares the two problems. The remaining tests cover accepted nesting, range
 * checks on integers, and the shortening of long values.
 */
#include "Platform/Json/JsonReader.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Tollmere::Platform {
namespace {

// Wraps inner in depth pairs of brackets, so Nested(2) gives [[1]]. The depth must not be
// negative, as the cast would turn it into a huge length.
std::string Nested(int depth, std::string_view inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(inner) +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Line and column count from 1, so even an empty text is refused at 1, 1.
struct RefusedText {
    const char* what;
    std::string text;
    std::size_t line;
    std::size_t column;
    const char* message;  // a part of the problem's text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedText. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RefusedText& c, std::ostream* out) {
    *out << c.what;
}

class JsonReaderRefuses : public ::testing::TestWithParam<RefusedText> {};

// Both document kinds go through the same reader, so each case is checked on both.
TEST_P(JsonReaderRefuses, WithTheLineTheColumnAndTheReason) {
    const RefusedText& refused = GetParam();
    nlohmann::json plain;
    nlohmann::ordered_json ordered;
    JsonProblem plainProblem;
    JsonProblem orderedProblem;
    EXPECT_FALSE(ReadJson(refused.text, plain, plainProblem));
    EXPECT_FALSE(ReadJson(refused.text, ordered, orderedProblem));
    EXPECT_EQ(plainProblem.ToString(), orderedProblem.ToString());
    EXPECT_EQ(plainProblem.line, refused.line) << plainProblem.ToString();
    EXPECT_EQ(plainProblem.column, refused.column) << plainProblem.ToString();
    EXPECT_NE(plainProblem.what.find(refused.message), std::string::npos) << plainProblem.ToString();
    // Some inputs hold 100000 characters, so quoting the text in the message would break this
    // bound.
    EXPECT_LT(plainProblem.what.size(), 300u) << "a problem names the place, it does not copy the text";
    EXPECT_TRUE(plain.is_null()) << "nothing half-read is handed out";
}

// Columns point at the first offending character. With a limit of 64, the 65th bracket is the
// fault. In the unknown field, "extra": fills columns 1 to 8 and the outer object already uses one
// level, so the 64th bracket, at column 72, goes too deep. The NUL case passes its length, 17,
// because a plain literal would end at the NUL. The unterminated text is 100002 characters long
// and is reported one past its end. The what texts become test names and must stay distinct.
INSTANTIATE_TEST_SUITE_P(
    EachFault, JsonReaderRefuses,
    ::testing::Values(
        RefusedText{"number beyond a double", R"({"cmd":"step","x":1e400})", 1, 19,
                    "1e400 is beyond the range"},
        RefusedText{"negative number beyond a double", "[0,\n -2e999]", 2, 2, "-2e999 is beyond the range"},
        RefusedText{"one level too deep", Nested(kMaxJsonDepth + 1), 1, kMaxJsonDepth + 1, "deeper than 64"},
        RefusedText{"thousands of objects deep", std::string(100000, '{'), 1, kMaxJsonDepth + 1,
                    "deeper than 64"},
        RefusedText{"deep inside an unknown field", "{\"name\":\"x\",\n\"extra\":" + Nested(5000) + "}", 2,
                    8 + kMaxJsonDepth, "deeper than 64"},
        RefusedText{"a NUL byte ends nothing", std::string("{\"cmd\":\"state\"}\0{", 17), 1, 16, "NUL byte"},
        RefusedText{"syntax error on a later line", "{\n  \"name\": \"a\",\n  \"board\": }\n", 3, 12,
                    "syntax error"},
        RefusedText{"unterminated long text", "[\"" + std::string(100000, 'a'), 1, 100003, "string"},
        RefusedText{"empty text", "", 1, 1, "unexpected end of input"}),
    [](const auto& caseInfo) { return Testing::TestNameOf(caseInfo.param.what); });

TEST(JsonReader, ReadsDepthUpToTheLimitAndBracketsInsideTexts) {
    nlohmann::json document;
    JsonProblem problem;
    EXPECT_TRUE(ReadJson(Nested(kMaxJsonDepth), document, problem)) << problem.ToString();
    // Brackets and escaped quotes inside a text are characters, not nesting.
    const std::string text = "{\"a\":\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"}";
    ASSERT_TRUE(ReadJson(text, document, problem)) << problem.ToString();
    // 200 brackets, one unescaped quote and 200 braces make 401; the backslash is not part of the
    // value.
    EXPECT_EQ(document["a"].get<std::string>().size(), 401u);
    // A number too small for a double is accepted, unlike one too large.
    EXPECT_TRUE(ReadJson(R"({"big":1.7e308,"small":-1e-400})", document, problem)) << problem.ToString();
}

TEST(JsonReader, IntegersAreReadAsWhatTheyAre) {
    struct Case {
        const char* text;
        std::int64_t minimum;
        std::int64_t maximum;
        WholeFloats wholeFloats;
        JsonIntegerStatus status;
        std::int64_t value;  // when Ok
    };
    constexpr std::int64_t intMax = std::numeric_limits<int>::max();
    constexpr std::int64_t intMin = std::numeric_limits<int>::min();
    // Several rows catch narrowing mistakes. 4294967297 is 2^32 + 1 and would become 1 in 32 bits;
    // 18446744073709551615 would become -1 as a signed value, which its range allows.
    // 9223372036854775808.0 is one above the largest int64, yet equals that limit once the limit
    // is rounded to a double. 1e20 reports OutOfRange even where whole floats are refused, while
    // 5.0 reports NotWhole there.
    const Case cases[] = {
        {"7", 1, 9, WholeFloats::Refuse, JsonIntegerStatus::Ok, 7},
        {"4294967297", intMin, intMax, WholeFloats::Refuse, JsonIntegerStatus::OutOfRange, 0},
        {"18446744073709551615", -1, 9, WholeFloats::Refuse, JsonIntegerStatus::OutOfRange, 0},
        {"18446744073709551616", 0, std::numeric_limits<std::int64_t>::max(), WholeFloats::Accept,
         JsonIntegerStatus::OutOfRange, 0},
        {"9223372036854775808.0", 0, std::numeric_limits<std::int64_t>::max(), WholeFloats::Accept,
         JsonIntegerStatus::OutOfRange, 0},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), 0, WholeFloats::Refuse,
         JsonIntegerStatus::Ok, std::numeric_limits<std::int64_t>::min()},
        {"5", -3, -1, WholeFloats::Refuse, JsonIntegerStatus::OutOfRange, 0},
        {"-1", 0, 9, WholeFloats::Refuse, JsonIntegerStatus::OutOfRange, 0},
        {"5.0", 0, 9, WholeFloats::Accept, JsonIntegerStatus::Ok, 5},
        {"5.0", 0, 9, WholeFloats::Refuse, JsonIntegerStatus::NotWhole, 0},
        {"1e20", 0, 9, WholeFloats::Refuse, JsonIntegerStatus::OutOfRange, 0},
        {"1.5", 0, 9, WholeFloats::Accept, JsonIntegerStatus::NotWhole, 0},
        {"\"5\"", 0, 9, WholeFloats::Accept, JsonIntegerStatus::NotANumber, 0},
        {"true", 0, 9, WholeFloats::Accept, JsonIntegerStatus::NotANumber, 0},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json value;
        JsonProblem problem;
        ASSERT_TRUE(ReadJson(c.text, value, problem)) << c.text;
        // A marker that no row expects as its value, so any write on refusal shows.
        std::int64_t read = -12345;
        EXPECT_EQ(ReadJsonInteger(value, c.minimum, c.maximum, read, c.wholeFloats), c.status) << c.text;
        if (c.status == JsonIntegerStatus::Ok) {
            EXPECT_EQ(read, c.value) << c.text;
        } else {
            EXPECT_EQ(read, -12345) << c.text << ": a refused value leaves the output alone";
        }
    }
}

TEST(JsonReader, ExcerptsCutLongValuesOnACharacterBoundary) {
    EXPECT_EQ(JsonExcerpt(nlohmann::json::array({1, 2})), "[1,2]");
    // The accented letter takes two bytes in UTF-8, so a limit of 11 falls between them and only
    // the ten letters before it may remain. The total is 10 + 2 + 100 = 112 bytes.
    const std::string cut = TextExcerpt(std::string(10, 'a') + "é" + std::string(100, 'b'), 11);
    EXPECT_EQ(cut.substr(0, 10), std::string(10, 'a'));
    EXPECT_NE(cut.find("(112 bytes in all)"), std::string::npos) << cut;
    EXPECT_EQ(cut.find("\xC3"), std::string::npos) << "half a character is left out: " << cut;
    nlohmann::json deep;
    JsonProblem problem;
    ASSERT_TRUE(ReadJson(Nested(kMaxJsonDepth, "\"" + std::string(5000, 'x') + "\""), deep, problem));
    EXPECT_LT(JsonExcerpt(deep).size(), 100u);
}

}  // namespace
}  // namespace Tollmere::Platform
