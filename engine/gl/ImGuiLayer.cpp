/*
 * Runs one Dear ImGui frame per call of Frame and turns the game's immediate-mode calls and the
 * inspector's edits into ImGui widgets. Frame settles the display size and scale first, because
 * ImGuiImmediate converts window rectangles and scroll offsets with that scale; then the drawers,
 * the inspector and the alerts add their widgets, and rendering comes last. An inspector edit goes
 * through InspectorField::Write, which finds the field by name in TypeRegistry and hands back a
 * message when it refuses. Alerts arrive through a Debug subscription that lasts as long as the
 * layer.
 */
#include "engine/gl/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <fmt/format.h>
#include <imgui.h>

#include <string>

#include "engine/app/Debug.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/gl/GlProgram.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

ImVec4 ToImGui(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// ImGui's label calls need a terminating zero, which a string_view does not promise.
std::string Str(std::string_view s) {
    return std::string(s);
}

constexpr const char* kTransformTitle = "Transform";

std::string ComponentTitle(const Component& c) {
    return fmt::format("{}{}", c.TypeName(), c.enabled() ? "" : " (disabled)");
}

}  // namespace

// ---- ImmediateGui on ImGui ----

GuiRect ImGuiImmediate::Window(int id, const GuiRect& rect, std::string_view title,
                               const GuiRect& dragStrip, const std::function<void()>& contents) {
    ImGuiIO& io = ImGui::GetIO();
    // State is kept per id and made on first use. References into an unordered_map survive a
    // rehash, so this one stays valid if contents() opens a window with a new id.
    WindowState& state = windows_[id];
    GuiRect r = rect;
    if (state.dragging) {
        if (io.MouseDown[0]) {
            // The moved rectangle is returned, not stored, so a drag adds up only if the caller
            // passes it back next frame. With scale 2, a mouse move of 5 points shifts r.x by 10
            // pixels.
            r.x += io.MouseDelta.x * scale;
            r.y += io.MouseDelta.y * scale;
        } else {
            state.dragging = false;
        }
    }
    const float inv = 1.0f / scale;
    ImGui::SetNextWindowPos({r.x * inv, r.y * inv}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({r.width * inv, r.height * inv}, ImGuiCond_Always);
    // ImGui shows the part before "##" but identifies the window by the whole string, so two
    // windows may share a title as long as their ids differ.
    const std::string name = fmt::format("{}##{}", title, id);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin(name.c_str(), nullptr, flags)) {
        if (!state.dragging && ImGui::IsMouseClicked(0) &&
            ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows)) {
            const ImVec2 m = io.MousePos;
            // Mouse position in pixels from the window's top left corner, the space dragStrip is
            // given in. With scale 2, r.x at 100 and the mouse at 60 points, lx is 60 * 2 - 100 =
            // 20.
            const float lx = m.x * scale - r.x, ly = m.y * scale - r.y;
            if (lx >= dragStrip.x && ly >= dragStrip.y && lx <= dragStrip.x + dragStrip.width &&
                ly <= dragStrip.y + dragStrip.height)
                state.dragging = true;
        }
        // Put back after contents(), so that a window drawn inside another does not leave the
        // outer one's later scroll view with the wrong state.
        WindowState* outer = current_;
        current_ = &state;
        content_ = Color::white();
        // Colour and row state start afresh, so a row left open by an earlier window does not
        // carry over.
        rowDepth_ = rowItems_ = 0;
        contents();
        current_ = outer;
        ++windowsDrawn;
    }
    // ImGui wants End for each Begin, even when Begin returned false.
    ImGui::End();
    return r;
}

glm::vec2 ImGuiImmediate::BeginScrollView(glm::vec2 scrollPosition) {
    BeforeItem();
    // Leave room below for one row of controls.
    ImGui::BeginChild("##scroll", ImVec2(0.0f, -ImGui::GetFrameHeightWithSpacing()), true,
                      ImGuiWindowFlags_HorizontalScrollbar);
    // A position equal to lastScroll is just the caller handing back what it got, and pushing it
    // again would compete with the user's own scrolling. lastScroll starts at -1, so a first
    // position of (0, 0) already counts as a change.
    if (current_ && scrollPosition != current_->lastScroll) {
        ImGui::SetScrollX(scrollPosition.x / scale);
        ImGui::SetScrollY(scrollPosition.y / scale);
    }
    // ImGui applies a requested scroll when the child next begins, so this can still be the old
    // offset. The caller then passes that offset back, it matches lastScroll, and the pending
    // request is left alone.
    const glm::vec2 now(ImGui::GetScrollX() * scale, ImGui::GetScrollY() * scale);
    if (current_) current_->lastScroll = now;
    return now;
}

