/*
 * Turns mouse, key and scripted input into presses, drags and clicks on UI controls. A press is
 * hit-tested once and arms two candidates, the control and the scroll view above the hit graphic;
 * later moves and the release decide which of them gets the gesture. That state lives in down_,
 * pointer_, pressed_ and drag_, so a move or release without a press before it does nothing. Role
 * keys bypass the hit test and click a button directly, sharing only the selection with the
 * pointer path.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

Ref<EventSystem> g_current;

// Drawing order key: canvas sorting order, then the root's place among roots, then the sibling
// path from the root (a child draws after its parent, later siblings after earlier ones).
struct DrawKey {
    int order = 0;
    std::vector<int> path;
    // Lexicographic comparison puts a parent before its children, since {1,2} is a prefix of
    // {1,2,0} and therefore smaller.
    bool operator<(const DrawKey& o) const {
        if (order != o.order) return order < o.order;
        return path < o.path;
    }
};

// Indices are gathered from the object upwards, then reversed so the root's place comes first. The
// first child of the third child of the second root gets the path {1,2,0}.
DrawKey KeyOf(const Transform& of, Canvas& c) {
    DrawKey k;
    k.order = c.EffectiveSortingOrder();
    std::vector<int> rev;
    const Transform* t = &of;
    for (; t->parent(); t = t->parent()) rev.push_back(t->GetSiblingIndex());
    const auto roots = Scene::Current().RootObjects();
    const auto it = std::find(roots.begin(), roots.end(), &t->gameObject());
    rev.push_back(static_cast<int>(it - roots.begin()));
    k.path.assign(rev.rbegin(), rev.rend());
    return k;
}

}  // namespace

// The remembered system may have been destroyed or become inactive since it was enabled, hence the
// check and the search as a fallback.
EventSystem* EventSystem::current() {
    if (EventSystem* e = g_current.Get())
        if (e->isActiveAndEnabled()) return e;
    return FindObjectOfType<EventSystem>();
}

void EventSystem::OnEnable() {
    g_current = this;
}

void EventSystem::OnDisable() {
    // With A enabled and then B, disabling A must leave B current, so the reference is cleared
    // only by its holder.
    if (g_current.Get() == this) g_current = nullptr;
}

namespace {

// The camera a world-space canvas is seen through at a pixel: the top-most of `cameras` (lowest
// depth first) that draws its layer and holds the pixel in its rectangle (what the player sees).
Camera* CameraSeeing(const std::vector<Camera*>& cameras, const Canvas& canvas, glm::vec2 px) {
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if ((*it)->DrawsLayer(canvas.gameObject().layer) && (*it)->pixelRect().Contains(px))
            return *it;
    return nullptr;
}

// Whether `px` lies inside the quad of `corners` as `cam` shows it, and how far away it is.
bool ProjectedHit(Camera& cam, const std::array<glm::vec3, 4>& corners, glm::vec2 px,
                  float& depth) {
    glm::vec2 q[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 s = cam.WorldToScreenPoint(corners[i]);
        if (s.z <= 0.0f) return false;  // behind the camera
        q[i] = {s.x, s.y};
        // The depth is that of the nearest corner, not of the surface at the pixel; it is
        // meaningful only when the function returns true.
        depth = i == 0 ? s.z : std::min(depth, s.z);
    }
    // Convex quad: the point is on the same side of all four edges.
    float sign = 0.0f;
    // For the square (0,0), (10,0), (10,10), (0,10), the point (5,5) gives 50 at all four edges
    // and is inside. The point (15,5) gives 50 and then -50 and is rejected. Comparing signs with
    // each other accepts both windings, so a label seen from behind can be hit too.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (px.y - a.y) - (b.y - a.y) * (px.x - a.x);
        // A point exactly on an edge's line takes no side there, so the border counts as inside.
        if (cross == 0.0f) continue;
        if (sign == 0.0f)
            sign = cross;
        else if ((cross > 0.0f) != (sign > 0.0f))
            return false;
    }
    // Sign stays zero when no edge gave a side, as with a quad collapsed to one point; that is no
    // hit.
    return sign != 0.0f;
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 px) const {
    std::vector<std::pair<DrawKey, Graphic*>> hits;
    std::vector<std::pair<float, Graphic*>> worldHits;
    std::vector<Camera*> cameras;  // read once, at the first world-space graphic
    bool camerasRead = false;
    for (Graphic* g : Graphic::All()) {
        if (!g->raycastTarget || !g->isActiveAndEnabled() || g->IsDestroyRequested()) continue;
        Canvas* canvas = g->canvas();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        RectTransform* rt = g->GetComponent<RectTransform>();
        if (!rt || !CanvasGroup::BlocksRaycastsAt(g->gameObject())) continue;
        if (canvas->isScreenSpace()) {
            if (g->CoversScreenPoint(px)) hits.push_back({KeyOf(g->transform(), *canvas), g});
            continue;
        }
        // World hits collected before the first screen-space hit are dropped further down, so the
        // order of Graphic::All() does not affect which kind wins.
        if (!hits.empty()) continue;  // a screen-space hit wins; no need to project
        if (!camerasRead) {
            cameras = Camera::allCameras();
            camerasRead = true;
        }
        Camera* cam = CameraSeeing(cameras, *canvas, px);
        float depth = 0.0f;
        if (cam && ProjectedHit(*cam, rt->GetWorldCorners(), px, depth))
            worldHits.push_back({depth, g});
    }
    std::vector<Graphic*> out;
    if (!hits.empty()) {
        // The operands are swapped to sort descending: the graphic drawn last comes first.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const auto& a, const auto& b) { return b.first < a.first; });
        for (auto& h : hits) out.push_back(h.second);
        return out;
    }
    std::stable_sort(worldHits.begin(), worldHits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& h : worldHits) out.push_back(h.second);
    return out;
}

GameObject* EventSystem::RaycastTop(glm::vec2 px) const {
    const auto hits = RaycastAll(px);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

bool EventSystem::IsPointerOverGameObject() const {
    return RaycastTop(Input::mousePosition()) != nullptr;
}

void EventSystem::PointerDownAt(glm::vec2 px) {
    // A second press without a release first ends the old one at its last position, which may
    // click or finish a drag.
    if (down_) PointerUpAt(pointer_.position);
    pointer_ = PointerEventData{};
    pointer_.position = pointer_.pressPosition = px;
    down_ = true;
    GameObject* hit = RaycastTop(px);
    // The graphic hit is often a label or icon inside the control, so the search goes upwards from
    // it.
    Selectable* control = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    if (!control || &control->gameObject() != selected_.Get()) selected_ = nullptr;
    if (control && control->IsInteractable()) {
        selected_ = &control->gameObject();
        pressed_ = control;
        pointer_.pointerPress = &control->gameObject();
        control->SetPressed(true);
    }
    // Looked up independently of the control: a press on a button in a scroll view arms both, and
    // the drag threshold settles it.
    ScrollRect* scroll = hit ? hit->GetComponentInParent<ScrollRect>() : nullptr;
    drag_ = scroll;
}

void EventSystem::PointerMoveTo(glm::vec2 px) {
    if (!down_) return;
    // Must be taken before position is overwritten, or the delta would be zero.
    pointer_.delta = px - pointer_.position;
    pointer_.position = px;
    ScrollRect* scroll = drag_.Get();
    if (!scroll) return;
    // Distance is measured from the press, not the last move. With a threshold of 10, moves to 4
    // and 8 pixels wait and one to 12 starts the drag; its first OnDrag then carries a delta of 4,
    // not 12.
    if (!pointer_.dragging) {
        if (!scroll->isActiveAndEnabled() ||
            glm::length(px - pointer_.pressPosition) < static_cast<float>(pixelDragThreshold))
            return;
        pointer_.dragging = true;
        pointer_.pointerDrag = &scroll->gameObject();
        if (Selectable* p = pressed_.Get()) p->SetPressed(false);
        // With no pressed control left, the release cannot click.
        pressed_ = nullptr;
        pointer_.pointerPress = nullptr;
        scroll->OnBeginDrag(pointer_);
    }
    scroll->OnDrag(pointer_);
}

void EventSystem::PointerUpAt(glm::vec2 px) {
    if (!down_) return;
    // The last stretch is played as a move while down_ is still true. A release that jumps past
    // the threshold thus becomes a drag rather than a click.
    if (px != pointer_.position) PointerMoveTo(px);
    down_ = false;
    pointer_.position = px;
    if (Selectable* p = pressed_.Get()) {
        p->SetPressed(false);
        GameObject* hit = RaycastTop(px);
        // Controls are compared, not graphics: pressing a button's background and releasing over
        // its label still clicks.
        Selectable* under = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
        pressed_ = nullptr;
        if (under == p && p->IsInteractable())
            if (auto* b = dynamic_cast<Button*>(p)) b->Click();
    }
    pressed_ = nullptr;
    if (pointer_.dragging)
        if (ScrollRect* s = drag_.Get()) s->OnEndDrag(pointer_);
    pointer_.dragging = false;
    drag_ = nullptr;
}

// Goes through the normal hit test, so a graphic covering the centre takes the press instead of
// the control.
void EventSystem::Click(GameObject& control) {
    glm::vec2 c;
    if (!ScreenCenter(control, c)) return;
    PointerDownAt(c);
    PointerUpAt(c);
}

ButtonRole* EventSystem::RoleButton(ButtonRole::Role role) const {
    ButtonRole* best = nullptr;
    std::pair<bool, DrawKey> bestKey;
    for (ButtonRole* r : Scene::Current().FindObjectsOfType<ButtonRole>()) {
        if (r->role != role || !r->Pressable(*this)) continue;
        Canvas* canvas = r->gameObject().GetComponentInParent<Canvas>();
        if (!canvas) continue;
        // The flag is compared first, so a button on a screen-space canvas beats one in the world
        // whatever their sorting orders; the draw key decides within a kind.
        std::pair<bool, DrawKey> key{canvas->isScreenSpace(), KeyOf(r->transform(), *canvas)};
        if (!best || bestKey < key) {
            best = r;
            bestKey = std::move(key);
        }
    }
    return best;
}

bool EventSystem::PressRole(ButtonRole::Role role) {
    ButtonRole* r = RoleButton(role);
    Button* b = r ? r->button() : nullptr;
    if (!b) return false;
    // Set before the click, so a handler that reads the selection finds this button.
    selected_ = &b->gameObject();
    b->Click();
    return true;
}

bool EventSystem::ScreenCenter(GameObject& go, glm::vec2& px) {
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) return false;
    Canvas* canvas = go.GetComponentInParent<Canvas>();
    if (!canvas || canvas->isScreenSpace()) {
        px = rt->ScreenRect().center();
        return true;
    }
    // In the 3D view: where the top-most camera drawing the canvas's layer shows its centre.
    const auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the rectangle's centre.
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const auto cams = Camera::allCameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->DrawsLayer(canvas->gameObject().layer)) continue;
        const glm::vec3 s = cam->WorldToScreenPoint(centre);
        // A camera that has the centre behind it or outside its rectangle is passed over for the
        // next one down.
        if (s.z <= 0.0f || !cam->pixelRect().Contains({s.x, s.y})) continue;
        px = {s.x, s.y};
        return true;
    }
    return false;
}

GameObject* EventSystem::FindControl(std::string_view path) {
    return Scene::Current().Find(path);
}

void EventSystem::Update() {
    const glm::vec2 p = Input::mousePosition();
    // Down, move, up in this order lets a press and release within one frame still click.
    if (Input::GetMouseButtonDown(0)) PointerDownAt(p);
    if (down_ && p != pointer_.position) PointerMoveTo(p);
    if (Input::GetMouseButtonUp(0)) PointerUpAt(p);
    // Joined in one condition, so two of these keys in the same frame press the button once.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
        Input::GetKeyDown(KeyCode::PadA))
        PressRole(ButtonRole::Role::Main);
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB))
        PressRole(ButtonRole::Role::Close);
}

void EventSystem::Describe(TypeBuilder<EventSystem>& t) {
    t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .DumpOnly("currentSelectedGameObject", [](const EventSystem& e) { return e.selected_; });
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::EventSystem, "EventSystem")
