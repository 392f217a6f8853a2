/*
 * Runs a whole game session for a test and writes down the signals it raises. The constructor only
 * fills in options; Start loads the content, lets the test change it, sets the tap and then
 * creates the session, so the accessors that go through `session` need Start first.
 */
#include "Support/SessionFixture.h"

#include <algorithm>

#include "Platform/Core/Signal.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {

using namespace Tollmere::Platform;

SessionFixture::SessionFixture() {
    options.persistentStore = false;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.manualClockStart = 1'767'268'800.0;  // 2026-01-01 12:00:00 UTC
    options.content.directory = SourceContentDir();
}

SessionFixture::~SessionFixture() {
    // Ends the session while the vectors the tap writes to are still alive.
    session.reset();
}

void SessionFixture::Start() {
    const Content::ContentErrors errors =
        Content::LoadGameContent(options.content.directory, options.content);
    for (const Content::ContentError& error : errors) {
        // An error fails the test without stopping it, so the later ones are listed too and the
        // session still starts.
        ADD_FAILURE() << error.ToString();
    }
    if (adjustContent) {
        adjustContent(options.content);
    }
    options.raiseTap = [this](std::string_view name, const SignalArgument& argument) {
        std::string entry(name);
        if (const int* number = std::get_if<int>(&argument)) {
            entry += "(" + std::to_string(*number) + ")";
        } else if (const bool* flag = std::get_if<bool>(&argument)) {
            entry += *flag ? "(true)" : "(false)";
        } else if (const std::string* text = std::get_if<std::string>(&argument)) {
            entry += "(" + *text + ")";
        }
        raises.push_back(std::move(entry));
        // `session` is null until make_unique returns, so signals raised during its construction
        // are noted at frame 0.
        raiseFrames.push_back(session ? session->GetEngine().Clock().frame : 0);
    };
    session = std::make_unique<App::GameSession>(options);
}

bool SessionFixture::RunUntilScene(int index, int limit) {
    for (int i = 0; i < limit; ++i) {
        // Looks before running, so a scene already up costs no frame; the check after the loop
        // covers the last one.
        if (SceneIndex() == index) {
            return true;
        }
        RunFrames(1);
    }
    return SceneIndex() == index;
}

std::size_t SessionFixture::CountRaises(const std::string& entry) const {
    return static_cast<std::size_t>(std::count(raises.begin(), raises.end(), entry));
}

}  // namespace Tollmere::Testing