void ImGuiImmediate::EndScrollView() {
    // Needed after each BeginScrollView, whether or not the child is visible.
    ImGui::EndChild();
}

void ImGuiImmediate::SetContentColor(const Color& c) {
    content_ = c;
}

void ImGuiImmediate::BeforeItem() {
    // Has to run before the widget's own ImGui call, since SameLine places the next item. The
    // first item of a row finds rowItems_ at 0 and starts the line; the second finds 1 and joins
    // it. Outside a row the count is not touched.
    if (rowDepth_ > 0 && rowItems_++ > 0) ImGui::SameLine();
}

void ImGuiImmediate::Label(std::string_view text) {
    BeforeItem();
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(content_));
    // The end pointer makes a zero-terminated copy unnecessary here.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

bool ImGuiImmediate::Button(std::string_view label, std::string_view tooltip) {
    BeforeItem();
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(content_));
    const bool clicked = ImGui::Button(Str(label).c_str());
    ImGui::PopStyleColor();
    // Passing the text through "%s" prints a percent sign in it as it stands instead of reading it
    // as a format.
    if (!tooltip.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", Str(tooltip).c_str());
    return clicked;
}

bool ImGuiImmediate::Toggle(bool value, std::string_view label, std::string_view tooltip) {
    BeforeItem();
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(content_));
    // Checkbox flips the local copy, so the caller must keep the returned value for the change to
    // last.
    ImGui::Checkbox(Str(label).c_str(), &value);
    ImGui::PopStyleColor();
    if (!tooltip.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", Str(tooltip).c_str());
    return value;
}

void ImGuiImmediate::BeginHorizontal() {
    // A row inside a row counts as one item of the outer row and is placed like one.
    BeforeItem();
    ++rowDepth_;
    rowItems_ = 0;
}

void ImGuiImmediate::EndHorizontal() {
    if (rowDepth_ > 0) --rowDepth_;
    // One counter serves all depths. Back in an outer row it becomes 1, because the row just
    // closed was an item there and the next item must stay on that line. A surplus EndHorizontal
    // leaves the depth at 0.
    rowItems_ = rowDepth_ > 0 ? 1 : 0;
}

// ---- the inspector's edits ----

InspectorField::Kind InspectorField::KindOf(const FieldInfo& field) {
    if (field.dumpOnly || !field.read) return Kind::ReadOnly;
    const std::string& t = field.typeName;
    if (t == "bool") return Kind::Bool;
    if (t == "float" || t == "double") return Kind::Float;
    // Accepts int or uint followed by nothing but digits: "int32" is searched from index 3 and
    // "uint8" from index 4. A type named "interval" also starts with "int", but the search stops
    // at its "e" and it stays read-only.
    if ((t.starts_with("int") || t.starts_with("uint")) &&
        t.find_first_not_of("0123456789", t[0] == 'u' ? 4 : 3) == std::string::npos)
        return Kind::Integer;
    return Kind::ReadOnly;
}

