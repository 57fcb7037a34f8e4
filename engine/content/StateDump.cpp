/*
 * Builds one JSON snapshot from the clock, the game state name, the registered static fields and
 * the objects of the current scene. Capture walks the scene once and passes the same DumpContext
 * to every codec it calls. For each component it looks up the type's declared fields in
 * TypeRegistry.
 */
#include "engine/content/StateDump.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Kept as a function-local static, so it is built on first use and a provider can be set even
// during static initialisation.
std::function<std::string()>& Provider() {
    static std::function<std::string()> p;
    return p;
}
}  // namespace

void StateDump::SetGameStateProvider(std::function<std::string()> provider) {
    Provider() = std::move(provider);
}

std::string StateDump::GameState() {
    return Provider() ? Provider()() : std::string();
}

Json StateDump::Capture() {
    DumpContext ctx;
    Json out = Json::object();
    out["time"] = JsonFloat(Time::time);
    out["frame"] = Time::frameCount;
    const std::string state = GameState();
    // Null stands both for no provider and for a provider that returned an empty name.
    out["state"] = state.empty() ? Json(nullptr) : Json(state);
    out["statics"] = StaticFields::Dump(ctx);
    Json objects = Json::array();
    for (const auto& o : Scene::Current().Objects()) {
        if (o->IsDestroyRequested()) continue;
        Json j = Json::object();
        j["path"] = o->Path();
        j["name"] = o->name;
        j["tag"] = o->tag;
        j["active"] = o->activeSelf();
        j["activeInHierarchy"] = o->activeInHierarchy();
        j["position"] = FieldCodec<glm::vec3>::Write(o->transform().position(), ctx);
        Json comps = Json::array();
        for (const auto& c : o->components()) {
            // The transform is left out of the component list; the object's world position is
            // written above instead.
            if (c.get() == &o->transform() || c->IsDestroyRequested()) continue;
            Json cj = Json::object();
            cj["type"] = std::string(c->TypeName());
            cj["enabled"] = c->enabled();
            const Component& component = *c;
            // typeid of a reference to a polymorphic object gives its runtime type, so the
            // subclass's fields are found. An unregistered type still appears, with type and
            // enabled alone.
            if (const TypeInfo* info = TypeRegistry::Find(typeid(component))) {
                Json fields = DumpFields(*info, static_cast<const void*>(c.get()), ctx);
                // Fields land beside "type" and "enabled" and cannot overwrite them, because
                // RegisterComponent refuses fields with those names.
                for (auto it = fields.begin(); it != fields.end(); ++it) cj[it.key()] = it.value();
            }
            comps.push_back(std::move(cj));
        }
        j["components"] = std::move(comps);
        objects.push_back(std::move(j));
    }
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace engine
