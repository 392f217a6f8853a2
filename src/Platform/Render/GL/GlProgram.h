#pragma once

#include "Platform/Render/GL/GlApi.h"

#include <memory>
#include <string>

namespace Tollmere::Platform {

// A linked vertex + fragment shader program. Needs a current GL context to build and to die.
class GlProgram {
public:
    // Null, with the compiler's or linker's message in `error`, when the sources do not build.
    static std::unique_ptr<GlProgram> Build(const char* name, const char* vertexSource,
                                            const char* fragmentSource, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    explicit GlProgram(GLuint program) : _program(program) {}
    GLuint _program;
};

}  // namespace Tollmere::Platform
