// GlProgram: every GL program of the game, built through one function that gives its shaders the
// version line and precision statements of the API the current context speaks; and the one
// switch that says which API the window and the offscreen context ask for.
//
// The game targets OpenGL 3.3 core on desktops and OpenGL ES 3.0 (WebGL 2 in a browser). The
// shader sources are written once, in the common part of GLSL 3.30 and GLSL ES 3.00, with no
// version line of their own: the prelude puts "#version 330 core" or "#version 300 es" first,
// and on ES high precision for floats, integers and the shadow sampler (ES gives a fragment
// shader no default float precision and no precision for sampler2DShadow at all; high precision
// everywhere keeps the two APIs' results as close as the hardware allows). A source that still
// carries a version line is refused, so none sneaks back in. A source may test GL_ES (defined by
// every ES compiler) for what ES 3.0 lacks. A compile or link fault throws with the driver's
// log, prefixed with what the program is for.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <epoxy/gl.h>

namespace engine {

enum class GlApi { Core33, Es30 };

// What a new context should be: OpenGL ES 3.0 when the environment says MAKIRUN_GL=es, else
// OpenGL 3.3 core. Read by the window and by OffscreenGL, and by nothing else.
GlApi RequestedGlApi();
// The API of the context current now.
GlApi CurrentGlApi();
// The lines every shader of `api` starts with, version first.
const char* GlslPrelude(GlApi api);
// The version line alone, without its newline (what ImGui's OpenGL backend is given).
const char* GlslVersion(GlApi api);

// `vertexSource` and `fragmentSource` without a version line; the current context's prelude
// goes before each.
GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource, const char* what);

}  // namespace engine
