// FieldCodec<T>: how one field type is read from content JSON and written to dumps.
//
// Reads are strict, so a typo in a content file is a clear fault and not a silent zero.
// References to objects are object paths, resolved after the whole tree exists; references to
// assets are names, looked up in the asset database of the right type.
#pragma once

#include <fmt/format.h>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdlib>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/EnumNames.h"
#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeName.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Carries the place being read, for messages, and the means to resolve references. Codecs share
// one context by reference, and the container codecs change `field` while they walk their
// elements.
class ReadContext {
public:
    std::string file;
    std::string objectPath;
    std::string field;  // "Component.field"
    // Resolves an object path from content (relative to what is being built, or absolute).
    std::function<GameObject*(const std::string&)> resolveObject;
    // Reference fields are resolved after the tree exists.
    std::vector<std::function<void()>>* fixups = nullptr;

    // Doesn't return, so a codec can test its input, call this, and treat the lines after it as
    // working on valid input.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ContentError(file, objectPath, field, what);
    }
    // With a fixup list the work waits until the list's owner runs it, and a fault is then thrown
    // from there and not from Read. Without one it runs at once, so the objects it looks for must
    // already exist.
    void Defer(std::function<void()> fn) {
        if (fixups)
            fixups->push_back(std::move(fn));
        else
            fn();
    }
};

// Passed to every writer; reserved for what a dump may need to carry across fields.
class DumpContext {};

// Has no body, so a field of a type that no specialisation covers fails to compile. Enable is the
// slot for enable_if conditions; those must not overlap, or the choice becomes ambiguous.
template <class T, class Enable = void>
struct FieldCodec;

// A float as the shortest decimal that reads back as the same float ("0.1", not
// "0.10000000149011612"), so dumps stay readable and still exact.
inline Json JsonFloat(float v) {
    // JSON has no way to write infinity or NaN, so they become null.
    if (!std::isfinite(v)) return nullptr;
    // Json holds doubles, and widening 0.1f directly would show its float error. Going through the
    // shortest text, 0.1f becomes "0.1" and then the double 0.1, which prints as 0.1.
    return std::strtod(fmt::format("{}", v).c_str(), nullptr);
}

// The library calls integers and fractions alike "number", so 1.5 in an integer field is reported
// as "expected an integer, found number".
inline const char* JsonKind(const Json& v) {
    return v.type_name();
}

template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static void Read(const Json& v, bool& out, ReadContext& ctx) {
        // Neither 0, 1 nor "true" is taken for a truth value.
        if (!v.is_boolean()) ctx.Fail(fmt::format("expected true or false, found {}", JsonKind(v)));
        out = v.get<bool>();
    }
    static Json Write(bool v, DumpContext&) { return v; }
};

