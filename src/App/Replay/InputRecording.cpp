/*
 * Keeps a run's inputs and writes and reads them as JSON, so that the run can be replayed.
 * InputRecorder gathers: after Begin, an input is stamped with the number of frames started so
 * far, its text size goes into a running byte count, and Finish writes the file. ReadRecording
 * goes the other way: InputsAsParsed takes the inputs out during the parse, then a Reader checks
 * the head's fields in a fixed order and keeps the first fault. Both directions must agree on the
 * member names, and the byte count must cover what WriteRecording puts out.
 */
#include "App/Replay/InputRecording.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "App/JsonFileText.h"
#include "Platform/Files/RegularFile.h"
#include "Platform/Json/JsonReader.h"

namespace Tollmere::App {

namespace {

using Json = nlohmann::json;

// Bounds the frame of a single input as well as the frame count of the whole recording.
constexpr std::int64_t kMostFrames = 1'000'000'000;
constexpr std::int64_t kLargestScreenSide = 16384;

// A saved text need not be UTF-8 (the store keeps whatever bytes it was given, and a file edited
// by hand may hold any); JSON strings must be. Such a text is written as its bytes in hex, so
// that it reads back byte for byte.
Json TextJson(const std::string& text) {
    if (Platform::IsUtf8(text)) {
        return text;
    }
    std::string hex;
    hex.reserve(text.size() * 2);
    for (const char c : text) {
        hex += fmt::format("{:02x}", static_cast<unsigned char>(c));
    }
    return Json{{"bytes", hex}};
}

// The reverse of TextJson: a plain string, or an object whose one member is "bytes". The bytes FF
// 41 come as "ff41". Empty when the value has any other form, an odd number of digits or a
// character that is not a hex digit.
std::optional<std::string> TextFromJson(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (!value.is_object() || value.size() != 1 || !value.contains("bytes") || !value["bytes"].is_string()) {
        return std::nullopt;
    }
    const std::string& hex = value["bytes"].get_ref<const std::string&>();
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string text(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned int byte = 0;
        const char* from = hex.data() + 2 * i;
        const auto [end, status] = std::from_chars(from, from + 2, byte, 16);
        // Both characters must be used up: for "4g" the conversion succeeds but stops at the "g",
        // so only the end position shows the fault.
        if (status != std::errc() || end != from + 2) {
            return std::nullopt;
        }
        text[i] = static_cast<char>(byte);
    }
    return text;
}

// An array of entries, not an object keyed by name, because a key that is not UTF-8 is itself
// written as a {"bytes": ...} object, which JSON does not allow as a member name.
Json StoreToJson(const Platform::SettingsStore::Values& values) {
    Json store = Json::array();
    for (const auto& [key, value] : values) {
        Json entry{{"key", TextJson(key)}, {"type", Platform::StoreValueTypeName(value.type)}};
        switch (value.type) {
            case Platform::StoreValueType::Int:
                entry["value"] = value.intValue;
                break;
            case Platform::StoreValueType::Float:
                entry["value"] = value.floatValue;
                break;
            case Platform::StoreValueType::Text:
                entry["value"] = TextJson(value.textValue);
                break;
        }
        store.push_back(std::move(entry));
    }
    return store;
}

// Reads the fields of one document, remembering the first fault as a sentence.
class Reader {
public:
    explicit Reader(std::string file) : _file(std::move(file)) {}

    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

    // Only the first fault is kept, so callers may go on reading after a failure without losing
    // the sentence that matters. `pointer` is the path to the value, such as "/store/3/type", and
    // is "" plus a name for the top level.
    void Fail(const std::string& pointer, const std::string& what) {
        if (_error.empty()) {
            _error = fmt::format("{}: {}: {}.", _file, pointer, what);
        }
    }
    // Takes the first fault another reader of the same file found.
    void Adopt(const Reader& other) {
        if (_error.empty()) {
            // Copied as it stands, since the other reader has already put the file and the place
            // in front.
            _error = other._error;
        }
    }

    // Null, with the fault noted, when `object` is not an object or lacks the member. The check
    // has to come first, because looking up a missing key in a const JSON object is undefined. The
    // result points into `object` and lives no longer than it does.
    const Json* Field(const Json& object, const std::string& pointer, const char* name) {
        if (!object.is_object() || !object.contains(name)) {
            Fail(pointer + "/" + name, "is missing");
            return nullptr;
        }
        return &object[name];
    }

