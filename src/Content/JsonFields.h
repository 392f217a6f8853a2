#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Content/ContentError.h"

namespace Tollmere::Content {

// Reads typed fields out of a JSON object and records an error for each that is missing, of
// the wrong type or out of range, so that one pass reports everything wrong with a file.
class JsonFields {
public:
    JsonFields(const nlohmann::json& object, std::filesystem::path file, std::string pointer,
               ContentErrors& errors);

    bool IsObject() const { return _object.is_object(); }
    bool Has(const char* key) const { return _object.is_object() && _object.contains(key); }
    const nlohmann::json* Get(const char* key) const;
    std::string PointerTo(const char* key) const { return _pointer + "/" + key; }
    const std::filesystem::path& File() const { return _file; }
    ContentErrors& Errors() const { return _errors; }

    // A missing optional field keeps `value`; a present field of the wrong type is an error.
    void Int(const char* key, int& value, int minimum, int maximum, bool required = false) const;
    void Float(const char* key, float& value, float minimum, float maximum, bool required = false) const;
    void Bool(const char* key, bool& value, bool required = false) const;
    void String(const char* key, std::string& value, bool required = false) const;

    void Fail(const std::string& pointer, const std::string& message) const;

private:
    const nlohmann::json& _object;
    std::filesystem::path _file;
    std::string _pointer;
    ContentErrors& _errors;
};

// Reads a whole file as JSON; a file that is missing or not JSON is an error.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, ContentErrors& errors);
// The same for a file's text already read; `file` names it in the errors.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::filesystem::path& file,
                                            ContentErrors& errors);
// A whole file's bytes; a file that is missing or cannot be read is an error.
// Content files are a few kilobytes each; this is far beyond any, and far below what a link to a
// device or a runaway file would make the game hold.
constexpr std::uintmax_t kLargestContentFile = 16ull * 1024 * 1024;

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, ContentErrors& errors);

}  // namespace Tollmere::Content