bool InspectorField::Write(Component& component, std::string_view name, const Json& value,
                           std::string& error) {
    // typeid on the reference gives the object's dynamic type, so the lookup uses the derived
    // component's declaration, not Component's.
    const TypeInfo* info = TypeRegistry::Find(typeid(component));
    const std::string where = fmt::format("{}.{}", component.TypeName(), name);
    const FieldInfo* field = info ? info->FindField(name) : nullptr;
    if (!field) {
        error = fmt::format("{}: no such field", where);
        return false;
    }
    // Tested here as well as in the inspector, so that a direct caller of Write meets the same
    // limit.
    if (KindOf(*field) == Kind::ReadOnly) {
        error = fmt::format("{}: a {} field is not edited here", where,
                            field->dumpOnly ? "computed" : field->typeName);
        return false;
    }
    ReadContext ctx;
    ctx.objectPath = component.gameObject().Path();
    ctx.field = where;
    // field->read takes an untyped pointer, so it must be the right address. With several base
    // classes the Component part need not sit at the start of the object; fromBase, when set,
    // supplies the pointer to use.
    void* target = info->fromBase ? info->fromBase(&component) : &component;
    try {
        // ContentError becomes the returned message; an exception of another type passes through
        // to the caller.
        field->read(target, value, ctx);
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// ---- the layer ----

ImGuiLayer::ImGuiLayer() {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    // CreateContext makes the new context current only if there was none, so it is set explicitly.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The backend starts its own shaders with this line, so it must fit the GL context that is
    // current now.
    ImGui_ImplOpenGL3_Init(GlslVersion(CurrentGlApi()));
    // Faults found before the window opened (the data folder, content, the save) still reach
    // the player.
    for (const std::string& text : Debug::RecentAlerts()) alerts_.push_back({text, 8.0f});
    // The callback captures this, so the destructor has to remove it. With three alerts already
    // listed, the first is dropped before the new one is added with 8 seconds to run.
    alertToken_ = Debug::alertRaised().Add([this](const std::string& text) {
        if (alerts_.size() >= 3) alerts_.erase(alerts_.begin());
        alerts_.push_back({text, 8.0f});
    });
}

ImGuiLayer::~ImGuiLayer() {
    Debug::alertRaised().Remove(alertToken_);
    ImGui::SetCurrentContext(context_);
    // The backend keeps its data in the ImGui context, so it shuts down while that context is
    // current and not yet destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

bool ImGuiLayer::wantsMouse() const {
    return ImGui::GetIO().WantCaptureMouse;
}

void ImGuiLayer::Select(GameObject* go) {
    selected_ = go;
}

void ImGuiLayer::Frame(int width, int height, float dt) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_NewFrame();
    if (windowFrame) {
        windowFrame();
    } else {
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    }
    // ImGui asserts a positive time step after its first frame, so a dt of zero or less counts as
    // 1/60 second. Alerts age by this value too.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    // Pixels per point, taken from the widths: 2560 pixels over 1280 points gives 2. A display
    // width of zero gives 1 instead of a division by zero.
    gui_.scale = io.DisplaySize.x > 0.0f ? static_cast<float>(width) / io.DisplaySize.x : 1.0f;
    gui_.windowsDrawn = 0;
    ImGui::NewFrame();

    // The drawer list is copied: a drawer may create or destroy objects while it draws.
    drawers_.clear();
    // The cast goes across from GuiDrawer to Component; a drawer that is no Component yields null
    // and is left out.
    for (GuiDrawer* d : GuiDrawer::All())
        if (auto* c = dynamic_cast<Component*>(d); c && c->isActiveAndEnabled())
            drawers_.push_back(d);
    for (GuiDrawer* d : drawers_) d->OnGUI(gui_);
    if (inspectorOpen_) Inspector();
    Alerts(io.DeltaTime);

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::Alerts(float dt) {
    // Time comes off before drawing, so an alert that runs out in this frame is no longer shown.
    for (Shown& a : alerts_) a.left -= dt;
    std::erase_if(alerts_, [](const Shown& a) { return a.left <= 0.0f; });
    if (alerts_.empty()) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f));
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 16.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.85f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("##alerts", nullptr, flags)) {
        for (const Shown& a : alerts_) ImGui::TextWrapped("%s", a.text.c_str());
    }
    ImGui::End();
}

// Recurses into the children of open nodes, so closed branches cost nothing. TreePop belongs to an
// open node and must not run for a closed one.
void ImGuiLayer::TreeNode(GameObject& go) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.Get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
    const bool active = go.activeInHierarchy();
    if (!active) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1.0f));
    // The object's address serves as the node's ID, so objects of the same name open and close
    // separately.
    const bool open =
        ImGui::TreeNodeEx(&go, flags, "%s %s", go.activeSelf() ? "[x]" : "[ ]", go.name.c_str());
    if (!active) ImGui::PopStyleColor();
    // A click on the arrow opens or closes the node without changing the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &go;
    if (open) {
        for (Transform* child : go.transform().children()) TreeNode(child->gameObject());
        ImGui::TreePop();
    }
}