    // A fault shows only in Failed(), not in the number returned, so a caller must look there
    // before it relies on the value.
    std::int64_t Integer(const Json& value, const std::string& pointer, std::int64_t minimum,
                         std::int64_t maximum) {
        std::int64_t out = 0;
        if (Platform::ReadJsonInteger(value, minimum, maximum, out) != Platform::JsonIntegerStatus::Ok) {
            Fail(pointer, fmt::format("must be a whole number from {} to {}, not {}", minimum, maximum,
                                      Platform::JsonExcerpt(value)));
        }
        return out;
    }

    float Coordinate(const Json& value, const std::string& pointer) {
        if (!value.is_number() || !std::isfinite(value.get<double>()) ||
            std::abs(value.get<double>()) > 1e7) {
            Fail(pointer,
                 fmt::format("must be a finite number of pixels, not {}", Platform::JsonExcerpt(value)));
            return 0.0f;
        }
        return value.get<float>();
    }

private:
    std::string _file;
    std::string _error;
};

// Stops at the first faulty entry. Entries before it stay in `values`, which does no harm because
// ReadRecording then returns nothing at all.
void ReadStore(Reader& reader, const Json& store, Platform::SettingsStore::Values& values) {
    if (!store.is_array()) {
        reader.Fail("/store", "must be an array of {\"key\", \"type\", \"value\"}");
        return;
    }
    for (std::size_t i = 0; i < store.size() && !reader.Failed(); ++i) {
        const std::string at = fmt::format("/store/{}", i);
        const Json* key = reader.Field(store[i], at, "key");
        const Json* type = reader.Field(store[i], at, "type");
        const Json* value = reader.Field(store[i], at, "value");
        if (reader.Failed()) {
            return;
        }
        const std::optional<std::string> keyText = TextFromJson(*key);
        if (!keyText || keyText->empty()) {
            reader.Fail(at + "/key", "must be a key name");
            return;
        }
        const std::optional<Platform::StoreValueType> kind =
            type->is_string() ? Platform::ParseStoreValueType(type->get<std::string>()) : std::nullopt;
        if (!kind) {
            reader.Fail(at + "/type", fmt::format("must be \"int\", \"float\" or \"text\", not {}",
                                                  Platform::JsonExcerpt(*type)));
            return;
        }
        Platform::StoreValue stored;
        stored.type = *kind;
        switch (*kind) {
            case Platform::StoreValueType::Int:
                // The limits are those of a 32-bit whole number, so the cast to int loses nothing.
                stored.intValue =
                    static_cast<int>(reader.Integer(*value, at + "/value", INT32_MIN, INT32_MAX));
                break;
            case Platform::StoreValueType::Float:
                // Beyond a float's range the conversion itself would be undefined.
                if (!value->is_number() || !std::isfinite(value->get<double>()) ||
                    std::fabs(value->get<double>()) > std::numeric_limits<float>::max()) {
                    reader.Fail(at + "/value", "must be a finite number");
                    return;
                }
                stored.floatValue = value->get<float>();
                break;
            case Platform::StoreValueType::Text:
                if (std::optional<std::string> text = TextFromJson(*value)) {
                    stored.textValue = std::move(*text);
                } else {
                    reader.Fail(at + "/value", "must be a text, or {\"bytes\": its bytes in hex}");
                    return;
                }
                break;
        }
        // When a key is given twice, the later entry replaces the earlier one.
        values[*keyText] = stored;
    }
}

// One entry of "inputs", checked as it is parsed; `lastFrame` is the frame of the one before.
void ReadInput(Reader& reader, const Json& entry, std::size_t index, std::uint64_t& lastFrame,
               std::vector<RecordedInput>& out) {
    const std::string at = fmt::format("/inputs/{}", index);
    const Json* frame = reader.Field(entry, at, "frame");
    // This also catches an entry that is not an object, so the lookups below work on an object.
    if (!frame) {
        return;
    }
    RecordedInput input;
    input.frame = static_cast<std::uint64_t>(reader.Integer(*frame, at + "/frame", 0, kMostFrames));
    // Equal frames are allowed, since several inputs may come before the same frame: 3, 3, 5
    // passes, while 3, 2 fails.
    if (!reader.Failed() && input.frame < lastFrame) {
        reader.Fail(at + "/frame",
                    fmt::format("comes before the frame of the input before it ({})", lastFrame));
    }
    lastFrame = input.frame;
    // The members are tried in the order pointer, screen, driver; an entry that holds more than
    // one is read as the first of them.
    if (entry.contains("pointer")) {
        input.kind = RecordedInput::Kind::Pointer;
        const Json& pointer = entry["pointer"];
        if (!pointer.is_array() || pointer.size() != 2) {
            reader.Fail(at + "/pointer", "must be a screen point [x, y]");
            return;
        }
        input.position = {reader.Coordinate(pointer[0], at + "/pointer/0"),
                          reader.Coordinate(pointer[1], at + "/pointer/1")};
        const Json* down = reader.Field(entry, at, "down");
        if (down && !down->is_boolean()) {
            reader.Fail(at + "/down", "must be true or false");
        }
        // False when "down" is missing or not a boolean; the fault is noted by then, so the input
        // is not kept.
        input.down = down && down->is_boolean() && down->get<bool>();
    } else if (entry.contains("screen")) {
        input.kind = RecordedInput::Kind::Screen;
        const Json& screen = entry["screen"];
        if (!screen.is_array() || screen.size() != 2) {
            reader.Fail(at + "/screen", "must be a size [width, height]");
            return;
        }
        input.screen = {static_cast<int>(reader.Integer(screen[0], at + "/screen/0", 1, kLargestScreenSide)),
                        static_cast<int>(reader.Integer(screen[1], at + "/screen/1", 1, kLargestScreenSide))};
    } else if (entry.contains("driver")) {
        input.kind = RecordedInput::Kind::DriverLine;
        // The cast lets the text be moved out instead of copied. It is allowed only because
        // InputsAsParsed passes a value that is not really const and that the parser drops
        // straight afterwards; a caller with a const document must not use this function.
        Json& line = const_cast<Json&>(entry)["driver"];
        if (!line.is_string()) {
            reader.Fail(at + "/driver", "must be the command line as a text");
            return;
        }
        input.line = std::move(line.get_ref<std::string&>());
    } else {
        reader.Fail(at, "must hold one of \"pointer\", \"screen\" or \"driver\"");
        return;
    }
    if (!reader.Failed()) {
        out.push_back(std::move(input));
    }
}

// Turns each entry of the top-level "inputs" array into a RecordedInput while the text is
// parsed, and drops it from the document: a recording's inputs are nearly all of it, and as
// JSON values they take many times the bytes of their text.
class InputsAsParsed {
public:
    explicit InputsAsParsed(const std::string& file) : _reader(file) {}

