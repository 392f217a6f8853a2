#pragma once

// The GL the renderer draws with: desktop OpenGL 3.3 core through libepoxy, or OpenGL ES 3.0
// (WebGL 2) in the browser, which has every function and constant the renderer uses. Shaders
// are written once, in GLSL 330 core; on ES their version line is swapped (GlslForThisGl).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>
#include <string_view>

namespace Tollmere::Platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kGlIsEs = true;
#else
inline constexpr bool kGlIsEs = false;
#endif

// A "#version 330 core" shader as GLSL ES 3.00: the version line swapped, with the float
// precision that ES fragment shaders must state. Sources without that first line are kept.
std::string GlslAsEs(std::string_view source);
// The source as this GL compiles it.
inline std::string GlslForThisGl(std::string_view source) {
    return kGlIsEs ? GlslAsEs(source) : std::string(source);
}

}  // namespace Tollmere::Platform
