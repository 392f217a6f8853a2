#pragma once

#include "Platform/Render/GL/GlApi.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "Platform/Render/GL/FontFiles.h"
#include "Platform/UI/Text.h"

typedef struct _TTF_Font TTF_Font;

namespace Tollmere::Platform {

struct SdlTtfLibrary;

// Texts rendered by SDL_ttf into textures, kept while they are drawn. A text not drawn for a
// while is dropped, so a counter that changes every frame does not pile up textures.
class GlTextCache {
public:
    struct Image {
        GLuint texture = 0;
        glm::ivec2 size{0};  // pixels
        std::uint64_t lastUsed = 0;
    };

    static std::unique_ptr<GlTextCache> Create(const FontFiles& fonts, std::string& error);
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // White text with alpha, to be tinted when drawn; null for an empty text or one the font
    // cannot render. Lines break only at '\n'.
    const Image* Get(const std::string& text, bool bold, int pixelSize, TextAlignment alignment);
    // Ends a frame: drops what has not been used for a while.
    void EndFrame();

    std::size_t Size() const { return _images.size(); }

    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 300;

private:
    using Key = std::tuple<std::string, bool, int, int>;
    // Looks a text up without copying it: every drawn text is asked for every frame.
    using Probe = std::tuple<std::string_view, bool, int, int>;

    GlTextCache(const SdlTtfLibrary& ttf, FontFiles fonts) : _ttf(&ttf), _fonts(std::move(fonts)) {}
    TTF_Font* FontFor(bool bold, int pixelSize);

    const SdlTtfLibrary* _ttf;
    FontFiles _fonts;
    std::map<std::pair<bool, int>, TTF_Font*> _openFonts;
    std::map<Key, Image, std::less<>> _images;
    std::uint64_t _frame = 1;
    bool _initialisedTtf = false;
};

}  // namespace Tollmere::Platform
