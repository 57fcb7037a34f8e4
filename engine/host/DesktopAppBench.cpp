// DesktopApp: --bench-render, the render benchmark.
#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/DesktopApp.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"

namespace engine {

namespace {

using BenchClock = std::chrono::steady_clock;
constexpr float kBenchSeconds = 20.0f;
constexpr float kBenchPropsSeconds = 10.0f;
constexpr int kBenchProps = 1000;
constexpr int kBareFrames = 600;
constexpr int kViewFrames = 600;
constexpr int kViewWaitFrames = 300;

double BenchMs(BenchClock::time_point since) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - since).count();
}

// Processor time of every thread of the process (the rasteriser's included), in ms: steadier
// than wall-clock time on a shared host.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

struct Percentiles {
    double p50 = 0, p95 = 0, p99 = 0;
};

Percentiles Measure(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    auto at = [&](double p) {
        const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
        return v[std::min(i, v.size() - 1)];
    };
    return {at(0.50), at(0.95), at(0.99)};
}

std::string Line(const Percentiles& p) {
    return fmt::format("p50 {:6.2f} ms  p95 {:6.2f} ms  p99 {:6.2f} ms", p.p50, p.p95, p.p99);
}

// The camera that fills the picture: the last, by depth, that clears the whole screen to a
// colour (the renderer leaves those below it undrawn; in play that is the level's camera over
// the scene's own main camera), else the main camera, else one made for the bench.
Camera* BenchCamera() {
    Camera* filling = nullptr;
    for (Camera* c : Camera::allCameras()) {
        const Rect r = c->pixelRect();
        if (c->clearFlags == CameraClearFlags::SolidColor && r.x <= 0.5f && r.y <= 0.5f &&
            r.xMax() >= static_cast<float>(Screen::width) - 0.5f &&
            r.yMax() >= static_cast<float>(Screen::height) - 0.5f)
            filling = c;
    }
    if (filling) return filling;
    if (Camera* main = Camera::main()) return main;
    GameObject& go = CreateGameObject("Bench Camera");
    go.transform().SetPosition({0, 8, -10});
    go.transform().SetEulerAngles({30, 0, 0});
    return &go.AddComponent<Camera>();
}

// A stand-in for a busy level, in view of the camera that fills the picture: a long road and a
// snaking chain of pieces in four materials, so the renderer has what a long run gives it to
// draw. They hang from that camera, so they stay in view however it follows the runner, and
// whatever level the play moves on to.
Transform& AddBenchProps() {
    Camera* camera = BenchCamera();
    Transform& cam = camera->transform();
    glm::vec3 ahead = cam.forward();
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
    const glm::vec3 start = glm::vec3(cam.position().x, 0.0f, cam.position().z) + ahead * 6.0f;

    RegisterBuiltinMeshes();  // shared by name, as content shares them
    GameObject& root = CreateGameObject("Bench Props");
    auto add = [&](const char* mesh, std::shared_ptr<Material> m, glm::vec3 pos, glm::vec3 scale) {
        GameObject& go = CreateGameObject(mesh, &root.transform());
        go.transform().SetPosition(pos);
        go.transform().SetLocalScale(scale);
        go.transform().LookAt(pos + ahead);
        go.AddComponent<MeshFilter>().mesh = AssetDatabase::Instance().Find<Mesh>(mesh);
        go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(m));
    };
    add("box", std::make_shared<Material>("Bench Road", Color{0.55f, 0.7f, 0.85f}),
        start + ahead * 60.0f - glm::vec3(0, 0.1f, 0), {6.0f, 0.2f, 130.0f});
    std::shared_ptr<Material> mats[4] = {
        std::make_shared<Material>("Bench Nori", Color{0.1f, 0.25f, 0.15f}),
        std::make_shared<Material>("Bench Rice", Color{0.95f, 0.95f, 0.9f}),
        std::make_shared<Material>("Bench Salmon", Color{0.98f, 0.5f, 0.35f}),
        std::make_shared<Material>("Bench Tuna", Color{0.8f, 0.15f, 0.2f})};
    for (int i = 0; i < kBenchProps; ++i) {
        const float d = static_cast<float>(i) * 0.12f;
        const glm::vec3 p = start + ahead * d + side * (1.8f * std::sin(d * 0.35f)) +
                            glm::vec3(0, 0.2f + 0.02f * static_cast<float>(i % 5), 0);
        add(i % 4 == 0 ? "sphere" : "cylinder", mats[i % 4], p, {0.5f, 0.35f, 0.5f});
    }
    root.transform().SetParent(&cam, true);
    return root.transform();
}

// How many of the props under `root` stand inside the picture of the camera filling it.
int PropsInView(const Transform& root) {
    const Camera* camera = BenchCamera();
    int seen = 0;
    for (int i = 1; i < root.childCount(); ++i) {  // the first child is the road
        const glm::vec3 v = camera->WorldToViewportPoint(root.GetChild(i)->position());
        if (v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) ++seen;
    }
    return seen;
}

}  // namespace

