// TypeRegistry: every component, data asset and plain record declares its fields once.
//
// That one declaration serves loading content, the content linter, the state dump and the
// inspector. A component declares itself like this:
//
//     class Spinner : public engine::Component {
//     public:
//         float speed = 90.0f;
//         engine::Ref<engine::GameObject> target;
//         static void Describe(engine::TypeBuilder<Spinner>& t) {
//             t.Field("speed", &Spinner::speed).Field("target", &Spinner::target);
//             t.Method("Spin", &Spinner::Spin);  // callable by name (Invoke)
//         }
//     };
//     MAKIRUN_COMPONENT(Spinner, "Spinner")   // in Spinner.cpp, at global scope
//
// A base class meant to be extended writes `template <class T> static void Describe(
// engine::TypeBuilder<T>& t)`, and the subclass calls it first. Plain records (a struct with a
// static Describe) dump as nested objects and load from them.
//
// A reference that content must give is marked where it is declared, and a check of a set
// reference that can still be wrong is declared beside the fields, in the order the faults are
// to be reported:
//
//     t.Field("target", &Spinner::target).Required()
//         .Check([](const Spinner& s, std::vector<engine::FieldFault>& out) { ... });
//
// Required() takes a reference (Ref), an asset (shared_ptr) or a list of either: a reference or
// asset must be set; a list of references must hold one at least, each entry set (an empty list
// is named by its name, an empty entry by its index); a list of assets must hold one at least.
// FieldFaults lists what an object leaves wrong, its references and checks in declaration order
// and then its lists (a list's faults read best after those of the references around it); the
// screens' linter and start-up report them.
//
// Renaming a type would break every content file that names it, so the old name can stay behind
// as an alias while the files catch up:
//
//     MAKIRUN_RENAMED_TYPE("OldName", "NewName")   // beside the type's own registration
//
// Find() answers the new type for either name; the loader takes the old name with one warning
// (file, object path, old and new name) and `makirun-lint` prints the same warning.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeName.h"
#include "engine/time/Scheduler.h"

namespace engine {

class DataAsset;

struct FieldInfo {
    std::string name;
    std::string typeName;
    bool dumpOnly = false;
    std::function<void(void* target, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* target, DumpContext& ctx)> write;
};

// A required field left empty or set wrong: the field as content spells it ("tabs", "tabs[2]")
// and what is wrong, empty for a field left empty.
struct FieldFault {
    std::string field;
    std::string problem = {};
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    enum class Kind { Component, DataAsset, Record } kind = Kind::Record;
    std::function<std::unique_ptr<Component>()> createComponent;
    const StepCalls* stepCalls = nullptr;  // of the class createComponent makes
    std::function<std::shared_ptr<DataAsset>()> createAsset;
    // From a component or asset pointer to the address the field accessors expect.
    std::function<void*(void*)> fromBase;
    std::vector<FieldInfo> fields;
    // What must be set (Required) and checked (Check), in declaration order: each adds the faults
    // of the object it is given; a required list's are reported after the rest.
    struct Requirement {
        bool list = false;
        std::function<void(const void* target, std::vector<FieldFault>& out)> check;
    };
    std::vector<Requirement> requirements;
    // Called by the loader once the whole file holding the component is built, its placements'
    // overrides applied and its references resolved, before any Awake.
    std::function<void(Component&)> afterLoad;

