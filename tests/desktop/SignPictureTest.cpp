// Pictures of every kind of sign the run shows, offscreen in process: each label of the track's
// elements, the level end and the bistro (one of each kind: a single cube of the tower, a single
// table), seen square on from close by and from across the road, at 540 x 960 and at
// 1080 x 1920. Its ink (what the picture loses when the label is switched off) must be there and
// lie on its board (tests/support/SignBoard.h), never past its ends: from afar a spilt letter
// is lost against the sky. The PNGs stay in the test's temporary folder for a person to look at.
#if __has_include(<epoxy/gl.h>) && __has_include(<SDL.h>)

#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/host/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenTest.h"
#include "tests/support/SignBoard.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The camera comes by its registered name: Camera.h and the UI's Rect do not mix in one file.
void SetSignCameraField(Component& cam, const char* field, const Json& value) {
    const TypeInfo* info = TypeRegistry::Find("Camera");
    ReadContext ctx;
    info->FindField(field)->read(info->fromBase(&cam), value, ctx);
}

// A label's kind: its path with the numbers of repeated objects taken out (Cube017, Table3).
std::string KindOf(const std::string& path) {
    std::string kind;
    for (char c : path)
        if (!std::isdigit(static_cast<unsigned char>(c))) kind += c;
    return kind;
}

// Shows a label that waits hidden (a table not bought, an offer not made) and hides the other
// labels of its object (the other offers of its slot, the other slots in a row that the camera
// looks along); gives back what it changed, to undo.
std::vector<std::pair<GameObject*, bool>> ShowAlone(Text& text, GameObject& root) {
    std::vector<std::pair<GameObject*, bool>> changed;
    auto set = [&](GameObject& go, bool active) {
        if (go.activeSelf() == active) return;
        changed.push_back({&go, go.activeSelf()});
        go.SetActive(active);
    };
    Canvas* canvas = text.canvas()->rootCanvas();
    std::vector<Canvas*> canvases;
    root.GetComponentsInChildren(canvases, true);
    for (Canvas* other : canvases)
        if (other != canvas && other->isRootCanvas()) set(other->gameObject(), false);
    bool inCanvas = true;
    for (Transform* t = &text.transform(); t; t = t->parent()) {
        if (inCanvas && t != &canvas->transform() && t->parent())
            for (Transform* sibling : t->parent()->children())
                if (sibling != t && sibling->gameObject().GetComponentInChildren<Graphic>(true))
                    set(sibling->gameObject(), false);  // a board of meshes stays
        if (t == &canvas->transform()) inCanvas = false;
        set(t->gameObject(), true);
    }
    return changed;
}

