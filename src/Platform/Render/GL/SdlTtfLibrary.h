#pragma once

#include <SDL_ttf.h>

namespace Tollmere::Platform {

// The few functions of the font library the text cache calls. Natively the library is opened
// only when a renderer is made, not at the program's start: with the font shaping libraries it
// brings in, loading it is a good part of the start of a game that draws nothing (headless, the
// driver, a replay). The web build links it.
struct SdlTtfLibrary {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;

    // Null, with a sentence in `error`, when the library or one of its functions is missing.
    // Opened once and kept for the process's life.
    static const SdlTtfLibrary* Get(const char*& error);
};

}  // namespace Tollmere::Platform
