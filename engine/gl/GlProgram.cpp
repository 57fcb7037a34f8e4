#include "engine/gl/GlProgram.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

namespace {
GLuint CompileStage(GLenum type, const char* source, const char* what) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(fmt::format("{}: {} shader does not compile: {}", what,
                                             type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                                             log));
    }
    return s;
}
}  // namespace

GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = 0;
    try {
        fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, what);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(fmt::format("{}: shaders do not link: {}", what, log));
    }
    return program;
}

}  // namespace engine
