/*
 * Fills the table of font library functions through which the text cache makes its calls. The web
 * build takes their addresses at link time, so it cannot fail there; elsewhere they are looked up
 * by name in the shared library.
 */
#include "Platform/Render/GL/SdlTtfLibrary.h"

#include "Platform/Services/LateLibrary.h"

namespace Tollmere::Platform {

const SdlTtfLibrary* SdlTtfLibrary::Get(const char*& error) {
#ifdef __EMSCRIPTEN__
    static const SdlTtfLibrary linked{&TTF_Init,
                                      &TTF_Quit,
                                      &TTF_OpenFont,
                                      &TTF_CloseFont,
                                      &TTF_SetFontWrappedAlign,
                                      &TTF_RenderUTF8_Blended_Wrapped};
    error = nullptr;
    return &linked;
#else
    // Its soname as the 2.x package installs it.
    return OpenLateLibrary<SdlTtfLibrary>(
        "libSDL2_ttf-2.0.so.0", "the font library",
        [](const LateLibrary& library, SdlTtfLibrary& f) {
            // The chain stops at the first name not found and yields false, so true means that all
            // six pointers were found.
            return library.Find("TTF_Init", f.Init) && library.Find("TTF_Quit", f.Quit) &&
                   library.Find("TTF_OpenFont", f.OpenFont) && library.Find("TTF_CloseFont", f.CloseFont) &&
                   library.Find("TTF_SetFontWrappedAlign", f.SetFontWrappedAlign) &&
                   library.Find("TTF_RenderUTF8_Blended_Wrapped", f.RenderUTF8_Blended_Wrapped);
        },
        error);
#endif
}

}  // namespace Tollmere::Platform
