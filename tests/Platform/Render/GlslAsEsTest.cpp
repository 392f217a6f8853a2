/*
 * Checks the text replacement that turns desktop GLSL source into GLSL ES source.
 */
#include <gtest/gtest.h>

#include "Platform/Render/GL/GlApi.h"

namespace Tollmere::Platform {
namespace {

TEST(GlslAsEs, SwapsTheDesktopVersionLineForEsWithFloatPrecisionAndKeepsTheRest) {
    const std::string es = GlslAsEs("#version 330 core\nin vec4 vColour;\nvoid main() {}\n");
    EXPECT_EQ(es, "#version 300 es\nprecision highp float;\nin vec4 vColour;\nvoid main() {}\n");
}

TEST(GlslAsEs, LeavesSourcesWithoutTheDesktopVersionLineAlone) {
    // The line must match from the first character through its newline, so leading spaces or a
    // missing line end leave the source untouched.
    for (const char* source : {"", "void main() {}\n", "#version 300 es\nvoid main() {}\n",
                               "  #version 330 core\n", "#version 330 core"}) {
        EXPECT_EQ(GlslAsEs(source), source) << source;
    }
}

}  // namespace
}  // namespace Tollmere::Platform