class SignPicture : public test::Offscreen<test::EngineTest> {
protected:
    void Open(int w, int h) {
        w_ = w, h_ = h;
        OpenOffscreen(w, h);
        if (HasFatalFailure()) return;
        renderer_ = std::make_unique<Renderer>();
        ui_ = std::make_unique<UiRenderer>();
        ui_->Attach(*renderer_);
        ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        GameObject& camGo = CreateGameObject("Sign Camera");
        camera_ = &camGo;
        Component& cam = camGo.AddComponent(TypeRegistry::Find("Camera")->createComponent());
        SetSignCameraField(cam, "backgroundColor", "#8fd3e8");
        SetSignCameraField(cam, "fieldOfView", 60);
        dir_ = fs::path(::testing::TempDir()) / fmt::format("makirun-signs-{}", getpid());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        camera_ = nullptr;
        ui_.reset();
        renderer_.reset();
        Offscreen::TearDown();
    }
    std::vector<uint8_t> Draw() {
        gl_->Bind();
        renderer_->Render(w_, h_);
        return gl_->ReadPixels();
    }
    // Looks at `text` square on from `distance` in front of its face, and checks its ink against
    // its board.
    void Judge(Text& text, const test::SignBoard& board, float distance, const std::string& name) {
        const glm::vec3 centre = text.transform().position();
        const glm::vec3 forward = text.transform().forward();
        // A label reads from the side its forward points away from.
        camera_->transform().SetPosition(centre - forward * distance);
        camera_->transform().SetRotation(text.transform().rotation());
        const std::vector<uint8_t> with = Draw();
        const fs::path png = dir_ / fmt::format("{}-{}x{}.png", name, w_, h_);
        EXPECT_TRUE(Screenshot::Write(png, w_, h_, GL_COLOR_ATTACHMENT0));
        std::printf("sign picture: %s\n", png.string().c_str());
        const glm::mat4 toClip = renderer_->lastPasses().back().worldToClip;
        text.SetEnabled(false);
        const std::vector<uint8_t> without = Draw();
        text.SetEnabled(true);
        // The board on screen, pixels from the bottom left.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& c : board.corners) {
            const glm::vec4 clip = toClip * glm::vec4(c, 1.0f);
            const glm::vec2 px((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(w_),
                               (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(h_));
            lo = glm::min(lo, px);
            hi = glm::max(hi, px);
        }
        int ink = 0, off = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + x) * 4;
                const int d = std::abs(with[i] - without[i]) +
                              std::abs(with[i + 1] - without[i + 1]) +
                              std::abs(with[i + 2] - without[i + 2]);
                if (d <= 60) continue;
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                if (cx >= lo.x - 0.5f && cx <= hi.x + 0.5f && cy >= lo.y - 0.5f &&
                    cy <= hi.y + 0.5f)
                    ++ink;
                else
                    ++off;
            }
        const float boardPixels = (hi.x - lo.x) * (hi.y - lo.y);
        EXPECT_GT(static_cast<float>(ink), boardPixels * 0.02f)
            << name << " at " << w_ << ": its letters on " << board.path;
        EXPECT_EQ(off, 0) << name << " at " << w_ << ": ink past the ends of " << board.path;
    }

    int w_ = 0, h_ = 0;
    GameObject* camera_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    fs::path dir_;
};

TEST_F(SignPicture, EveryKindOfSignShowsItsWholeTextOnItsBoardNearAndFar) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        Open(w, h);
        if (HasFatalFailure()) return;
        std::set<std::string> kinds;
        for (const auto& prefab : AssetDatabase::Instance().All<Prefab>()) {
            const std::string& file = prefab->file;
            if (file.rfind("prefabs/track/", 0) != 0 && file.rfind("prefabs/levelend/", 0) != 0 &&
                file.rfind("prefabs/bistro/", 0) != 0)
                continue;
            GameObject& root = Instantiate(*prefab);
            std::vector<Text*> texts;
            root.GetComponentsInChildren(texts, true);
            for (Text* text : texts) {
                Canvas* canvas = text->canvas();
                if (!canvas || canvas->rootCanvas()->isScreenSpace() || text->text.empty())
                    continue;
                const std::string path = text->gameObject().Path();
                // The tower's cubes are the ScoreCube prefab's, judged on their own.
                if (path.find("/Tower/") != std::string::npos) continue;
                const std::string kind = KindOf(path);
                if (!kinds.insert(kind).second) continue;
                const std::vector<std::pair<GameObject*, bool>> shown = ShowAlone(*text, root);
                const test::SignBoard board = test::BoardOf(*text, root);
                const float width = glm::length(board.corners[3] - board.corners[0]);
                // Close: the board across three quarters of the picture; far: a tenth of it,
                // about where a sign is first read on the road.
                const float fill = 2.0f * std::tan(glm::radians(30.0f)) * static_cast<float>(w) /
                                   static_cast<float>(h);
                std::string name = kind.substr(1);
                std::replace(name.begin(), name.end(), '/', '-');
                Judge(*text, board, width / (0.75f * fill), name + "-near");
                Judge(*text, board, width / (0.1f * fill), name + "-far");
                for (auto it = shown.rbegin(); it != shown.rend(); ++it)
                    it->first->SetActive(it->second);
            }
            Scene::Current().DestroyImmediate(&root);
        }
        // The four toppings, the sauce, the counter (two faces), the slicing approach, the gate,
        // the finish arch, the flag, a cube and the bistro's bonus and offers.
        EXPECT_GE(kinds.size(), 14u) << w;
        TearDown();
        SetUp();
    }
}

}  // namespace

#endif
