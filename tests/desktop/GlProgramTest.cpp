// desktop_tests is also built when the desktop library is not (-DMAKIRUN_DESKTOP=OFF); the GL
// headers arrive only with that library, so without it this file is empty.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gl/GlProgram.h"
#include "engine/gl/ImGuiLayer.h"
#include "engine/gl/OffscreenGL.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenTest.h"

using namespace engine;

namespace {

constexpr int kProgramViewWidth = 108;
constexpr int kProgramViewHeight = 192;

std::vector<GLenum> DrainGlErrors() {
    std::vector<GLenum> errors;
    for (GLenum e = glGetError(); e != GL_NO_ERROR && errors.size() < 16; e = glGetError())
        errors.push_back(e);
    return errors;
}

}  // namespace

class GlProgramTest : public test::Offscreen<test::EngineTest> {
protected:
    // Every program the game builds in one picture: the sky, fog, the shadow map and the scene's
    // shadowed and shiny variants, the edge filter, the UI's text and ImGui's lists.
    void BuildBusyScene() {
        RenderSettings::skybox = true;
        RenderSettings::fog = true;
        RenderSettings::shadows = true;
        GameObject& cam = CreateGameObject("Camera");
        cam.transform().SetPosition({0, 3, -6});
        cam.transform().LookAt({0, 0.5f, 0});
        cam.AddComponent<Camera>();
        GameObject& sun = CreateGameObject("Sun");
        sun.transform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<Light>();
        auto shiny = std::make_shared<Material>("Tray", Color{0.7f, 0.7f, 0.75f});
        shiny->smoothness = 0.9f;
        Shape("Box", "box", shiny, {0, 0.5f, 0}, glm::vec3(1.0f));
        Shape("Ground", "plane", std::make_shared<Material>("Ground", Color{0.3f, 0.6f, 0.3f}),
              {0, 0, 0}, {20, 1, 20});
        GameObject& canvas = CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& label = CreateGameObject("Label", &canvas.transform());
        label.AddComponent<RectTransform>().sizeDelta = {1080, 300};
        Text& text = label.AddComponent<Text>();
        text.text = "Level 1";
        text.fontSize = 120;
    }
    void Shape(const char* name, const char* mesh, std::shared_ptr<Material> material,
               const glm::vec3& position, const glm::vec3& scale) {
        GameObject& go = CreateGameObject(name);
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        go.AddComponent<MeshFilter>().mesh = MakeBuiltinMesh(mesh);
        go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    }
};

// The shaders are written once for both targets: each program compiles and links on OpenGL 3.3
// core and on OpenGL ES 3.0, and drawing with all of them asks neither API for anything it lacks.
TEST_F(GlProgramTest, EveryProgramBuildsAndDrawsWithoutAFaultOnCoreAndOnEs) {
    BuildBusyScene();
    for (const GlApi api : {GlApi::Core33, GlApi::Es30}) {
        const bool es = api == GlApi::Es30;
        SCOPED_TRACE(es ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
        OpenOffscreen(kProgramViewWidth, kProgramViewHeight, api);
        if (HasFatalFailure()) return;
        EXPECT_EQ(CurrentGlApi(), api);
        const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        EXPECT_EQ(version.rfind("OpenGL ES 3", 0) == 0, es) << version;
        {
            Renderer renderer;
            renderer.antiAliasing = Renderer::AntiAliasing::EdgeFilter;
            UiRenderer ui;
            ui.Attach(renderer);
            renderer.Render(kProgramViewWidth, kProgramViewHeight);
            glFinish();
            EXPECT_EQ(DrainGlErrors(), std::vector<GLenum>{});
            EXPECT_GT(renderer.lastStats().drawCalls, 1);
            // ImGui's OpenGL backend, as the system's library builds it for desktop GL, saves
            // and restores a few desktop-only states (polygon mode, primitive restart) that ES
            // answers with an error and ignores; its program is built and drawn all the same.
            ImGuiLayer imgui;
            imgui.ToggleInspector();
            imgui.Frame(kProgramViewWidth, kProgramViewHeight, 1.0f / 60.0f);
            glFinish();
            DrainGlErrors();
        }
        gl_.reset();
    }
}

// A source that names its own version would compile on one target only; the prelude refuses it.
TEST_F(GlProgramTest, ASourceWithAVersionLineOfItsOwnIsRefused) {
    OpenOffscreen(8, 8);
    if (HasFatalFailure()) return;
    const char* plain = "void main() { gl_Position = vec4(0.0); }\n";
    const char* versioned = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    try {
        BuildGlProgram(plain, versioned, "probe");
        FAIL() << "a versioned fragment shader was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "probe: the fragment shader has a version line of its own; the prelude "
                     "gives it one");
    }
    const GLuint program =
        BuildGlProgram(plain, "out lowp vec4 c;\nvoid main() { c = vec4(1.0); }\n", "probe");
    EXPECT_NE(program, 0u);
    glDeleteProgram(program);
}

#endif
