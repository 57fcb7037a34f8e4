// The board a label in the 3D view is written on, for the tests that judge whether its text fits:
// the button face the label sits on (the bistro's offers), else the surface right behind it (a
// sign's backing, a cube's face, a gate's panel, a flag) among the meshes of the object it
// belongs to, else the label's own canvas. Corners in world space, and the text's own box (its
// widest line across, its lines down, placed as its alignment places them).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace test {

using Quad = std::array<glm::vec3, 4>;  // bottom left, top left, top right, bottom right

struct SignBoard {
    enum class Kind { Button, Surface, Canvas } kind = Kind::Canvas;
    Quad corners{};
    std::string path;  // the object that is the board
};

inline Quad TextBox(const engine::Text& text) {
    auto* rt = text.GetComponent<engine::RectTransform>();
    rt->UpdateLayout();
    const engine::Rect r = rt->rect();
    const engine::TextLayout l = text.Layout(r.size());
    float x0 = std::numeric_limits<float>::max(), x1 = -x0;
    for (const engine::TextLine& line : l.lines) {
        x0 = std::min(x0, line.x);
        x1 = std::max(x1, line.x + line.width);
    }
    const float top = l.lines.empty() ? 0.0f : l.lines.front().top;
    const float y1 = r.y + r.height - top, y0 = y1 - l.height;
    const glm::mat4 m = text.transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(r.x + x, y, 0.0f, 1.0f)); };
    return {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
}

// The axis a label's face looks along (0 x, 1 y, 2 z).
inline int NormalAxis(const engine::Text& text) {
    const glm::vec3 n = glm::abs(text.transform().forward());
    return n.x > n.y && n.x > n.z ? 0 : (n.y > n.z ? 1 : 2);
}

// `root`: the object the label belongs to (a sign's element, whose meshes may be its board).
inline SignBoard BoardOf(const engine::Text& text, engine::GameObject& root) {
    SignBoard board;
    for (engine::Transform* t = text.transform().parent(); t; t = t->parent()) {
        auto* image = t->gameObject().GetComponent<engine::Image>();
        if (!image || !image->sprite) continue;
        board.kind = SignBoard::Kind::Button;
        board.corners = image->GetComponent<engine::RectTransform>()->GetWorldCorners();
        board.path = t->gameObject().Path();
        return board;
    }
    const glm::vec3 centre = text.transform().position();
    const int axis = NormalAxis(text);
    std::vector<engine::MeshRenderer*> meshes;
    root.GetComponentsInChildren(meshes, true);
    const engine::MeshRenderer* best = nullptr;
    float nearest = 0.3f;  // a board lies a few centimetres behind its letters
    for (const engine::MeshRenderer* m : meshes) {
        if (!m->gameObject().activeInHierarchy()) continue;
        const engine::Bounds b = m->bounds();
        bool under = true;
        for (int a = 0; a < 3; ++a)
            if (a != axis && (centre[a] < b.min[a] || centre[a] > b.max[a])) under = false;
        const float gap =
            std::min(std::abs(centre[axis] - b.min[axis]), std::abs(centre[axis] - b.max[axis]));
        if (under && gap < nearest) {
            nearest = gap;
            best = m;
        }
    }
    if (best) {
        const engine::Bounds b = best->bounds();
        // The bounds' face in the label's plane, with the label's own up and right.
        const glm::vec3 right = text.transform().right(), up = text.transform().up();
        auto pick = [&](float sr, float su) {
            glm::vec3 p;
            for (int a = 0; a < 3; ++a) {
                if (a == axis) {
                    p[a] = centre[a];
                    continue;
                }
                const float dir = std::abs(right[a]) > std::abs(up[a])
                                      ? sr * (right[a] > 0 ? 1 : -1)
                                      : su * (up[a] > 0 ? 1 : -1);
                p[a] = dir > 0 ? b.max[a] : b.min[a];
            }
            return p;
        };
        board.kind = SignBoard::Kind::Surface;
        board.corners = {pick(-1, -1), pick(-1, 1), pick(1, 1), pick(1, -1)};
        board.path = best->gameObject().Path();
        return board;
    }
    engine::Canvas* canvas = text.canvas();
    board.corners = canvas->GetComponent<engine::RectTransform>()->GetWorldCorners();
    board.path = canvas->gameObject().Path();
    return board;
}

// Whether every point of `box` lies on the board (in the board's plane, within `slack`).
inline bool OnBoard(const SignBoard& board, const Quad& box, float slack = 1e-3f) {
    const glm::vec3 o = board.corners[0];
    const glm::vec3 u = board.corners[3] - o, v = board.corners[1] - o;
    const float uu = glm::dot(u, u), vv = glm::dot(v, v);
    if (uu <= 0.0f || vv <= 0.0f) return false;
    const float su = slack / std::sqrt(uu), sv = slack / std::sqrt(vv);
    for (const glm::vec3& p : box) {
        const float s = glm::dot(p - o, u) / uu, t = glm::dot(p - o, v) / vv;
        if (s < -su || s > 1.0f + su || t < -sv || t > 1.0f + sv) return false;
    }
    return true;
}

}  // namespace test