    // The parser calls this for each event, and returning false drops the value just parsed. The
    // members of the top-level object are at depth 1 and the entries of "inputs" at depth 2. Since
    // only the entries are dropped, the document keeps an empty "inputs" array, by which
    // ReadRecording can still tell a missing or wrongly typed member.
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key) {
            // Holds until the next top-level key, so that an array under another member, such as
            // "store", does not open the inputs.
            _inInputsKey = parsed == "inputs";
            if (_inInputsKey && _seen) {
                // The entries of both arrays would otherwise run together into one list.
                _reader.Fail("/inputs", "is given twice");
            }
            _seen = _seen || _inInputsKey;
            return true;
        }
        if (depth == 1 && _inInputsKey && event == Json::parse_event_t::array_start) {
            _open = true;
            return true;
        }
        if (depth == 1 && event == Json::parse_event_t::array_end) {
            _open = false;
            return true;
        }
        // Bare values and arrays count as entries too, so that ReadInput reports them instead of
        // their vanishing unnoticed. The start of an entry is let through, as its members are not
        // there yet.
        const bool entryEnds = event == Json::parse_event_t::object_end ||
                               event == Json::parse_event_t::array_end || event == Json::parse_event_t::value;
        if (!_open || depth != 2 || !entryEnds) {
            return true;
        }
        if (!_reader.Failed()) {
            ReadInput(_reader, parsed, _count, _lastFrame, _inputs);
        }
        // Counted after a fault as well, because the entries must go on being dropped until the
        // parse ends.
        ++_count;
        return false;
    }

