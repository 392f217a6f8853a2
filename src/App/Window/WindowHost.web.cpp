#include <emscripten.h>

#include <string>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/Driver.h"
#include "App/Driver/GameFeatures.h"
#include "App/Driver/SignalRecorder.h"
#include "App/GameSession.h"
#include "App/Window/WindowHost.h"

// EM_ASM's arguments are $0, $1...: a '$' in what the compiler sees as identifiers.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

// The window in a browser page. The page's script (web/page.js) mounts the saves folder on the
// page's IndexedDB storage before the game starts and copies it back whenever asked to here.

namespace Tollmere::App {

namespace {

// The game of the page, alive for as long as the page is. The browser calls the turns; the
// stack of RunWindow is long gone by then, so everything lives here.
struct PageGame {
    PageGame(std::unique_ptr<WindowTurns> pageTurns, GameSession& pageSession)
        : turns(std::move(pageTurns)), session(pageSession), driver(session, signals, registry) {}

    std::unique_ptr<WindowTurns> turns;
    GameSession& session;
    SignalRecorder signals;
    DriverRegistry registry;
    Driver driver;
    std::string answer;
};

PageGame* g_page = nullptr;

void CopySavesToPageStorage() {
    EM_ASM({
        if (Module.tollmereSyncSaves)
            Module.tollmereSyncSaves();
    });
}

void RunTurn(void*) {
    const double start = emscripten_get_now();
    const bool goesOn = g_page->turns->Turn();
    // What a turn costs, for the page's figures: the first drawn frame's time since the page
    // started loading; the count, sum and worst of the turns' own times, the count and sum of those
    // that drew; and each turn's time while a test holds an array in `samples`.
    EM_ASM(
        {
            var stats = Module.tollmereTurns ||
                        (Module.tollmereTurns = {count : 0, totalMs : 0, maxMs : 0, drawn : 0, drawnMs : 0});
            if (!stats.count)
                stats.firstAt = performance.now();
            stats.count++;
            stats.totalMs += $0;
            stats.maxMs = Math.max(stats.maxMs, $0);
            if ($1) {
                stats.drawn++;
                stats.drawnMs += $0;
            }
            if (stats.samples)
                stats.samples.push({ms : $0, drew : !!$1});
        },
        emscripten_get_now() - start, g_page->turns->LastTurnDrew());
    if (!goesOn) {
        // The game quit: what it saved goes to the page's storage, and the page stays as it is.
        emscripten_cancel_main_loop();
        EM_ASM({ Module.tollmereQuit = true; });
        g_page->turns->Finish();
        g_page->turns.reset();
        CopySavesToPageStorage();
    }
}

}  // namespace

int RunWindowTurns(std::unique_ptr<WindowTurns> turns, GameSession& session) {
    g_page = new PageGame(std::move(turns), session);
    RegisterBuiltInCommands(g_page->registry);
    RegisterGameFeatures(g_page->registry);
    session.Store().SetFlushListener(CopySavesToPageStorage);
    // 0 frames a second: once per animation frame of the browser; the pacer inside the turn
    // keeps the game at 60 whole frames a second whatever the display's rate.
    emscripten_set_main_loop_arg(RunTurn, nullptr, 0, false);
    EM_ASM({ Module.tollmereStarted = true; });
    return 0;
}

}  // namespace Tollmere::App

using Tollmere::App::g_page;

// Called by the page when it is hidden or closed: what the game holds goes to the file, and from
// there (the flush listener) to the page's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void tollmere_save_now() {
    if (g_page && g_page->turns) {
        // The page is going: a failure is logged by the store and nothing more can be done.
        static_cast<void>(g_page->session.Store().Flush());
    }
}

// One automation command line, as the driver takes them; the answer line stays valid until the
// next call. For the page's own tests and for looking into a running game from the console.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tollmere_driver(const char* line) {
    if (!g_page || !g_page->turns) {
        return R"({"ok":false,"error":"The game is not running."})";
    }
    g_page->answer = g_page->driver.HandleLine(line ? line : "").value_or("");
    return g_page->answer.c_str();
}
