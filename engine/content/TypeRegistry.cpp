/*
 * Holds the process-wide tables that map names and C++ types to their field descriptions, and runs
 * those descriptions over live objects. The registration macros fill the tables during static
 * initialisation, and the tables are function-local statics, so the order in which source files
 * initialise does not matter. DumpFields and FieldFaults then work from a TypeInfo alone, without
 * knowing the class.
 */
#include "engine/content/TypeRegistry.h"

#include <map>
#include <stdexcept>

namespace engine {

namespace {
// types owns the entries; the two maps hold raw pointers, which stay valid as the vector grows
// because each TypeInfo has its own heap allocation.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
    std::map<std::string, std::string, std::less<>> renamed;  // old name -> new name
};
Registry& Types() {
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

// Both name checks come before any change, so a throw leaves the tables as they were. The entry is
// listed before its fields are described; the caller fills in the returned reference.
TypeInfo& TypeRegistry::Add(const char* name, const std::type_info& type, TypeInfo::Kind kind) {
    Registry& r = Types();
    if (r.byName.count(name))
        throw std::logic_error(fmt::format("content: type \"{}\" is registered twice", name));
    if (r.renamed.count(name))
        throw std::logic_error(
            fmt::format("content: type \"{}\" is registered, but it is also the old name of \"{}\"",
                        name, r.renamed.find(name)->second));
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
    // A type renamed twice keeps both old names working; the bound stops a loop of renames.
    for (size_t hops = 0; hops <= r.renamed.size(); ++hops) {
        // With A renamed to B and B to C, two hops lead from A to C and the third lookup ends the
        // walk. If A and B name each other, the loop stops after three lookups and the result is
        // null, since an old name cannot also be registered.
        auto old = r.renamed.find(name);
        if (old == r.renamed.end()) break;
        name = old->second;
    }
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

bool TypeRegistry::RegisterRenamedType(const char* oldName, const char* newName) {
    Registry& r = Types();
    if (r.byName.count(oldName))
        throw std::logic_error(fmt::format(
            "content: \"{}\" cannot be an old name of \"{}\": a type is registered under it",
            oldName, newName));
    // Declaring the same pair again is harmless; only a different new name for the same old one
    // throws.
    if (auto it = r.renamed.find(oldName); it != r.renamed.end() && it->second != newName)
        throw std::logic_error(
            fmt::format("content: \"{}\" is already the old name of \"{}\"", oldName, it->second));
    r.renamed[oldName] = newName;
    return true;
}

// Matches the exact type: an unregistered subclass gives null even when its base is registered.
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
    // For a component, base must have been a Component* before it became void*, since fromBase
    // casts it back to that and then down to the class. The const_cast only satisfies fromBase's
    // signature; the writers take a const pointer.
    const void* target = info.fromBase ? info.fromBase(const_cast<void*>(base)) : base;
    for (const auto& f : info.fields) out[f.name] = f.write(target, ctx);
    return out;
}

void FieldFaults(const TypeInfo& info, const void* base, std::vector<FieldFault>& out) {
    const void* target = info.fromBase ? info.fromBase(const_cast<void*>(base)) : base;
    // Two passes put list faults last: with a required list "tabs" declared before a required
    // reference "target", both empty, the output is "target", then "tabs".
    for (bool lists : {false, true})
        for (const auto& r : info.requirements)
            if (r.list == lists) r.check(target, out);
}

void StaticFields::Add(const char* name, std::function<Json(DumpContext&)> write) {
    Statics().push_back({name, std::move(write)});
}

Json StaticFields::Dump(DumpContext& ctx) {
    // Sorted by name so the dump does not depend on static initialisation order.
    std::map<std::string, Json> sorted;
    // Values are read now, not at registration. If two fields share a name, the one registered
    // later wins.
    for (auto& s : Statics()) sorted[s.name] = s.write(ctx);
    Json out = Json::object();
    for (auto& [k, v] : sorted) out[k] = v;
    return out;
}

}  // namespace engine
