#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/app/Debug.h"
#include "engine/content/ContentLint.h"
#include "engine/content/DataAsset.h"
#include "engine/content/TagRegistry.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplinePath.h"
#include "engine/storage/JsonText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path g_contentDir;

std::vector<std::function<void(const fs::path&)>>& Providers() {
    static std::vector<std::function<void(const fs::path&)>> p;
    return p;
}

// A legitimate chain of prefabs placed in prefabs is a handful deep; past these limits the
// builder's recursion, not the content, would be the trouble.
constexpr int kMaxPrefabDepth = 64;
constexpr int kMaxNodeDepth = 512;

// Every fault of one build (and of the prefabs it places), in the order found.
struct Faults {
    std::vector<ContentError> first;  // the first fault, for the error's parts
    std::vector<std::string> lines;
    void Note(const ContentError& e) {
        if (first.empty()) first.push_back(e);
        lines.insert(lines.end(), e.lines.begin(), e.lines.end());
    }
    void ThrowIfAny() const {
        if (!first.empty()) throw ContentError::Collected(first.front(), lines);
    }
};

struct BuildState {
    std::string file;
    GameObject* root = nullptr;  // relative paths resolve from here; nullptr: the scene root
    std::vector<std::function<void()>> fixups;
    // Components' after-load steps, run once the outermost build has resolved every reference.
    std::vector<std::function<void()>> afterLoad;
    // Objects placed by distance along the track, posed once their file is built.
    struct TrackPlacement {
        Ref<GameObject> object;
        std::string path;
        float along = 0.0f, lane = 0.0f;
        glm::quat rotation{1, 0, 0, 0};  // relative to the track's frame
    };
    std::vector<TrackPlacement> placements;
    int depth = 0;
    // Prefabs being built around this one, outermost first: names a prefab that contains itself.
    std::vector<std::string> prefabChain;
    int nodeDepth = 0;  // objects above this one, across prefabs
    Faults* faults = nullptr;
};

// Runs one step of a build. A fault is noted and the build goes on with the next step, so one
// run names every fault of a file; steps are chosen so that what follows still makes sense.
template <class Step>
bool Attempt(BuildState& st, Step&& step) {
    try {
        step();
        return true;
    } catch (const ContentError& e) {
        if (!st.faults) throw;
        st.faults->Note(e);
        return false;
    }
}

void RunFixups(BuildState& st) {
    for (auto& fix : st.fixups) Attempt(st, fix);
    st.fixups.clear();
}

// A renamed type still loads; the file is named once so that it gets the new name.
std::set<std::string>& Warned() {
    static std::set<std::string> w;
    return w;
}
void WarnRenamed(const ReadContext& ctx, const std::string& written, const TypeInfo& info) {
    if (written == info.name) return;
    const std::string line =
        ContentError(
            ctx.file, ctx.objectPath, written,
            fmt::format("warning: the type \"{}\" is now called \"{}\"", written, info.name))
            .what();
    if (Warned().insert(line).second) Debug::LogWarning("content: " + line);
}

// The track an object is placed along: the nearest object named "Track" with a SplinePath
// among the children of its parent, of its parent's parent, and so on up.
SplinePath* FindTrack(GameObject& placed) {
    for (Transform* at = placed.transform().parent(); at; at = at->parent())
        if (Transform* t = at->Find("Track"))
            if (auto* s = t->gameObject().GetComponent<SplinePath>()) return s;
    return nullptr;
}

void PlaceOnTrack(BuildState& st, const BuildState::TrackPlacement& p) {
    {
        GameObject* go = p.object.Get();
        if (!go) return;
        SplinePath* track = FindTrack(*go);
        if (!track)
            throw ContentError(st.file, p.path, "along",
                               "placed along the track, but there is no track (an object "
                               "named \"Track\" with a SplinePath)");
        track->Rebuild();
        const float length = track->CalculateLength();
        if (p.along < 0.0f || p.along > length)
            throw ContentError(
                st.file, p.path, "along",
                fmt::format("{} is off the track, which is {} long", p.along, length));
        const SplineSample at = track->EvaluateDistance(p.along);
        go->transform().SetPosition(at.position + at.right * p.lane);
        // Track content is authored looking down -z, the way a straight track runs from the
        // origin: placed along any track it turns with it from there.
        go->transform().SetRotation(at.rotationFacingMinusZ() * p.rotation);
    }
}