    const FieldInfo* FindField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

// How Required() tests a field of type M; a type with no specialisation cannot be required.
template <class M>
struct RequiredField {
    static constexpr bool kApplies = false;
};
template <class X>
struct RequiredField<Ref<X>> {
    static constexpr bool kApplies = true;
    static constexpr bool kList = false;
    static void Check(const Ref<X>& r, const std::string& name, std::vector<FieldFault>& out) {
        if (!r) out.push_back({name});
    }
};
template <class X>
struct RequiredField<std::shared_ptr<X>> {
    static constexpr bool kApplies = true;
    static constexpr bool kList = false;
    static void Check(const std::shared_ptr<X>& p, const std::string& name,
                      std::vector<FieldFault>& out) {
        if (!p) out.push_back({name});
    }
};
template <class X>
struct RequiredField<std::vector<Ref<X>>> {
    static constexpr bool kApplies = true;
    static constexpr bool kList = true;
    static void Check(const std::vector<Ref<X>>& list, const std::string& name,
                      std::vector<FieldFault>& out) {
        if (list.empty()) out.push_back({name});
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i]) out.push_back({fmt::format("{}[{}]", name, i)});
    }
};
template <class X>
struct RequiredField<std::vector<std::shared_ptr<X>>> {
    static constexpr bool kApplies = true;
    static constexpr bool kList = true;
    static void Check(const std::vector<std::shared_ptr<X>>& list, const std::string& name,
                      std::vector<FieldFault>& out) {
        if (list.empty()) out.push_back({name});
    }
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B, class M>
    requires std::is_base_of_v<B, T> TypeBuilder& Field(const char* name, M B::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<M>::TypeName();
        f.read = [member](void* target, const Json& v, ReadContext& ctx) {
            FieldCodec<M>::Read(v, static_cast<T*>(target)->*member, ctx);
        };
        f.write = [member](const void* target, DumpContext& ctx) {
            return FieldCodec<M>::Write(static_cast<const T*>(target)->*member, ctx);
        };
        lastRequirement_ = {};
        if constexpr (RequiredField<M>::kApplies)
            lastRequirement_ = {
                RequiredField<M>::kList, [member, field = std::string(name)](
                                             const void* target, std::vector<FieldFault>& out) {
                    RequiredField<M>::Check(static_cast<const T*>(target)->*member, field, out);
                }};
        lastField_ = name;
        Replace(std::move(f));
        return *this;
    }

    // The field declared just before must be set by content (see the note at the top).
    TypeBuilder& Required() {
        if (!lastRequirement_.check)
            throw std::logic_error(
                info_.name + "." + lastField_ +
                ": only a reference, an asset or a list of them can be required");
        info_.requirements.push_back(std::move(lastRequirement_));
        lastRequirement_ = {};
        return *this;
    }

    // A fault a set field can still have (a button that must sit in a container): `check` adds
    // its faults of the object, with their problems, in this place among the required fields.
    template <class F>
    requires std::is_invocable_v < F, const T&, std::vector<FieldFault>
    & > TypeBuilder& Check(F check) {
        info_.requirements.push_back(
            {false, [check](const void* target, std::vector<FieldFault>& out) {
                 check(*static_cast<const T*>(target), out);
             }});
        return *this;
    }

    // A value computed for the dump and inspector only (a property, a live count).
    template <class Get>
    TypeBuilder& DumpOnly(const char* name, Get getter) {
        using V = std::decay_t<decltype(getter(std::declval<const T&>()))>;
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<V>::TypeName();
        f.dumpOnly = true;
        f.write = [getter](const void* target, DumpContext& ctx) {
            return FieldCodec<V>::Write(getter(*static_cast<const T*>(target)), ctx);
        };
        lastRequirement_ = {};
        lastField_ = name;
        Replace(std::move(f));
        return *this;
    }

