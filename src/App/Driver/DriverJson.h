#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Tollmere::App {

// Answers keep their fields in the order they are written, so "ok" leads every line and a
// person reading the stream sees the fields in a stable, meaningful order.
using Json = nlohmann::ordered_json;

// Thrown by a command that cannot be carried out. The message is the sentence the answer
// carries: it says what was wrong and what to send instead.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& sentence) : std::runtime_error(sentence) {}
};

}  // namespace Tollmere::App