// "along" and "lane" of a node, if it has them.
void ReadTrackPlacement(const Json& node, GameObject& go, BuildState& st, ReadContext& ctx,
                        const std::string& path) {
    const auto along = node.find("along");
    if (along == node.end()) {
        if (node.contains("lane")) {
            ctx.field = "lane";
            ctx.Fail("a lane needs \"along\", the distance along the track");
        }
        return;
    }
    BuildState::TrackPlacement p;
    p.object = Ref<GameObject>(&go);
    p.path = path;
    ctx.field = "along";
    if (node.contains("position")) ctx.Fail("give either \"along\" or \"position\", not both");
    FieldCodec<float>::Read(*along, p.along, ctx);
    if (auto lane = node.find("lane"); lane != node.end()) {
        ctx.field = "lane";
        FieldCodec<float>::Read(*lane, p.lane, ctx);
    }
    p.rotation = go.transform().localRotation();
    ctx.field.clear();
    st.placements.push_back(std::move(p));
}

// Runs the fixups, poses what is placed along the track, then runs the after-load steps (which
// may build more objects).
void Finish(BuildState& st) {
    RunFixups(st);
    for (const auto& p : st.placements) Attempt(st, [&] { PlaceOnTrack(st, p); });
    st.placements.clear();
    // An after-load step may queue more (it builds objects); run until none is left.
    while (!st.afterLoad.empty()) {
        auto steps = std::move(st.afterLoad);
        st.afterLoad.clear();
        for (auto& step : steps) Attempt(st, step);
    }
}

// "..", as a whole segment, steps up to the parent, so a placed prefab's overrides can name
// objects beside it in the file that places it ("../Track") without naming the file itself.
GameObject* ResolvePath(const BuildState& st, const std::string& path) {
    if (!path.empty() && path.front() == '/') return Scene::Current().Find(path);
    if (!st.root) return path.empty() ? nullptr : Scene::Current().Find("/" + path);
    Transform* at = &st.root->transform();
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part == "..") {
            at = at->parent();
            if (!at) return nullptr;
        } else if (!part.empty() && part != ".") {
            at = at->Find(part);
            if (!at) return nullptr;
        }
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return &at->gameObject();
}

ReadContext MakeContext(BuildState& st, const std::string& objectPath, const std::string& field) {
    ReadContext ctx;
    ctx.file = st.file;
    ctx.objectPath = objectPath;
    ctx.field = field;
    GameObject* root = st.root;
    const bool sceneRoot = root == nullptr;
    Ref<GameObject> rootRef(root);
    ctx.resolveObject = [rootRef, sceneRoot](const std::string& path) -> GameObject* {
        BuildState probe;
        probe.root = sceneRoot ? nullptr : rootRef.Get();
        if (!sceneRoot && !probe.root) return nullptr;
        return ResolvePath(probe, path);
    };
    ctx.fixups = &st.fixups;
    return ctx;
}

// One optional key of a node: read as T when present, then applied; a fault is noted and the
// build goes on.
template <class T, class Apply>
void ReadKey(const Json& node, const char* key, ReadContext& ctx, BuildState& st, Apply&& apply) {
    auto it = node.find(key);
    if (it == node.end()) return;
    Attempt(st, [&] {
        ctx.field = key;
        T value{};
        if constexpr (std::is_same_v<T, glm::vec3>) {
            // A scale may be one number for all three axes.
            if (it->is_number())
                value = glm::vec3(it->template get<float>());
            else
                FieldCodec<T>::Read(*it, value, ctx);
        } else {
            FieldCodec<T>::Read(*it, value, ctx);
        }
        apply(value);
    });
}