    const Reader& Result() const { return _reader; }
    std::vector<RecordedInput>& Inputs() { return _inputs; }

private:
    // A reader of its own, since the inputs are read before the head's fields are checked;
    // ReadRecording adopts its fault when it gets to "inputs".
    Reader _reader;
    std::vector<RecordedInput> _inputs;
    std::size_t _count = 0;
    std::uint64_t _lastFrame = 0;
    bool _inInputsKey = false;
    bool _open = false;
    bool _seen = false;
};

// Must write the members that ReadInput looks for. Add also calls it to learn how many bytes an
// input will take.
Json EntryJson(const RecordedInput& input) {
    Json entry{{"frame", input.frame}};
    switch (input.kind) {
        case RecordedInput::Kind::Pointer:
            // The floats are widened to doubles and written with enough digits to read back as the
            // same floats.
            entry["pointer"] = {input.position.x, input.position.y};
            entry["down"] = input.down;
            break;
        case RecordedInput::Kind::Screen:
            entry["screen"] = {input.screen.x, input.screen.y};
            break;
        case RecordedInput::Kind::DriverLine:
            entry["driver"] = input.line;
            break;
    }
    return entry;
}

// The document without its inputs, as "{...}".
Json HeadJson(const InputRecording& recording) {
    Json document{{"recording", InputRecording::kVersion},
                  {"mode", recording.mode},
                  // As text: a seed may be larger than some JSON readers' whole numbers.
                  {"seed", std::to_string(recording.seed)},
                  {"clock", recording.clockStart},
                  {"store", StoreToJson(recording.store)},
                  {"frames", recording.frames},
                  {"hash", fmt::format("0x{:016x}", recording.hash)}};
    if (recording.level) {
        document["level"] = *recording.level;
    }
    return document;
}

// What the fields of the head can add to it as the run goes on: frames, hash.
constexpr std::uintmax_t kHeadGrowth = 64;
// Room kept below the limit for the inputs of one more turn of the window.
constexpr std::uintmax_t kWindowHeadroom = 64 * 1024;
// `,"inputs":[` and `]` and the newline.
constexpr std::uintmax_t kInputsFrame = 14;

}  // namespace

void WriteRecording(std::ostream& out, const InputRecording& recording) {
    // Written an input at a time: the whole document as JSON values would take many times the
    // memory of its text.
    std::string head = HeadJson(recording).dump();
    // The head is a complete object, so its brace is taken off to let "inputs" follow as one more
    // member; the "]}" at the end closes both.
    head.pop_back();  // its closing brace
    out << head << ",\"inputs\":[";
    bool first = true;
    for (const RecordedInput& input : recording.inputs) {
        out << (first ? "" : ",") << EntryJson(input).dump();
        first = false;
    }
    out << "]}";
}

std::string RecordingToJson(const InputRecording& recording) {
    std::ostringstream out;
    WriteRecording(out, recording);
    return out.str();
}

