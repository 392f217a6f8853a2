#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "App/Driver/DriverJson.h"

namespace Tollmere::App {

// One command line, parsed. The typed getters refuse a missing or ill-typed field with a
// CommandError that names the command, the field and what it must hold.
class Request {
public:
    Request(const Json& body, std::string command) : _body(body), _command(std::move(command)) {}

    const Json& Body() const { return _body; }
    const std::string& Command() const { return _command; }
    bool Has(std::string_view field) const;

    // A whole number in [minimum, maximum]; a number such as 5.0 counts as whole.
    // `meaning` names what the number counts, for the refusal ("a level index").
    std::int64_t Integer(std::string_view field, std::int64_t minimum, std::int64_t maximum,
                         std::string_view meaning = "a whole number") const;
    // A finite number in [minimum, maximum].
    double Number(std::string_view field, double minimum, double maximum) const;
    bool Boolean(std::string_view field) const;
    const std::string& Text(std::string_view field) const;
    glm::vec3 Vector3(std::string_view field) const;

    // The sentence for a field that is missing or does not hold what it must.
    [[noreturn]] void Refuse(std::string_view field, std::string_view mustHold) const;

private:
    const Json& Field(std::string_view field, std::string_view mustHold) const;

    const Json& _body;
    std::string _command;
};

}  // namespace Tollmere::App
