/*
 * Reads arbitrary bytes as a level layout and traps if an error's printed text exceeds 2000
 * characters.
 */
#include <string_view>

#include "Content/GameContent.h"
#include "FuzzHarnesses.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Fuzz {

int LevelFile(const std::uint8_t* data, std::size_t size) {
    // Loaded on the first call and kept for the process, so later inputs don't pay for reading the
    // content again.
    static const Content::GameValues values = [] {
        Content::GameContent content;
        Content::LoadGameContent(Testing::SourceContentDir(), content);
        return content.game;
    }();
    Content::LevelLayout layout;
    Content::ContentErrors errors;
    Content::ReadLevelLayout(std::string_view(reinterpret_cast<const char*>(data), size), "levels/001.json",
                             values, layout, errors);
    // Every error can be printed, and a message never copies a whole refused value.
    for (const Content::ContentError& error : errors) {
        if (error.ToString().size() > 2000) {
            __builtin_trap();
        }
    }
    // A refused layout is a normal outcome and returns 0 too.
    return 0;
}

}  // namespace Tollmere::Fuzz

TOLLMERE_FUZZ_ENTRY(LevelFile)