std::optional<InputRecording> ReadRecording(const std::filesystem::path& file, std::string& error,
                                            Json* rest) {
    std::string problem;
    std::optional<std::string> text = Platform::ReadRegularFile(file, kLargestRecording, problem);
    if (!text) {
        error = fmt::format("{}: {}.", file.string(), problem);
        return std::nullopt;
    }
    InputsAsParsed inputs(file.string());
    Json document;
    Platform::JsonProblem syntax;
    const bool parsed = Platform::ReadJson(
        *text, document, syntax,
        [&inputs](int depth, Json::parse_event_t event, Json& value) { return inputs(depth, event, value); });
    // Only the parsed document and the inputs are needed from here on, so the memory of the text
    // is given back early.
    text.reset();
    if (!parsed) {
        error = fmt::format("{}: is not valid JSON: {}.", file.string(), syntax.ToString());
        return std::nullopt;
    }
    Reader reader(file.string());
    InputRecording recording;
    if (const Json* version = reader.Field(document, "", "recording")) {
        // Lowest and highest are the same number, so a recording of any other version is refused.
        reader.Integer(*version, "/recording", InputRecording::kVersion, InputRecording::kVersion);
    }
    if (const Json* mode = reader.Field(document, "", "mode"); mode && !reader.Failed()) {
        if (!mode->is_string() || (*mode != "window" && *mode != "driver")) {
            reader.Fail("/mode", fmt::format("must be \"window\" or \"driver\", not {}",
                                             Platform::JsonExcerpt(*mode)));
        } else {
            recording.mode = mode->get<std::string>();
        }
    }
    if (const Json* seed = reader.Field(document, "", "seed"); seed && !reader.Failed()) {
        const std::string digits = seed->is_string() ? seed->get<std::string>() : std::string();
        // Text after the digits, as in "12x", leaves `end` short of the end, and a number too
        // large for the seed sets `status`. A seed that is not a string becomes empty digits and
        // fails the same test.
        const auto [end, status] =
            std::from_chars(digits.data(), digits.data() + digits.size(), recording.seed);
        if (digits.empty() || status != std::errc() || end != digits.data() + digits.size()) {
            reader.Fail("/seed", fmt::format("must be the seed as decimal digits in a text, not {}",
                                             Platform::JsonExcerpt(*seed)));
        }
    }
    if (const Json* clock = reader.Field(document, "", "clock"); clock && !reader.Failed()) {
        if (!clock->is_number() || !std::isfinite(clock->get<double>()) || clock->get<double>() < 0.0) {
            reader.Fail("/clock", "must be the wall clock at the start, in seconds since 1970");
        } else {
            recording.clockStart = clock->get<double>();
        }
    }
    // The one optional field of the head: without it, `level` stays empty.
    if (document.is_object() && document.contains("level") && !reader.Failed()) {
        recording.level = static_cast<int>(reader.Integer(document["level"], "/level", 0, 99));
    }
    if (const Json* store = reader.Field(document, "", "store"); store && !reader.Failed()) {
        ReadStore(reader, *store, recording.store);
    }
    // The array itself is empty by now. It is looked at only for its presence and type; the
    // entries come from `inputs`, which read them during the parse.
    if (const Json* given = reader.Field(document, "", "inputs"); given && !reader.Failed()) {
        if (!given->is_array()) {
            reader.Fail("/inputs", "must be an array");
        } else if (inputs.Result().Failed()) {
            reader.Adopt(inputs.Result());
        } else {
            recording.inputs = std::move(inputs.Inputs());
        }
    }
    if (const Json* frames = reader.Field(document, "", "frames"); frames && !reader.Failed()) {
        recording.frames = static_cast<std::uint64_t>(reader.Integer(*frames, "/frames", 0, kMostFrames));
        // Has to follow the inputs, which are moved into the recording just above. The last one is
        // enough to check, as their frames never go down. An equal frame passes: an input that
        // came after the tenth and last frame started carries 10, and so does the count.
        if (!reader.Failed() && !recording.inputs.empty() &&
            recording.inputs.back().frame > recording.frames) {
            reader.Fail("/frames", "is fewer than the frame of the last input");
        }
    }
    if (const Json* hash = reader.Field(document, "", "hash"); hash && !reader.Failed()) {
        const std::string digits = hash->is_string() ? hash->get<std::string>() : std::string();
        // from_chars takes no "0x" in base 16, so the prefix is checked here and skipped. Without
        // it, a failed result is made up, so that the one test below covers both cases.
        const bool prefixed = digits.size() == 18 && digits.starts_with("0x");
        const auto [end, status] =
            prefixed ? std::from_chars(digits.data() + 2, digits.data() + digits.size(), recording.hash, 16)
                     : std::from_chars_result{digits.data(), std::errc::invalid_argument};
        if (!prefixed || status != std::errc() || end != digits.data() + digits.size()) {
            reader.Fail("/hash", fmt::format("must be \"0x\" and sixteen hex digits, not {}",
                                             Platform::JsonExcerpt(*hash)));
        }
    }
    if (reader.Failed()) {
        error = reader.Error();
        return std::nullopt;
    }
    // What is handed over has an empty "inputs" array, as its entries were dropped during the
    // parse.
    if (rest) {
        *rest = std::move(document);
    }
    return recording;
}

