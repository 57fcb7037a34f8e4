// GlProgram: a vertex and a fragment shader compiled and linked into one program. A compile or
// link fault throws with the driver's log, prefixed with what the program is for.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <epoxy/gl.h>

namespace engine {

GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource, const char* what);

}  // namespace engine