void ReadTransform(const Json& node, GameObject& go, ReadContext& ctx, BuildState& st) {
    Transform& t = go.transform();
    ReadKey<glm::vec3>(node, "position", ctx, st, [&](glm::vec3 p) { t.SetLocalPosition(p); });
    ReadKey<glm::quat>(node, "rotation", ctx, st, [&](glm::quat q) { t.SetLocalRotation(q); });
    ReadKey<glm::vec3>(node, "scale", ctx, st, [&](glm::vec3 v) { t.SetLocalScale(v); });
    ctx.field.clear();
}

void ReadHeader(const Json& node, GameObject& go, ReadContext& ctx, BuildState& st) {
    ReadKey<std::string>(node, "tag", ctx, st, [&](const std::string& tag) {
        // Reactions go by tag: a tag nothing reacts to is a misspelling that breaks play.
        if (!TagRegistry::IsKnown(tag)) ctx.Fail(TagRegistry::Unknown(tag));
        go.tag = tag;
    });
    ReadKey<int>(node, "layer", ctx, st, [&](int layer) { go.layer = layer; });
    ReadKey<bool>(node, "active", ctx, st, [&](bool active) { go.SetActive(active); });
    ReadTransform(node, go, ctx, st);
}

Component* FindComponentByTypeName(GameObject& go, std::string_view type) {
    for (auto& c : go.components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}

// `written` is the type as the file names it (an old name of a renamed type, maybe): faults
// name the field the way the file spells it.
void ReadComponentFields(const Json& entry, Component& c, const TypeInfo& info,
                         const std::string& written, ReadContext& ctx, BuildState& st) {
    void* target = info.fromBase(static_cast<void*>(&c));
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        Attempt(st, [&] {
            ctx.field = written + "." + it.key();
            if (it.key() == "enabled") {
                bool on = true;
                FieldCodec<bool>::Read(it.value(), on, ctx);
                c.SetEnabled(on);
                return;
            }
            const FieldInfo* f = info.FindField(it.key());
            if (!f || f->dumpOnly) ctx.Fail(fmt::format("unknown field \"{}\"", it.key()));
            f->read(target, it.value(), ctx);
        });
    }
    ctx.field.clear();
}

GameObject& BuildNode(const Json& node, Transform* parent, BuildState& st,
                      const std::string& parentPath, const std::string& slot);

// The name an object gets from its node, as a person reads it in the file and the dump; `slot`
// ("children[2]") stands in where the node gives no usable name.
std::string NodeName(const Json& node, const std::string& slot, int depth = 0) {
    if (!node.is_object()) return slot;
    if (auto it = node.find("name"); it != node.end())
        return it->is_string() ? it->get<std::string>() : slot;
    if (auto it = node.find("prefab"); it != node.end() && it->is_string()) {
        auto prefab = AssetDatabase::Instance().Find<Prefab>(it->get<std::string>());
        if (prefab && depth < kMaxPrefabDepth) return NodeName(prefab->root, slot, depth + 1);
        return it->get<std::string>();
    }
    return "GameObject";
}