    // A step run when content has built the component (see TypeInfo::afterLoad): a component
    // that grows objects of its own from its fields does it here, so that the linter, the
    // level checks and the dump see them just as if they had been authored.
    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& AfterLoad(void (B::*method)()) {
        if constexpr (std::is_base_of_v<Component, T>)
            info_.afterLoad = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

    // A method callable by name through Invoke.
    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Method(const char* name, void (B::*method)()) {
        if constexpr (std::is_base_of_v<Component, T>)
            Scheduler::RegisterInvokable<T>(name, method);
        return *this;
    }

private:
    void Replace(FieldInfo f) {
        for (auto& existing : info_.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        info_.fields.push_back(std::move(f));
    }
    TypeInfo& info_;
    TypeInfo::Requirement lastRequirement_;
    std::string lastField_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};

class TypeRegistry {
public:
    // By registered name or by an old name of a renamed type.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const std::type_info& type);
    static std::vector<const TypeInfo*> All();

    template <class T>
    static bool RegisterComponent(const char* name) {
        TypeInfo& info = Add(name, typeid(T), TypeInfo::Kind::Component);
        info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.stepCalls = Component::StepCallsOf<T>();
        info.fromBase = [](void* p) -> void* {
            return static_cast<T*>(static_cast<Component*>(p));
        };
        Describe<T>(info);
        // A component node uses these two keys itself.
        if (info.FindField("type") || info.FindField("enabled"))
            throw std::logic_error(std::string(name) +
                                   ": a component field may not be named \"type\" or \"enabled\"");
        return true;
    }

    template <class T>
    static bool RegisterDataAsset(const char* name);

    // Content may still name the type oldName; it means newName. Either may register first.
    static bool RegisterRenamedType(const char* oldName, const char* newName);

    // Plain records are described on first use, no registration needed.
    template <class T>
    static const TypeInfo& Record() {
        static const TypeInfo info = [] {
            TypeInfo i;
            i.name = SimpleTypeName(typeid(T));
            i.type = typeid(T);
            i.fromBase = [](void* p) { return p; };
            Describe<T>(i);
            return i;
        }();
        return info;
    }

private:
    static TypeInfo& Add(const char* name, const std::type_info& type, TypeInfo::Kind kind);
    template <class T>
    static void Describe(TypeInfo& info) {
        if constexpr (Describable<T>) {
            TypeBuilder<T> b(info);
            T::Describe(b);
        }
    }
};

// Fields of an object of a registered type (component or asset), for dumps and the inspector.
Json DumpFields(const TypeInfo& info, const void* base, DumpContext& ctx);

// What an object of a registered type (component or asset) leaves empty or sets wrong of what
// its type requires, in declaration order.
void FieldFaults(const TypeInfo& info, const void* base, std::vector<FieldFault>& out);

// Static fields of the game's classes ("PlayerController.PlayerStartSize"), for the dump.
class StaticFields {
public:
    template <class V>
    static bool Register(const char* name, V* field) {
        Add(name, [field](DumpContext& ctx) { return FieldCodec<V>::Write(*field, ctx); });
        return true;
    }
    static Json Dump(DumpContext& ctx);

private:
    static void Add(const char* name, std::function<Json(DumpContext&)> write);
};

}  // namespace engine

#include "engine/app/Preprocessor.h"
#define MAKIRUN_COMPONENT(Type, Name)                                                     \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_registered_, __COUNTER__) = \
        ::engine::TypeRegistry::RegisterComponent<Type>(Name);
#define MAKIRUN_RENAMED_TYPE(OldName, NewName)                                         \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_renamed_, __COUNTER__) = \
        ::engine::TypeRegistry::RegisterRenamedType(OldName, NewName);
#define MAKIRUN_STATIC_FIELD(Name, Field)                                             \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_static_, __COUNTER__) = \
        ::engine::StaticFields::Register(Name, &(Field));

namespace engine {

template <class R>
Json WriteRecord(const R& r, DumpContext& ctx) {
    return DumpFields(TypeRegistry::Record<R>(), &r, ctx);
}

template <class R>
void ReadRecord(const Json& v, R& r, ReadContext& ctx) {
    const TypeInfo& info = TypeRegistry::Record<R>();
    if (!v.is_object())
        ctx.Fail(fmt::format("expected a {} object, found {}", info.name, v.type_name()));
    const std::string base = ctx.field;
    for (auto it = v.begin(); it != v.end(); ++it) {
        ctx.field = base + "." + it.key();
        const FieldInfo* f = info.FindField(it.key());
        if (!f || f->dumpOnly)
            ctx.Fail(fmt::format("unknown field \"{}\" of {}", it.key(), info.name));
        f->read(&r, it.value(), ctx);
    }
    ctx.field = base;
}

}  // namespace engine