// bool counts as integral in C++, so it is left out here to keep its own codec the only match.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string TypeName() {
        return std::is_signed_v<T> ? fmt::format("int{}", sizeof(T) * 8)
                                   : fmt::format("uint{}", sizeof(T) * 8);
    }
    static void Read(const Json& v, T& out, ReadContext& ctx) {
        // A number written with a fraction is refused even when it is whole: 3.0 is not an integer
        // here.
        if (!v.is_number_integer())
            ctx.Fail(fmt::format("expected an integer, found {}", JsonKind(v)));
        // The unsigned form is read as unsigned first, since a value above the signed 64-bit
        // maximum would otherwise turn negative before the range test.
        const auto x = v.is_number_unsigned()
                           ? static_cast<long double>(v.get<unsigned long long>())
                           : static_cast<long double>(v.get<long long>());
        // Tested before narrowing, so nothing wraps silently: 300 for a uint8 is above 255 and
        // fails, as does -1, which is below 0.
        if (x < static_cast<long double>(std::numeric_limits<T>::min()) ||
            x > static_cast<long double>(std::numeric_limits<T>::max()))
            ctx.Fail(fmt::format("{} is out of range for {}", v.dump(), TypeName()));
        // A uint64 above the signed maximum passes through long long as a negative number, and the
        // cast back to T restores it, as both steps work modulo 2^64.
        out = static_cast<T>(v.get<long long>());
    }
    static Json Write(T v, DumpContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string TypeName() { return sizeof(T) == 4 ? "float" : "double"; }
    static void Read(const Json& v, T& out, ReadContext& ctx) {
        // Integers are accepted too, so 3 reads as 3.0.
        if (!v.is_number()) ctx.Fail(fmt::format("expected a number, found {}", JsonKind(v)));
        out = v.get<T>();
    }
    static Json Write(T v, DumpContext&) {
        if constexpr (sizeof(T) == 4)
            return JsonFloat(v);
        else
            return std::isfinite(v) ? Json(v) : Json(nullptr);
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static void Read(const Json& v, std::string& out, ReadContext& ctx) {
        if (!v.is_string()) ctx.Fail(fmt::format("expected a string, found {}", JsonKind(v)));
        out = v.get<std::string>();
    }
    static Json Write(const std::string& v, DumpContext&) { return v; }
};

// Shared by vectors and rotations; V only has to offer out[i]. The length must match exactly, and
// numbers are stored one by one as they are checked.
template <int N, class V>
void ReadFloats(const Json& v, V& out, ReadContext& ctx, const char* what) {
    if (!v.is_array() || v.size() != N)
        ctx.Fail(fmt::format("expected {} as an array of {} numbers", what, N));
    for (int i = 0; i < N; ++i) {
        if (!v[static_cast<size_t>(i)].is_number())
            ctx.Fail(fmt::format("expected {} as an array of {} numbers", what, N));
        out[i] = v[static_cast<size_t>(i)].template get<float>();
    }
}

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string TypeName() { return fmt::format("vector{}", N); }
    static void Read(const Json& v, V& out, ReadContext& ctx) {
        ReadFloats<N>(v, out, ctx, "a vector");
    }
    static Json Write(const V& v, DumpContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(JsonFloat(v[i]));
        return a;
    }
};

template <>
struct FieldCodec<glm::quat> {
    static std::string TypeName() { return "rotation"; }
    // Three numbers are Euler degrees; four are x, y, z, w.
    static void Read(const Json& v, glm::quat& out, ReadContext& ctx) {
        // The array's length alone chooses the form, so [0, 90, 0] is degrees and [0, 0, 0, 1] is
        // a quaternion.
        if (v.is_array() && v.size() == 3) {
            glm::vec3 e;
            ReadFloats<3>(v, e, ctx, "a rotation");
            out = Transform::FromEuler(e);
        } else if (v.is_array() && v.size() == 4) {
            glm::vec4 q;
            ReadFloats<4>(v, q, ctx, "a rotation");
            // The glm constructor takes w first, while content puts it last. Normalising lets
            // authors give rounded or scaled values: [0, 0, 0, 2] becomes [0, 0, 0, 1].
            out = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
        } else {
            ctx.Fail("expected a rotation as [x, y, z] degrees or [x, y, z, w]");
        }
    }
    // Dumps use the three-number form, even for a rotation that was authored with four.
    static Json Write(const glm::quat& q, DumpContext&) {
        const glm::vec3 e = Transform::ToEuler(q);
        return Json::array({JsonFloat(e.x), JsonFloat(e.y), JsonFloat(e.z)});
    }
};