GameObject& BuildInstance(const Json& node, Transform* parent, BuildState& outer,
                          const std::string& parentPath, const std::string& slot) {
    const std::string path = parentPath + "/" + NodeName(node, slot);
    ReadContext ctx = MakeContext(outer, path, "prefab");
    if (!node["prefab"].is_string()) ctx.Fail("expected a prefab name");
    const std::string name = node["prefab"].get<std::string>();
    auto prefab = AssetDatabase::Instance().Find<Prefab>(name);
    if (!prefab) ctx.Fail(fmt::format("missing asset \"{}\" (Prefab)", name));
    auto chainText = [&] {
        std::string text;
        for (const auto& p : outer.prefabChain) text += p + " > ";
        return text + name;
    };
    if (std::find(outer.prefabChain.begin(), outer.prefabChain.end(), name) !=
        outer.prefabChain.end())
        ctx.Fail(fmt::format("prefab \"{}\" contains itself ({})", name, chainText()));
    if (outer.depth >= kMaxPrefabDepth)
        ctx.Fail(fmt::format("prefabs nest more than {} deep ({})", kMaxPrefabDepth, chainText()));

    BuildState inner;
    inner.file = prefab->file;
    inner.depth = outer.depth + 1;
    inner.prefabChain = outer.prefabChain;
    inner.prefabChain.push_back(name);
    inner.nodeDepth = outer.nodeDepth;
    inner.faults = outer.faults;
    GameObject& go = BuildNode(prefab->root, parent, inner, "", prefab->name);
    RunFixups(inner);
    for (auto& p : inner.placements) outer.placements.push_back(std::move(p));
    for (auto& step : inner.afterLoad) outer.afterLoad.push_back(std::move(step));

    ReadContext here = MakeContext(outer, path, "");
    if (auto it = node.find("name"); it != node.end())
        Attempt(outer, [&] {
            here.field = "name";
            FieldCodec<std::string>::Read(*it, go.name, here);
        });
    ReadHeader(node, go, here, outer);
    Attempt(outer, [&] { ReadTrackPlacement(node, go, outer, here, path); });
    if (auto it = node.find("set"); it != node.end()) {
        BuildState local;
        local.file = outer.file;
        local.root = &go;
        local.faults = outer.faults;
        if (!it->is_object())
            Attempt(outer, [&] { here.Fail("\"set\" must map \"Component.field\" to values"); });
        else
            for (auto s = it->begin(); s != it->end(); ++s)
                Attempt(outer, [&] {
                    std::string key = s.key();
                    std::string objPath;
                    if (auto colon = key.find(':'); colon != std::string::npos) {
                        objPath = key.substr(0, colon);
                        key = key.substr(colon + 1);
                    }
                    ReadContext sc = MakeContext(local, path, s.key());
                    const auto dot = key.find('.');
                    if (dot == std::string::npos) sc.Fail("expected \"Component.field\"");
                    const std::string type = key.substr(0, dot), field = key.substr(dot + 1);
                    GameObject* target = ResolvePath(local, objPath);
                    if (!target)
                        sc.Fail(fmt::format("no object at \"{}\" in the instance", objPath));
                    // From here on the fault is the target's, and names its field as usual.
                    if (!objPath.empty()) sc.objectPath = path + "/" + objPath;
                    sc.field = type + "." + field;
                    const TypeInfo* info = TypeRegistry::Find(type);
                    Component* c = info ? FindComponentByTypeName(*target, info->name) : nullptr;
                    if (!c) sc.Fail(fmt::format("no {} component to set", type));
                    WarnRenamed(sc, type, *info);
                    const FieldInfo* f = info->FindField(field);
                    if (!f || f->dumpOnly) sc.Fail(fmt::format("unknown field \"{}\"", field));
                    f->read(info->fromBase(static_cast<void*>(c)), s.value(), sc);
                });
        // With the outer file's own: an override may name an object of it built further on.
        for (auto& fix : local.fixups) outer.fixups.push_back(std::move(fix));
    }
    static const char* kKnown[] = {"prefab", "name", "tag",      "layer", "active", "position",
                                   "along",  "lane", "rotation", "scale", "set",    "comment"};
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::none_of(std::begin(kKnown), std::end(kKnown),
                         [&](const char* k) { return it.key() == k; }))
            Attempt(outer, [&] {
                here.Fail(fmt::format("unknown key \"{}\" on a prefab instance", it.key()));
            });
    return go;
}

