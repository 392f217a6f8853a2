#pragma once

namespace Tollmere::App {

class GameSession;
class SignalRecorder;

// What a command may reach: the running game and the driver's own records.
struct DriverContext {
    GameSession& session;
    SignalRecorder& signals;
    // Set by the command that ends the run; the driver reads no further line once it is set.
    bool quitRequested = false;
};

}  // namespace Tollmere::App