template <>
struct FieldCodec<Color> {
    static std::string TypeName() { return "color"; }
    static void Read(const Json& v, Color& out, ReadContext& ctx) {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // The length counts the '#': 7 is six digits without alpha, 9 is eight digits with it.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                try {
                    // At most eight hex digits arrive here, so the value fits in 32 bits.
                    // "#ff8000" gives 0xff8000, whose bytes 255, 128 and 0 become 1.0, about 0.502
                    // and 0.0, with alpha 1.
                    const unsigned long x = std::stoul(s.substr(1), nullptr, 16);
                    if (s.size() == 7)
                        out = Color(((x >> 16) & 255) / 255.0f, ((x >> 8) & 255) / 255.0f,
                                    (x & 255) / 255.0f, 1.0f);
                    else
                        out = Color(((x >> 24) & 255) / 255.0f, ((x >> 16) & 255) / 255.0f,
                                    ((x >> 8) & 255) / 255.0f, (x & 255) / 255.0f);
                    return;
                } catch (const std::exception&) {
                }
            }
            // Also reached when stoul throws: the empty catch drops its exception so that the
            // author gets this message, with the text as written.
            ctx.Fail(fmt::format(
                "expected a colour as \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], found \"{}\"",
                s));
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            // Starts at all ones, so a three-number colour keeps alpha 1. The numbers are not
            // clamped, so channels above 1 are kept.
            glm::vec4 c(1.0f);
            for (size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_number())
                    ctx.Fail("expected a colour as [r, g, b] or [r, g, b, a] numbers");
                c[static_cast<int>(i)] = v[i].get<float>();
            }
            out = Color(c);
            return;
        }
        ctx.Fail("expected a colour as \"#rrggbb\" or [r, g, b, a]");
    }
    static Json Write(const Color& c, DumpContext&) {
        return Json::array({JsonFloat(c.r), JsonFloat(c.g), JsonFloat(c.b), JsonFloat(c.a)});
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string TypeName() { return std::string(SimpleTypeName(typeid(E))); }
    static void Read(const Json& v, E& out, ReadContext& ctx) {
        // A number is taken as it stands, listed or not, which is how combined flags come back
        // from a dump.
        if (v.is_number_integer()) {
            out = static_cast<E>(v.get<long long>());
            return;
        }
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // The comparison is exact, including case.
            for (auto& [value, name] : EnumNames<E>::List())
                if (s == name) {
                    out = static_cast<E>(value);
                    return;
                }
            // Gathers the listed names for the message, so a misspelt value shows the author the
            // valid choices.
            std::string known;
            for (auto& [value, name] : EnumNames<E>::List())
                known += (known.empty() ? "" : ", ") + std::string(name);
            ctx.Fail(fmt::format("\"{}\" is not a {} (one of: {})", s, TypeName(), known));
        }
        ctx.Fail(fmt::format("expected a {} name, found {}", TypeName(), JsonKind(v)));
    }
    // If two enumerators share a value, the one listed first is written. With flags 1 and 2
    // listed, the combination 3 matches neither and is written as 3.
    static Json Write(E v, DumpContext&) {
        for (auto& [value, name] : EnumNames<E>::List())
            if (value == static_cast<long long>(v)) return name;
        return static_cast<long long>(v);
    }
};

// Object references: an object path, or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return fmt::format("ref {}", SimpleTypeName(typeid(T))); }
    static void Read(const Json& v, Ref<T>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string())
            ctx.Fail(fmt::format("expected an object path or null, found {}", JsonKind(v)));
        const std::string path = v.get<std::string>();
        // A copy, because ctx.field will have moved on to other fields by the time the deferred
        // work runs.
        ReadContext where = ctx;  // the message must name this field even when resolved later
        // Keeps a reference to `out`, so the field must neither move nor be destroyed until the
        // fixups have run. The path is captured by value, as the Json may be gone by then.
        ctx.Defer([path, &out, where]() {
            GameObject* go = where.resolveObject ? where.resolveObject(path) : nullptr;
            if (!go) where.Fail(fmt::format("dangling reference: no object at \"{}\"", path));
            if constexpr (std::is_same_v<T, GameObject>) {
                out = go;
            } else {
                // The path names an object, not a component, so the component is found by its type
                // T.
                T* c = go->GetComponent<T>();
                if (!c)
                    where.Fail(
                        fmt::format("object \"{}\" has no {}", path, SimpleTypeName(typeid(T))));
                out = c;
            }
        });
    }
    // A component is written as the path of its object, the same form that Read takes.
    static Json Write(const Ref<T>& r, DumpContext&) {
        T* t = r.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return t->Path();
        else
            return t->gameObject().Path();
    }
};