int DesktopApp::Bench() {
    finishRender_ = true;
    struct Run {
        std::vector<double> frame, render;
        double cpuMs = 0;
    };
    // One drawn frame, timed from the step to the swap.
    auto timedFrame = [this](Run& run) {
        UpdateScreenSize();
        const BenchClock::time_point t0 = BenchClock::now();
        Step(true);
        SDL_GL_SwapWindow(window_);
        run.frame.push_back(BenchMs(t0));
        run.render.push_back(FrameLoop::Instance().LastProfile().render / 1000.0);
    };
    // Plays as a player would: a press after a second, then steering left and right.
    auto play = [&](float seconds) {
        Run run;
        const double cpu0 = ProcessCpuMs();
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames && !quit_; ++i) {
            PumpEvents();
            const float t = static_cast<float>(i) * kStep;
            InputEvent e;
            e.viewport = {0.5f + 0.3f * std::sin(t * 1.7f), 0.35f};
            e.kind = i == 60 ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerMove;
            if (i >= 60) input_.Push(e);
            timedFrame(run);
        }
        run.cpuMs = ProcessCpuMs() - cpu0;
        InputEvent up;
        up.kind = InputEvent::Kind::PointerUp;
        up.viewport = {0.5f, 0.35f};
        input_.Push(up);
        Step(false);
        return run;
    };
    auto report = [this](const char* what, const Run& r, const Renderer::Stats* stats) {
        std::printf("%s, %zu frames\n", what, r.frame.size());
        std::printf("  whole frame   %s\n", Line(Measure(r.frame)).c_str());
        std::printf("  render phase  %s\n", Line(Measure(r.render)).c_str());
        if (!r.frame.empty())
            std::printf("  processor     %6.2f ms a frame, all threads\n",
                        r.cpuMs / static_cast<double>(r.frame.size()));
        if (stats)
            std::printf(
                "  last frame: %d cameras, %d objects in %d draws, %d triangles, %d shadow "
                "casters, %d pixels under opaque overlays\n",
                stats->cameras, stats->objects, stats->drawCalls, stats->triangles,
                stats->shadowCasters, stats->opaqueOverlayPixels);
        if (ui_) {
            const UiRenderer::Stats& u = ui_->lastStats();
            std::printf("  UI: %d canvases, %d graphics, %d quads in %d draws\n", u.canvases,
                        u.graphics, u.quads, u.drawCalls);
        }
    };

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("bench-render: %d x %d, %s, GL renderer %s, LP_NUM_THREADS=%s\n", Screen::width,
                Screen::height, SDL_GetCurrentVideoDriver(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), threads ? threads : "-");
    // The game's own views first, while it still stands in its menu.
    for (const BenchView& view : options_.benchViews) {
        bool up = false;
        for (int i = 0; i < kViewWaitFrames && !quit_ && !up; ++i) {
            PumpEvents();
            up = view.open && view.open();
            Step(false);
        }
        if (!up) {
            std::printf("%s: did not open; not timed\n", view.name.c_str());
            continue;
        }
        Run run;
        const double cpu0 = ProcessCpuMs();
        for (int i = 0; i < kViewFrames && !quit_; ++i) {
            PumpEvents();
            timedFrame(run);
        }
        run.cpuMs = ProcessCpuMs() - cpu0;
        report(fmt::format("{}, {} s", view.name, kViewFrames / 60).c_str(), run,
               &renderer_->lastStats());
        if (view.close) view.close();
        Step(false);
    }
    const Run game = play(kBenchSeconds);
    report("game as loaded, 20 s", game, &renderer_->lastStats());
    const int objectsBefore = renderer_->lastStats().objects;
    const Transform& props = AddBenchProps();
    const Run withProps = play(kBenchPropsSeconds);
    report(fmt::format("game plus {} props in view, 10 s", kBenchProps).c_str(), withProps,
           &renderer_->lastStats());
    std::printf(
        "  props: %d of %d inside the picture at the end; %+d objects drawn against the "
        "game as loaded\n",
        PropsInView(props), kBenchProps, renderer_->lastStats().objects - objectsBefore);

    Run bare;
    glViewport(0, 0, Screen::width, Screen::height);
    for (int i = 0; i < kBareFrames; ++i) {
        const BenchClock::time_point t0 = BenchClock::now();
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        SDL_GL_SwapWindow(window_);
        bare.frame.push_back(BenchMs(t0));
    }
    std::printf("bare clear+swap, %d frames\n  whole frame   %s\n", kBareFrames,
                Line(Measure(bare.frame)).c_str());
    std::fflush(stdout);
    if (!Application::quitRequested) FrameLoop::Instance().Quit();
    return 0;
}

}  // namespace engine
