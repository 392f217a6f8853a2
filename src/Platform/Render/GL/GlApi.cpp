/*
 * Adapts a shader to OpenGL ES by replacing its first line, which must match exactly, newline
 * included, and keeping the rest.
 */
#include "Platform/Render/GL/GlApi.h"

namespace Tollmere::Platform {

std::string GlslAsEs(std::string_view source) {
    constexpr std::string_view kDesktopVersion = "#version 330 core\n";
    if (source.substr(0, kDesktopVersion.size()) != kDesktopVersion) {
        return std::string(source);
    }
    return "#version 300 es\nprecision highp float;\n" + std::string(source.substr(kDesktopVersion.size()));
}

}  // namespace Tollmere::Platform