GameObject& BuildNode(const Json& node, Transform* parent, BuildState& st,
                      const std::string& parentPath, const std::string& slot) {
    if (!node.is_object()) {
        ReadContext ctx = MakeContext(st, parentPath + "/" + slot, "");
        ctx.Fail("expected an object node");
    }
    if (st.nodeDepth >= kMaxNodeDepth) {
        ReadContext ctx = MakeContext(st, parentPath + "/" + slot, "");
        ctx.Fail(fmt::format("objects nest more than {} deep", kMaxNodeDepth));
    }
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(++d) {}
        ~DepthGuard() { --depth; }
    } guard(st.nodeDepth);
    if (node.contains("prefab")) return BuildInstance(node, parent, st, parentPath, slot);

    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end())
        Attempt(st, [&] {
            ReadContext ctx = MakeContext(st, parentPath + "/" + slot, "name");
            FieldCodec<std::string>::Read(*it, name, ctx);
        });
    const std::string path = parentPath + "/" + NodeName(node, slot);
    GameObject& go = CreateGameObject(name, parent);
    const bool isRoot =
        st.root == nullptr && parentPath.empty() && st.file.find("scenes/") == std::string::npos;
    if (isRoot || (st.root == nullptr && parent == nullptr && st.depth > 0)) st.root = &go;
    ReadContext ctx = MakeContext(st, path, "");

    static const char* kKnown[] = {"name",     "tag",        "layer",    "active",
                                   "position", "along",      "lane",     "rotation",
                                   "scale",    "components", "children", "comment"};
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::none_of(std::begin(kKnown), std::end(kKnown),
                         [&](const char* k) { return it.key() == k; }))
            Attempt(st, [&] { ctx.Fail(fmt::format("unknown key \"{}\"", it.key())); });

    ReadHeader(node, go, ctx, st);
    Attempt(st, [&] { ReadTrackPlacement(node, go, st, ctx, path); });
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array())
            Attempt(st, [&] { ctx.Fail("\"components\" must be an array"); });
        else
            for (size_t k = 0; k < it->size(); ++k)
                Attempt(st, [&] {
                    const Json& entry = (*it)[k];
                    ctx.field = fmt::format("components[{}]", k);
                    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                        ctx.Fail("a component needs a \"type\"");
                    const std::string type = entry["type"].get<std::string>();
                    ctx.field = type;
                    const TypeInfo* info = TypeRegistry::Find(type);
                    if (!info || info->kind != TypeInfo::Kind::Component)
                        ctx.Fail(fmt::format("unknown component \"{}\"", type));
                    WarnRenamed(ctx, type, *info);
                    Component& c = go.AddComponent(info->createComponent(), info->stepCalls);
                    ReadComponentFields(entry, c, *info, type, ctx, st);
                    if (info->afterLoad)
                        st.afterLoad.push_back(
                            [ref = Ref<Component>(&c), step = info->afterLoad, file = st.file] {
                                Component* live = ref.Get();
                                if (!live) return;
                                try {
                                    step(*live);
                                } catch (const ContentError& e) {
                                    // A step knows its object and field, not the file it came from.
                                    if (!e.file.empty()) throw;
                                    throw ContentError(file, e.objectPath, e.field, e.problem);
                                }
                            });
                });
        ctx.field.clear();
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array())
            Attempt(st, [&] { ctx.Fail("\"children\" must be an array"); });
        else
            for (size_t i = 0; i < it->size(); ++i)
                Attempt(st, [&] {
                    BuildNode((*it)[i], &go.transform(), st, path, fmt::format("children[{}]", i));
                });
    }
    return go;
}

