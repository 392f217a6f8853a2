/*
 * Turns a vertex and a fragment source into one linked GL program, or into null and an error text
 * that names the failing step. Each source goes through GlslForThisGl and is compiled alone; the
 * two shaders are needed only until the link. Every failing step deletes the GL objects made so
 * far, and on success the returned object owns just the program.
 */
#include "Platform/Render/GL/GlProgram.h"

#include <vector>

namespace Tollmere::Platform {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log. At least one
    // zeroed char is kept, so length 0 yields an empty string instead of reading past an empty
    // buffer.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const std::string text = GlslForThisGl(source);
    const char* const lines = text.c_str();
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const char* name, const char* vertexSource,
                                            const char* fragmentSource, std::string& error) {
    std::string detail;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, detail);
    if (!vertex) {
        error = std::string("The ") + name + " vertex shader did not compile: " + detail;
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, detail);
    if (!fragment) {
        glDeleteShader(vertex);
        error = std::string("The ") + name + " fragment shader did not compile: " + detail;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program. Neither
    // outcome of the link therefore has shaders left to clean up.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string("The ") + name + " shader program did not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
}

}  // namespace Tollmere::Platform
