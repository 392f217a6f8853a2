/*
 * Reads typed values out of JSON and collects problems in a shared error list instead of stopping
 * at the first. Each typed reader looks its key up through Get, checks the value, and either
 * stores it or leaves the caller's variable untouched, so a default set beforehand survives. The
 * readers return nothing, so a caller learns of failure from the list. The free functions lead
 * from a file to its text to a parsed document, and give back an empty optional once they have
 * added an error.
 */
#include "Content/JsonFields.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "Platform/Files/RegularFile.h"
#include "Platform/Json/JsonReader.h"

namespace Tollmere::Content {

std::string ContentError::ToString() const {
    // An empty pointer marks an error that belongs to no single field, such as a file that cannot
    // be read.
    return file.string() + ": " + (pointer.empty() ? std::string("(whole file)") : pointer) + ": " + message;
}

JsonFields::JsonFields(const nlohmann::json& object, std::filesystem::path file, std::string pointer,
                       ContentErrors& errors)
    : _object(object), _file(std::move(file)), _pointer(std::move(pointer)), _errors(errors) {
    // Construction still completes. Get then finds no key, so required fields are reported as
    // missing as well, and optional ones keep their values.
    if (!_object.is_object()) {
        Fail(_pointer, "must be an object");
    }
}

void JsonFields::Fail(const std::string& pointer, const std::string& message) const {
    _errors.push_back(ContentError{_file, pointer, message});
}

const nlohmann::json* JsonFields::Get(const char* key) const {
    if (!_object.is_object()) {
        return nullptr;
    }
    auto it = _object.find(key);
    // A key whose value is JSON null counts as present, so it is reported as the wrong type and
    // not as missing.
    return it == _object.end() ? nullptr : &*it;
}

void JsonFields::Int(const char* key, int& value, int minimum, int maximum, bool required) const {
    const nlohmann::json* field = Get(key);
    if (!field) {
        if (required) {
            Fail(PointerTo(key), "is missing (a whole number is needed)");
        }
        return;
    }
    // The number is read into 64 bits and narrowed only once it is known to lie between two int
    // bounds, so the cast cannot lose anything. With bounds 0 and 1000000, 1000001 is reported and
    // the value stays as it was.
    std::int64_t number = 0;
    switch (Platform::ReadJsonInteger(*field, minimum, maximum, number)) {
        case Platform::JsonIntegerStatus::Ok:
            value = static_cast<int>(number);
            return;
        case Platform::JsonIntegerStatus::OutOfRange:
            Fail(PointerTo(key), "must be between " + std::to_string(minimum) + " and " +
                                     std::to_string(maximum) + ", not " + Platform::JsonExcerpt(*field));
            return;
        // A fraction such as 2.5 is refused, not rounded.
        case Platform::JsonIntegerStatus::NotANumber:
        case Platform::JsonIntegerStatus::NotWhole:
            Fail(PointerTo(key), "must be a whole number, not " + Platform::JsonExcerpt(*field));
            return;
    }
}

void JsonFields::Float(const char* key, float& value, float minimum, float maximum, bool required) const {
    const nlohmann::json* field = Get(key);
    if (!field) {
        if (required) {
            Fail(PointerTo(key), "is missing (a number is needed)");
        }
        return;
    }
    if (!field->is_number()) {
        Fail(PointerTo(key), "must be a number, not " + Platform::JsonExcerpt(*field));
        return;
    }
    const double number = field->get<double>();
    // The bounds are inclusive and tested on the double, before narrowing could round a number
    // just outside onto the limit. The finite test is needed because NaN compares false with both
    // bounds and would pass.
    if (!std::isfinite(number) || number < minimum || number > maximum) {
        std::ostringstream text;
        text << "must be between " << minimum << " and " << maximum << ", not " << number;
        Fail(PointerTo(key), text.str());
        return;
    }
    value = static_cast<float>(number);
}

void JsonFields::Bool(const char* key, bool& value, bool required) const {
    const nlohmann::json* field = Get(key);
    if (!field) {
        if (required) {
            Fail(PointerTo(key), "is missing (true or false is needed)");
        }
        return;
    }
    // Nothing is converted: 1 or "true" in quotes is refused.
    if (!field->is_boolean()) {
        Fail(PointerTo(key), "must be true or false");
        return;
    }
    value = field->get<bool>();
}

void JsonFields::String(const char* key, std::string& value, bool required) const {
    const nlohmann::json* field = Get(key);
    if (!field) {
        if (required) {
            Fail(PointerTo(key), "is missing (a text is needed)");
        }
        return;
    }
    // An empty text is accepted, even for a required field.
    if (!field->is_string()) {
        Fail(PointerTo(key), "must be a text");
        return;
    }
    value = field->get<std::string>();
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, ContentErrors& errors) {
    std::string problem;
    std::optional<std::string> text = Platform::ReadRegularFile(file, kLargestContentFile, problem);
    if (!text) {
        errors.push_back(ContentError{file, "", problem});
    }
    return text;
}

// The text need not come from disk; the path is used only to name the source in an error.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::filesystem::path& file,
                                            ContentErrors& errors) {
    nlohmann::json document;
    Platform::JsonProblem problem;
    if (!Platform::ReadJson(text, document, problem)) {
        errors.push_back(ContentError{file, "", "is not valid JSON: " + problem.ToString()});
        return std::nullopt;
    }
    return document;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, ContentErrors& errors) {
    const std::optional<std::string> text = ReadTextFile(file, errors);
    // The error has already been added by ReadTextFile, so adding another here would report the
    // same failure twice.
    if (!text) {
        return std::nullopt;
    }
    return ParseJsonText(*text, file, errors);
}

}  // namespace Tollmere::Content