InputRecorder::InputRecorder(std::filesystem::path file, std::string mode, std::optional<int> level,
                             std::uintmax_t mostBytes)
    : _file(std::move(file)), _mostBytes(mostBytes) {
    _recording.mode = std::move(mode);
    _recording.level = level;
    _bytes = HeadJson(_recording).dump().size() + kHeadGrowth + kInputsFrame;
}

// Has to come before the first input: the byte count is worked out afresh from the head, whose
// store and seed have now changed, and would leave out inputs added earlier.
void InputRecorder::Begin(std::uint64_t seed, double clockStart, Platform::SettingsStore::Values store) {
    _recording.seed = seed;
    _recording.clockStart = clockStart;
    _recording.store = std::move(store);
    _bytes = HeadJson(_recording).dump().size() + kHeadGrowth + kInputsFrame;
}

// Keeps the input only if the file stays within the limit. The extra byte is the comma between
// entries. With 900 bytes counted and a limit of 1000, an entry of 99 characters just fits and one
// of 100 does not.
bool InputRecorder::Add(RecordedInput input, bool mayRefuse) {
    const std::uintmax_t size = EntryJson(input).dump().size() + 1;
    if (_bytes + size > _mostBytes) {
        // A pointer feed has already reached the game: without it the recording would not be
        // the run, so it can no longer be written.
        _overflowed = _overflowed || !mayRefuse;
        return false;
    }
    _bytes += size;
    _recording.inputs.push_back(std::move(input));
    return true;
}

void InputRecorder::PointerFed(glm::vec2 position, bool down) {
    // The driver's lines are what its run took; the pointer feeds they make follow from them.
    if (_recording.mode != "window") {
        return;
    }
    RecordedInput input;
    input.kind = RecordedInput::Kind::Pointer;
    input.frame = _recording.frames;
    input.position = position;
    input.down = down;
    Add(std::move(input), false);
}

// False when the line no longer fits. The recording is then unchanged and can still be written, so
// the caller can hold back the line and end the run.
bool InputRecorder::DriverLine(std::string_view line) {
    RecordedInput input;
    input.kind = RecordedInput::Kind::DriverLine;
    input.frame = _recording.frames;
    input.line = std::string(line);
    return Add(std::move(input), true);
}

// Notes the screen before the first frame and after that only when it changes. The count goes up
// last, so the screen input carries the number of the frame about to start, and inputs that come
// later belong to the next one.
void InputRecorder::FrameStarting(glm::ivec2 screen) {
    if (_recording.mode == "window" && (!_screen || *_screen != screen)) {
        _screen = screen;
        RecordedInput input;
        input.kind = RecordedInput::Kind::Screen;
        input.frame = _recording.frames;
        input.screen = screen;
        Add(std::move(input), false);
    }
    ++_recording.frames;
}

bool InputRecorder::IsFull() const {
    // In window mode the recording counts as full 64 KiB early, because pointer feeds cannot be
    // refused: with a limit of 1,000,000 bytes, from 934,464 on. Adding the headroom, rather than
    // taking it off the limit, keeps the unsigned sum from wrapping below zero when the limit is
    // small.
    return _overflowed || _bytes + (_recording.mode == "window" ? kWindowHeadroom : 0) >= _mostBytes;
}

std::string InputRecorder::FullSentence() const {
    return fmt::format(
        "The recording {} reached {} bytes, the most a replay reads, so the run stopped there; the "
        "recording holds the whole run until then.",
        _file.string(), _mostBytes);
}

// Writes nothing once an input that could not be refused was lost. The hash is set only here, but
// it always takes sixteen digits, so its size was already counted with the head.
bool InputRecorder::Finish(std::uint64_t hash, std::string& error) {
    if (_overflowed) {
        error = fmt::format(
            "The recording {} would be larger than the {} bytes a replay reads, so it was not "
            "written; an earlier file of that name is left as it was.",
            _file.string(), _mostBytes);
        return false;
    }
    _recording.hash = hash;
    std::string problem;
    if (!Platform::WriteFileWhole(
            _file,
            [&](std::ostream& out) {
                WriteRecording(out, _recording);
                out << '\n';
            },
            problem)) {
        error = fmt::format("The recording {} {}.", _file.string(), problem);
        return false;
    }
    return true;
}

}  // namespace Tollmere::App