std::vector<fs::path> JsonFiles(const fs::path& dir, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    if (recursive) {
        for (auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    } else {
        for (auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Display(const fs::path& p) {
    std::error_code ec;
    auto rel = fs::relative(p, g_contentDir, ec);
    return ec || rel.empty() || rel.native().starts_with("..") ? p.string() : rel.string();
}

}  // namespace

void ContentLoader::AddProvider(std::function<void(const fs::path&)> provider) {
    Providers().push_back(std::move(provider));
}

const fs::path& ContentLoader::ContentDir() {
    return g_contentDir;
}

Json ContentLoader::ParseFile(const fs::path& path, const std::string& displayName) {
    std::string text, reason;
    switch (ReadRegularFile(path, text, reason)) {
        case FileRead::Ok:
            break;
        case FileRead::Missing:
            throw ContentError(displayName, "", "", "there is no such file");
        case FileRead::Failed:
            throw ContentError(displayName, "", "", fmt::format("cannot be read: {}", reason));
    }
    try {
        return ParseJsonText<Json>(text, true);
    } catch (const JsonTextError& e) {
        throw ContentError(displayName, "", "", fmt::format("malformed JSON at {}", e.what()));
    }
}

std::shared_ptr<Prefab> ContentLoader::LoadPrefabFile(const fs::path& path,
                                                      const std::string& displayName) {
    auto prefab = std::make_shared<Prefab>();
    prefab->name = path.stem().string();
    prefab->file = displayName;
    prefab->root = ParseFile(path, displayName);
    if (!prefab->root.is_object())
        throw ContentError(displayName, "", "", "a prefab must be one object node");
    // An unnamed root takes the file's name, so a copy of a file under a new name is a new
    // asset whose objects are named (and found) after it.
    if (!prefab->root.contains("name") && !prefab->root.contains("prefab"))
        prefab->root["name"] = prefab->name;
    return prefab;
}

namespace {

// A whole build of one file: `build` makes the objects, then the fixups, placements and
// after-load steps run. On any fault what was made is discarded (`discard` also resumes the
// lifecycle) and every fault is thrown together; nothing of a failed build is left behind,
// whatever was built around its faults. A clean build resumes the lifecycle itself.
template <class Discard, class Build, class After = void (*)()>
void BuildWhole(
    BuildState& st, Faults& faults, Discard&& discard, Build&& build, After&& after = [] {}) {
    try {
        build();
        Finish(st);
        after();
    } catch (...) {
        discard();
        throw;
    }
    if (!faults.lines.empty()) {
        discard();
        faults.ThrowIfAny();
    }
    Scene::Current().ResumeLifecycle();
}

}  // namespace

void ContentLoader::BuildScene(const Json& scene, const std::string& file) {
    Scene& s = Scene::Current();
    s.SuspendLifecycle();
    BuildState st;
    st.file = file;
    Faults faults;
    st.faults = &faults;
    std::vector<Ref<GameObject>> built;
    auto discard = [&] {
        for (auto& r : built)
            if (r) s.DestroyImmediate(r.Get());
        s.ResumeLifecycle();
    };
    BuildWhole(
        st, faults, discard,
        [&] {
            if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
                throw ContentError(file, "", "", "a scene needs an \"objects\" array");
            const Json& objects = scene["objects"];
            for (size_t i = 0; i < objects.size(); ++i)
                Attempt(st, [&] {
                    st.root = nullptr;
                    built.emplace_back(
                        &BuildNode(objects[i], nullptr, st, "", fmt::format("objects[{}]", i)));
                });
            st.root = nullptr;
        },
        [&] {
            // A fault found only when a player taps is found here, with the file, before
            // anything in the scene wakes.
            std::vector<std::string> lines;
            for (auto& r : built)
                if (r) ContentLint::CheckBuiltScene(*r, file, lines);
            if (!lines.empty())
                faults.Note(
                    ContentError::Collected(ContentError(file, "", "", lines.front()), lines));
        });
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    Scene& s = Scene::Current();
    s.SuspendLifecycle();
    BuildState st;
    st.file = prefab.file;
    st.depth = 1;
    st.prefabChain = {prefab.name};
    Faults faults;
    st.faults = &faults;
    GameObject* root = nullptr;
    auto discard = [&] {
        if (GameObject* made = root ? root : st.root) s.DestroyImmediate(made);
        s.ResumeLifecycle();
    };
    BuildWhole(st, faults, discard, [&] {
        Attempt(st, [&] { root = &BuildNode(prefab.root, parent, st, "", prefab.name); });
    });
    return *root;
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    Scene& s = Scene::Current();
    s.SuspendLifecycle();
    GameObject* go = nullptr;
    try {
        go = &Instantiate(prefab, parent);
        go->transform().SetPosition(position);
        go->transform().SetRotation(rotation);
    } catch (...) {
        s.ResumeLifecycle();
        throw;
    }
    s.ResumeLifecycle();
    return *go;
}

void ContentLoader::LoadAll(const fs::path& contentDir) {
    g_contentDir = contentDir;
    Warned().clear();
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec))
        throw ContentError(contentDir.string(), "", "", "the content folder does not exist");
    AssetDatabase& db = AssetDatabase::Instance();
    for (auto& p : Providers()) p(contentDir);

    // Each file on its own: a broken one is noted and the rest still load, so that one run names
    // every fault; the faults are thrown together at the end.
    Faults faults;
    BuildState any;
    any.faults = &faults;

    for (const char* folder : {"prefabs", "levels"})
        for (const fs::path& f : JsonFiles(contentDir / folder, true))
            Attempt(any, [&] {
                auto prefab = LoadPrefabFile(f, Display(f));
                if (db.Find<Prefab>(prefab->name))
                    throw ContentError(
                        prefab->file, "", "",
                        fmt::format("a prefab named \"{}\" already exists", prefab->name));
                db.Add(prefab);
            });

    for (const char* folder : {"config", "materials"})
        for (const fs::path& f : JsonFiles(contentDir / folder, true))
            Attempt(any, [&] {
                const std::string display = Display(f);
                const Json j = ParseFile(f, display);
                BuildState st;
                st.file = display;
                st.faults = &faults;
                ReadContext ctx = MakeContext(st, "", "");
                if (!j.is_object() || !j.contains("type") || !j["type"].is_string() ||
                    !j.contains("name") || !j["name"].is_string())
                    ctx.Fail("a data asset needs \"type\" and \"name\"");
                const std::string type = j["type"].get<std::string>();
                const TypeInfo* info = TypeRegistry::Find(type);
                if (!info || info->kind != TypeInfo::Kind::DataAsset)
                    ctx.Fail(fmt::format("unknown asset type \"{}\"", type));
                std::shared_ptr<DataAsset> asset = info->createAsset();
                asset->name = j["name"].get<std::string>();
                ctx.objectPath = asset->name;
                WarnRenamed(ctx, type, *info);
                if (auto it = j.find("fields"); it != j.end()) {
                    if (!it->is_object()) ctx.Fail("\"fields\" must be an object");
                    void* target = info->fromBase(static_cast<void*>(asset.get()));
                    for (auto fld = it->begin(); fld != it->end(); ++fld)
                        Attempt(st, [&] {
                            ctx.field = type + "." + fld.key();
                            const FieldInfo* fi = info->FindField(fld.key());
                            if (!fi || fi->dumpOnly)
                                ctx.Fail(fmt::format("unknown field \"{}\"", fld.key()));
                            fi->read(target, fld.value(), ctx);
                        });
                }
                RunFixups(st);
                db.Add(asset);
            });

    const fs::path listFile = contentDir / "scenes" / "build-list.json";
    if (fs::exists(listFile, ec))
        Attempt(any, [&] {
            const std::string display = Display(listFile);
            const Json list = ParseFile(listFile, display);
            if (!list.is_array())
                throw ContentError(display, "", "", "expected an array of scene names");
            struct SceneFile {
                std::string file;
                Json json;
                std::vector<ContentError> unreadable;
            };
            std::vector<std::string> names;
            auto scenes = std::make_shared<std::vector<SceneFile>>();
            for (const Json& n : list) {
                if (!n.is_string()) throw ContentError(display, "", "", "expected scene names");
                const std::string name = n.get<std::string>();
                const fs::path f = contentDir / "scenes" / (name + ".json");
                SceneFile scene{Display(f), nullptr, {}};
                try {
                    scene.json = ParseFile(f, scene.file);
                } catch (const ContentError& e) {
                    faults.Note(e);
                    scene.unreadable.push_back(e);
                }
                scenes->push_back(std::move(scene));
                names.push_back(name);
            }
            SceneManager::Instance().SetBuildList(names);
            SceneManager::Instance().SetLoader([scenes](int index, int) {
                const SceneFile& scene = (*scenes)[static_cast<size_t>(index)];
                if (!scene.unreadable.empty()) throw scene.unreadable.front();
                BuildScene(scene.json, scene.file);
            });
        });
    faults.ThrowIfAny();
}

}  // namespace engine