void ImGuiLayer::Inspector() {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    // The window's close button clears inspectorOpen_ through this pointer, and Frame then stops
    // calling Inspector.
    if (!ImGui::Begin("Inspector", &inspectorOpen_)) {
        ImGui::End();
        return;
    }
    const float half = ImGui::GetContentRegionAvail().y * 0.5f;
    ImGui::BeginChild("##tree", ImVec2(0.0f, half), true);
    for (GameObject* root : Scene::Current().RootObjects()) TreeNode(*root);
    ImGui::EndChild();
    ImGui::BeginChild("##fields", ImVec2(0.0f, 0.0f), true);
    if (GameObject* go = selected_.Get()) {
        ImGui::Text("%s", go->Path().c_str());
        ImGui::Text("active %s, in hierarchy %s, tag %s", go->activeSelf() ? "yes" : "no",
                    go->activeInHierarchy() ? "yes" : "no", go->tag.c_str());
        TransformFields(*go);
        DumpContext ctx;
        int index = 0;
        for (const auto& c : go->components()) {
            if (!Listed(*c)) continue;
            // Two components of one type can share header and field names; the pushed index keeps
            // their ImGui IDs apart.
            ImGui::PushID(index++);
            const std::string header = ComponentTitle(*c);
            if (ImGui::CollapsingHeader(header.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                if (const TypeInfo* info = TypeRegistry::Find(typeid(*c)))
                    ComponentFields(*c, *info, ctx);
                else
                    ImGui::TextDisabled("no declared fields");
            }
            ImGui::PopID();
        }
        if (!editError_.empty())
            ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", editError_.c_str());
    } else {
        ImGui::TextDisabled("Select an object in the tree.");
    }
    ImGui::EndChild();
    ImGui::End();
}

bool ImGuiLayer::Listed(const Component& c) {
    // The transform is a component too, first on every object; it has its own section above.
    return !c.IsDestroyRequested() && !dynamic_cast<const Transform*>(&c);
}

// Uses the same Listed and ComponentTitle as Inspector, so both give the same sections in the same
// order.
std::vector<std::string> ImGuiLayer::SectionTitles(const GameObject& go) {
    std::vector<std::string> titles = {kTransformTitle};
    for (const auto& c : go.components())
        if (Listed(*c)) titles.push_back(ComponentTitle(*c));
    return titles;
}

void ImGuiLayer::TransformFields(GameObject& go) {
    if (!ImGui::CollapsingHeader(kTransformTitle, ImGuiTreeNodeFlags_DefaultOpen)) return;
    Transform& t = go.transform();
    glm::vec3 position = t.localPosition();
    glm::vec3 rotation = t.localEulerAngles();
    glm::vec3 scale = t.localScale();
    // Each setter runs only in a frame where its widget reports a change, so merely viewing an
    // object writes nothing to its transform.
    if (ImGui::DragFloat3("position", &position.x, 0.05f)) t.SetLocalPosition(position);
    if (ImGui::DragFloat3("rotation", &rotation.x, 0.5f)) t.SetLocalEulerAngles(rotation);
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) t.SetLocalScale(scale);
}

void ImGuiLayer::ComponentFields(Component& c, const TypeInfo& info, DumpContext& ctx) {
    const Json fields = DumpFields(info, static_cast<const void*>(&c), ctx);
    for (const FieldInfo& f : info.fields) {
        const Json& v = fields[f.name];
        const char* name = f.name.c_str();
        // A new Json is null, which stands for "no edit this frame". Edits to false or 0 are not
        // null and still get written.
        Json edited;
        switch (InspectorField::KindOf(f)) {
            case InspectorField::Kind::Bool: {
                bool b = v.is_boolean() && v.get<bool>();
                if (ImGui::Checkbox(name, &b)) edited = b;
                break;
            }
            case InspectorField::Kind::Integer: {
                int i = v.is_number() ? v.get<int>() : 0;
                // With EnterReturnsTrue, typed digits count at Enter: typing 120 does not write 1
                // and 12 on the way.
                if (ImGui::InputInt(name, &i, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
                    edited = i;
                break;
            }
            case InspectorField::Kind::Float: {
                float x = v.is_number() ? v.get<float>() : 0.0f;
                // Equal bounds of 0 mean no limits to ImGui.
                if (ImGui::DragFloat(name, &x, 0.01f, 0.0f, 0.0f, "%.4g")) edited = x;
                break;
            }
            case InspectorField::Kind::ReadOnly: {
                std::string value = v.dump();
                if (value.size() > 200) {
                    value.resize(200);
                    value.append("...");
                }
                ImGui::TextWrapped("%s: %s", name, value.c_str());
                break;
            }
        }
        if (!edited.is_null()) {
            std::string error;
            // The latest edit decides the message: a success clears it, and a refusal stays on
            // show until another edit.
            editError_ = InspectorField::Write(c, f.name, edited, error) ? "" : error;
        }
    }
}

}  // namespace engine
