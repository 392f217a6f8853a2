#pragma once

#include <glm/glm.hpp>

#include "Content/JsonFields.h"

namespace Tollmere::Content {

// Vectors written as arrays of numbers ([x, z] or [x, y, z]); each number must be finite and
// in [minimum, maximum]. A missing optional field keeps `value`.
void ReadVector(const JsonFields& fields, const char* key, glm::vec2& value, float minimum, float maximum,
                bool required = false);
void ReadVector(const JsonFields& fields, const char* key, glm::vec3& value, float minimum, float maximum,
                bool required = false);
// The same for an array element or any value, at `pointer`.
bool ReadVectorAt(const nlohmann::json& value, const std::string& pointer, float* out, int count,
                  float minimum, float maximum, const JsonFields& reporter);

}  // namespace Tollmere::Content
