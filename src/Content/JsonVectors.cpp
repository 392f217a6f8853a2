/*
 * Reads fixed-length arrays of numbers into glm vectors, reporting through the JsonFields they
 * came from. The ReadVector overloads pass their length to ReadVectorField, which deals with a
 * missing key and leaves a present value to ReadVectorAt. The target changes only when the whole
 * array is good.
 */
#include "Content/JsonVectors.h"

#include <cmath>
#include <sstream>

namespace Tollmere::Content {

// `count` must be 2 or 3, the lengths the local buffer and the shape text allow for, and `out`
// needs room for that many floats. Reading stops at the first bad number, so an array yields at
// most one error.
bool ReadVectorAt(const nlohmann::json& value, const std::string& pointer, float* out, int count,
                  float minimum, float maximum, const JsonFields& reporter) {
    const char* shape = count == 2 ? "[x, z]" : "[x, y, z]";
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
        reporter.Fail(pointer,
                      std::string("must be an array of ") + std::to_string(count) + " numbers " + shape);
        return false;
    }
    // Numbers gather here first, so that a bad third element cannot leave `out` half written.
    float read[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        const nlohmann::json& number = value[static_cast<std::size_t>(i)];
        // The index joins the pointer: the second number of "/position" is reported at
        // "/position/1".
        const std::string at = pointer + "/" + std::to_string(i);
        if (!number.is_number()) {
            reporter.Fail(at, "must be a number");
            return false;
        }
        const double x = number.get<double>();
        if (!std::isfinite(x) || x < minimum || x > maximum) {
            std::ostringstream text;
            text << "must be between " << minimum << " and " << maximum << ", not " << x;
            reporter.Fail(at, text.str());
            return false;
        }
        read[i] = static_cast<float>(x);
    }
    for (int i = 0; i < count; ++i) {
        out[i] = read[i];
    }
    return true;
}

namespace {
// For a [x, z] field the second number lands in the vec2's y, so users of such a vector must take
// y as z.
template <int N, class Vector>
void ReadVectorField(const JsonFields& fields, const char* key, Vector& value, float minimum, float maximum,
                     bool required) {
    const nlohmann::json* field = fields.Get(key);
    if (!field) {
        if (required) {
            fields.Fail(fields.PointerTo(key), N == 2 ? "is missing (an array [x, z] is needed)"
                                                      : "is missing (an array [x, y, z] is needed)");
        }
        return;
    }
    float read[3];
    if (ReadVectorAt(*field, fields.PointerTo(key), read, N, minimum, maximum, fields)) {
        for (int i = 0; i < N; ++i) {
            value[i] = read[i];
        }
    }
}
}  // namespace

void ReadVector(const JsonFields& fields, const char* key, glm::vec2& value, float minimum, float maximum,
                bool required) {
    ReadVectorField<2>(fields, key, value, minimum, maximum, required);
}

void ReadVector(const JsonFields& fields, const char* key, glm::vec3& value, float minimum, float maximum,
                bool required) {
    ReadVectorField<3>(fields, key, value, minimum, maximum, required);
}

}  // namespace Tollmere::Content
