/*
 * Keeps the process-wide tables of described types and of static fields, and writes both out as
 * Json. Types are added once and then looked up by name or by C++ type; DumpFields uses a found
 * TypeInfo to write an object's fields.
 */
#include "platform/content/TypeRegistry.h"

#include <map>
#include <stdexcept>

namespace platform {

namespace {
// The vector owns the entries and both maps point at them. Each entry is a separate allocation, so
// the pointers survive the vector's growth. The transparent comparator lets a string_view be
// looked up without building a string.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};
Registry& Types() {
    // Built on first use, so registration from static initialisers works in whatever order they
    // run.
    static Registry r;
    return r;
}
struct StaticField {
    std::string name;
    std::function<Json(DumpContext&)> write;
};
std::vector<StaticField>& Statics() {
    static std::vector<StaticField> s;
    return s;
}
}  // namespace

TypeInfo& TypeRegistry::Add(const char* name, const std::type_info& type, TypeInfo::Kind kind) {
    Registry& r = Types();
    // Tested before anything is stored, so a refused duplicate leaves the tables as they were.
    if (r.byName.count(name))
        throw std::logic_error(fmt::format("content: type \"{}\" is registered twice", name));
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->kind = kind;
    TypeInfo* raw = info.get();
    r.types.push_back(std::move(info));
    r.byName[name] = raw;
    r.byType[type] = raw;
    SetRegisteredTypeName(type, name);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Types();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    auto& r = Types();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : Types().types) out.push_back(t.get());
    return out;
}

Json DumpFields(const TypeInfo& info, const void* base, DumpContext& ctx) {
    Json out = Json::object();
    // Where fromBase is set, it converts the pointer to the one the field writers expect; passing
    // base directly would then be wrong.
    const void* target = info.fromBase ? info.fromBase(const_cast<void*>(base)) : base;
    for (const auto& f : info.fields) out[f.name] = f.write(target, ctx);
    return out;
}

void StaticFields::Add(const char* name, std::function<Json(DumpContext&)> write) {
    Statics().push_back({name, std::move(write)});
}

Json StaticFields::Dump(DumpContext& ctx) {
    // Sorted by name so the dump does not depend on static initialisation order.
    std::map<std::string, Json> sorted;
    // If two entries share a name, the one added later wins.
    for (auto& s : Statics()) sorted[s.name] = s.write(ctx);
    Json out = Json::object();
    for (auto& [k, v] : sorted) out[k] = v;
    return out;
}

}  // namespace platform