// Asset references: an asset name, or null.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static std::string TypeName() { return fmt::format("asset {}", SimpleTypeName(typeid(A))); }
    static void Read(const Json& v, std::shared_ptr<A>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string())
            ctx.Fail(fmt::format("expected an asset name or null, found {}", JsonKind(v)));
        const std::string name = v.get<std::string>();
        // Looked up at once, not deferred, so an asset must be in the database before content that
        // names it is read.
        out = AssetDatabase::Instance().Find<A>(name);
        if (!out)
            ctx.Fail(fmt::format("missing asset \"{}\" ({})", name, SimpleTypeName(typeid(A))));
    }
    static Json Write(const std::shared_ptr<A>& a, DumpContext&) {
        if (!a) return nullptr;
        return a->name;
    }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static std::string TypeName() { return "list of " + FieldCodec<X>::TypeName(); }
    static void Read(const Json& v, std::vector<X>& out, ReadContext& ctx) {
        if (!v.is_array()) ctx.Fail(fmt::format("expected an array, found {}", JsonKind(v)));
        // Elements may be resolved later (references); size first so their addresses hold still.
        out.clear();
        out.resize(v.size());
        // Kept so that each element can report its own index, as in "Component.items[2]"; nested
        // lists add theirs, as in "Component.items[2][0]". Reference elements copy the indexed
        // name for their later message.
        const std::string base = ctx.field;
        for (size_t i = 0; i < v.size(); ++i) {
            ctx.field = fmt::format("{}[{}]", base, i);
            FieldCodec<X>::Read(v[i], out[i], ctx);
        }
        ctx.field = base;
    }
    static Json Write(const std::vector<X>& v, DumpContext& ctx) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(FieldCodec<X>::Write(x, ctx));
        return a;
    }
};

template <class X, size_t N>
struct FieldCodec<std::array<X, N>> {
    static std::string TypeName() {
        return fmt::format("array of {} {}", N, FieldCodec<X>::TypeName());
    }
    static void Read(const Json& v, std::array<X, N>& out, ReadContext& ctx) {
        // Unlike a vector, a fixed array takes neither fewer nor more elements than N.
        if (!v.is_array() || v.size() != N)
            ctx.Fail(fmt::format("expected an array of {} elements", N));
        const std::string base = ctx.field;
        for (size_t i = 0; i < N; ++i) {
            ctx.field = fmt::format("{}[{}]", base, i);
            FieldCodec<X>::Read(v[i], out[i], ctx);
        }
        ctx.field = base;
    }
    static Json Write(const std::array<X, N>& v, DumpContext& ctx) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(FieldCodec<X>::Write(x, ctx));
        return a;
    }
};

template <class X>
struct FieldCodec<std::optional<X>> {
    static std::string TypeName() { return FieldCodec<X>::TypeName() + " or null"; }
    static void Read(const Json& v, std::optional<X>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        // Creates the value first, since the inner codec reads into an existing object. Null has
        // been handled by then, so an optional reference given as null becomes an empty optional
        // and not a held null reference.
        out.emplace();
        FieldCodec<X>::Read(v, *out, ctx);
    }
    static Json Write(const std::optional<X>& v, DumpContext& ctx) {
        if (!v) return nullptr;
        return FieldCodec<X>::Write(*v, ctx);
    }
};

// Shared plain records (the progress record): dumped by value, null when absent.
template <class R>
struct FieldCodec<std::shared_ptr<R>, std::enable_if_t<!std::is_base_of_v<Asset, R>>> {
    static std::string TypeName() { return FieldCodec<R>::TypeName(); }
    static void Read(const Json& v, std::shared_ptr<R>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        // Always a new record, so other holders of the previous one are not changed. Sharing is
        // not kept either: two fields that point to one record are written out twice and read back
        // as two.
        out = std::make_shared<R>();
        FieldCodec<R>::Read(v, *out, ctx);
    }
    static Json Write(const std::shared_ptr<R>& v, DumpContext& ctx) {
        if (!v) return nullptr;
        return FieldCodec<R>::Write(*v, ctx);
    }
};

// Plain records with a static Describe: a nested object with their own fields.
template <class R>
Json WriteRecord(const R& r, DumpContext& ctx);
// Declared ahead so that the record codec below can call it; the definition must be available
// wherever that codec is instantiated.
template <class R>
void ReadRecord(const Json& v, R& r, ReadContext& ctx);

// Holds when &R::Describe is a valid expression, so an overloaded Describe, which has no single
// address, does not qualify.
template <class R>
concept HasDescribe = requires {
    &R::Describe;
};

// Types derived from Object are kept out even when they have a Describe, so an object can't be
// embedded by value as if it were a plain record.
template <class R>
struct FieldCodec<
    R, std::enable_if_t<std::is_class_v<R> && !std::is_base_of_v<Object, R> && HasDescribe<R>>> {
    static std::string TypeName() { return SimpleTypeName(typeid(R)); }
    static void Read(const Json& v, R& out, ReadContext& ctx) { ReadRecord(v, out, ctx); }
    static Json Write(const R& r, DumpContext& ctx) { return WriteRecord(r, ctx); }
};

}  // namespace engine
