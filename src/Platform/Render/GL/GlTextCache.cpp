/*
 * Renders texts into GL textures and hands the same texture back for as long as it keeps being
 * asked for. Create loads the font library, starts it and opens both font files before the cache
 * is handed out. Get answers from the stored images or renders and uploads a new one, and EndFrame
 * removes those left unused. Both stamp and compare ages by one frame counter that only EndFrame
 * advances, so it has to run once a frame. A GL context must be current wherever textures are made
 * or deleted, the destructor included.
 */
#include "Platform/Render/GL/GlTextCache.h"

#include <SDL.h>

#include <algorithm>

#include "Platform/Render/GL/SdlTtfLibrary.h"

namespace Tollmere::Platform {

namespace {
// Frames a text may go undrawn before its texture goes.
constexpr std::uint64_t kKeepFrames = 90;
}  // namespace

std::unique_ptr<GlTextCache> GlTextCache::Create(const FontFiles& fonts, std::string& error) {
    const char* missing = nullptr;
    const SdlTtfLibrary* ttf = SdlTtfLibrary::Get(missing);
    if (!ttf) {
        error = std::string("The text renderer could not start: ") + missing + ".";
        return nullptr;
    }
    std::unique_ptr<GlTextCache> cache(new GlTextCache(*ttf, fonts));
    if (ttf->Init() != 0) {
        error = std::string("The text renderer could not start: ") + SDL_GetError();
        return nullptr;
    }
    // Set only once Init has succeeded, so that the destructor calls Quit just for a library that
    // was started, also when a font below fails to open.
    cache->_initialisedTtf = true;
    for (bool bold : {false, true}) {
        if (!cache->FontFor(bold, 32)) {
            error = "The font file " + (bold ? fonts.bold : fonts.regular).string() +
                    " could not be opened: " + SDL_GetError();
            return nullptr;
        }
    }
    return cache;
}

GlTextCache::~GlTextCache() {
    for (auto& [key, image] : _images) {
        glDeleteTextures(1, &image.texture);
    }
    for (auto& [key, font] : _openFonts) {
        _ttf->CloseFont(font);
    }
    if (_initialisedTtf) {
        _ttf->Quit();
    }
}

TTF_Font* GlTextCache::FontFor(bool bold, int pixelSize) {
    const auto key = std::make_pair(bold, pixelSize);
    if (auto found = _openFonts.find(key); found != _openFonts.end()) {
        return found->second;
    }
    TTF_Font* font = _ttf->OpenFont((bold ? _fonts.bold : _fonts.regular).c_str(), pixelSize);
    // A failed open is not stored, so the next request for this face and size tries the file
    // again.
    if (font) {
        _openFonts[key] = font;
    }
    return font;
}

const GlTextCache::Image* GlTextCache::Get(const std::string& text, bool bold, int pixelSize,
                                           TextAlignment alignment) {
    if (text.empty()) {
        return nullptr;
    }
    // Clamped before the lookup, so sizes 1 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto found = _images.find(Probe{text, bold, pixelSize, static_cast<int>(alignment)});
        found != _images.end()) {
        found->second.lastUsed = _frame;
        return &found->second;
    }
    TTF_Font* font = FontFor(bold, pixelSize);
    if (!font) {
        return nullptr;
    }
    // The alignment is state of the font, which texts of every alignment share at this size, so it
    // is set before each render.
    _ttf->SetFontWrappedAlign(font, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                    : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* rendered =
        _ttf->RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!rendered) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        return nullptr;
    }
    Image image;
    image.size = {rgba->w, rgba->h};
    image.lastUsed = _frame;
    glGenTextures(1, &image.texture);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length counts pixels and the pitch bytes, four to a pixel: a pitch of 416 gives 104,
    // even if the image is 101 wide. It goes back to 0 afterwards because other uploads share this
    // setting.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    // Map entries do not move when others are added, so the pointer holds until EndFrame drops
    // this entry.
    return &(_images[Key{text, bold, pixelSize, static_cast<int>(alignment)}] = image);
}

void GlTextCache::EndFrame() {
    std::erase_if(_images, [this](auto& entry) {
        // A text last used in frame 10 stays through frame 100 (90 is not over the limit) and goes
        // at the end of frame 101.
        if (_frame - entry.second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &entry.second.texture);
            return true;
        }
        return false;
    });
    ++_frame;
}

}  // namespace Tollmere::Platform
