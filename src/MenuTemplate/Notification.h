#pragma once

#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/Text.h"

namespace MenuTemplate {

// A one-line notice that someone joined the player's friends.
class Notification : public Tollmere::Platform::Behaviour {
public:
    Tollmere::Platform::Ref<Tollmere::Platform::Text> outPutText;

    static constexpr const char* kSuffix = "  Is Now Your Friend";

    void OutPutNotification(const std::string& text);
};

}  // namespace MenuTemplate
