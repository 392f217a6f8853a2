// The page's program: the game in the browser's canvas, and nothing else. The command line's
// other modes (the driver over stdin, check-levels, soak, replay, screenshots) have no place in
// a page, so they stay out of its download; the node build keeps them all (src/App/main.cpp).
// The page's script (web/page.js) mounts the saves folder before this runs.
#include <cstdio>

#include "App/Window/WindowRun.h"
#include "Content/GameContent.h"

using namespace Tollmere;

int main() {
    App::SessionOptions options;
    options.dataDirectory = "/saves";
    options.content.directory = "/content";
    if (const Content::ContentErrors errors =
            Content::LoadGameContent(options.content.directory, options.content);
        !errors.empty()) {
        std::fprintf(stderr, "The game cannot start on this content:\n");
        for (const Content::ContentError& error : errors) {
            std::fprintf(stderr, "  %s\n", error.ToString().c_str());
        }
        return 2;
    }
    return App::RunWindow(std::move(options), App::WindowOptions{});
}
