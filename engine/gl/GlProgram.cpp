/*
 * Compiles a vertex and a fragment source into one linked program, using the prelude of whichever
 * context is current at that moment. BuildGlProgram runs CompileStage once per stage and links the
 * two results; a failure deletes the GL objects made so far and leaves as an exception. A context
 * must therefore be current before a build, while RequestedGlApi reads just the environment and
 * needs none.
 */
#include "engine/gl/GlProgram.h"

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr const char* kCorePrelude = "#version 330 core\n";
constexpr const char* kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

GLuint CompileStage(GLenum type, const char* source, const char* what) {
    const char* stage = type == GL_VERTEX_SHADER ? "vertex" : "fragment";
    // The search covers the whole text, so a GLSL comment that contains "#version" is refused too.
    if (std::strstr(source, "#version"))
        throw std::runtime_error(
            fmt::format("{}: the {} shader has a version line of its own; the prelude gives it one",
                        what, stage));
    const char* parts[2] = {GlslPrelude(CurrentGlApi()), source};
    GLuint s = glCreateShader(type);
    // A null length array tells GL that both strings are zero-terminated. GL joins them in order,
    // which puts the version line first, as GLSL demands.
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(
            fmt::format("{}: {} shader does not compile: {}", what, stage, log));
    }
    return s;
}

}  // namespace

GlApi RequestedGlApi() {
    const char* v = std::getenv("MAKIRUN_GL");
    // The match is exact: "es" selects ES, while "ES" or an unset variable gives Core33.
    return v && std::string(v) == "es" ? GlApi::Es30 : GlApi::Core33;
}

GlApi CurrentGlApi() {
    return epoxy_is_desktop_gl() ? GlApi::Core33 : GlApi::Es30;
}

const char* GlslPrelude(GlApi api) {
    return api == GlApi::Es30 ? kEsPrelude : kCorePrelude;
}

const char* GlslVersion(GlApi api) {
    return api == GlApi::Es30 ? "#version 300 es" : "#version 330 core";
}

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
    // Deleting an attached shader just flags it; it goes when the program goes, so the later
    // glDeleteProgram covers the shaders as well.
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
