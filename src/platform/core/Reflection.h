// Component types and their declared fields.
//
// Every component type is registered once by name. A type may declare the fields that content sets:
//
//     static void declareFields(platform::Fields<ballMovement>& f) {
//         f.field("speed", &ballMovement::speed);
//         f.field("joystick", &ballMovement::joystick);   // Handle<Joystick>: {"ref": "Canvas/Joystick"}
//     }
//
// The declaration serves three readers: the content loader (JSON into fields), copies from templates
// (references into the template are remapped to the copy) and automation scripts (fields as JSON).
//
// Field values in JSON: numbers, booleans, strings; vectors and rotations (Euler degrees) as arrays;
// colours as [r, g, b] or [r, g, b, a]; lists as arrays; an object reference as {"ref": "Root/Child"}
// (a component reference names the object and takes its first component of the field's type);
// a template as {"prefab": "name"}; named assets (sprites, clips, materials) as their name; null for none.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

namespace platform {

// ============================================================================================ field traits =====

namespace detail {
inline const char* jsonTypeName(const Json& j) { return j.type_name(); }
[[noreturn]] inline void badValue(const char* expected, const Json& j) {
    throw FieldError(std::string("expected ") + expected + ", found " + j.dump());
}
float readFloat(const Json& j);
std::string pathOf(const GameObject& g);
}   // namespace detail

template <>
struct FieldTraits<bool> {
    static void read(const Json& j, bool& v, FieldContext&) {
        if (!j.is_boolean()) detail::badValue("a boolean", j);
        v = j.get<bool>();
    }
    static Json write(const bool& v) { return v; }
};

template <>
struct FieldTraits<int> {
    static void read(const Json& j, int& v, FieldContext&) {
        if (!j.is_number_integer()) detail::badValue("a whole number", j);
        auto n = j.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) detail::badValue("a 32-bit whole number", j);
        v = static_cast<int>(n);
    }
    static Json write(const int& v) { return v; }
};

template <>
struct FieldTraits<float> {
    static void read(const Json& j, float& v, FieldContext&) { v = detail::readFloat(j); }
    static Json write(const float& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static void read(const Json& j, std::string& v, FieldContext&) {
        if (!j.is_string()) detail::badValue("a string", j);
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec2> {
    static void read(const Json& j, Vec2& v, FieldContext&) {
        if (!j.is_array() || j.size() != 2) detail::badValue("[x, y]", j);
        v = {detail::readFloat(j[0]), detail::readFloat(j[1])};
    }
    static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> {
    static void read(const Json& j, Vec3& v, FieldContext&) {
        if (!j.is_array() || j.size() != 3) detail::badValue("[x, y, z]", j);
        v = {detail::readFloat(j[0]), detail::readFloat(j[1]), detail::readFloat(j[2])};
    }
    static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Quat> {
    static void read(const Json& j, Quat& v, FieldContext& ctx) {
        Vec3 e;
        FieldTraits<Vec3>::read(j, e, ctx);
        v = Quat::euler(e);
    }
    static Json write(const Quat& v) { return FieldTraits<Vec3>::write(v.eulerAngles()); }
};

template <>
struct FieldTraits<Color> {
    static void read(const Json& j, Color& v, FieldContext&) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::badValue("[r, g, b] or [r, g, b, a]", j);
        v = {detail::readFloat(j[0]), detail::readFloat(j[1]), detail::readFloat(j[2]),
             j.size() == 4 ? detail::readFloat(j[3]) : 1.0f};
    }
    static Json write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

/// Object references: {"ref": "Root/Child"} or {"prefab": "name"}.
template <>
struct FieldTraits<Handle<GameObject>> {
    static void read(const Json& j, Handle<GameObject>& v, FieldContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
            GameObject* g = ctx.object(j["ref"].get<std::string>());
            if (!g) throw FieldError("unresolved reference to object \"" + j["ref"].get<std::string>() + "\"");
            v = g;
            return;
        }
        if (j.is_object() && j.contains("prefab") && j["prefab"].is_string()) {
            GameObject* g = ctx.prefab(j["prefab"].get<std::string>());
            if (!g) throw FieldError("unresolved reference to template \"" + j["prefab"].get<std::string>() + "\"");
            v = g;
            return;
        }
        detail::badValue("{\"ref\": path}, {\"prefab\": name} or null", j);
    }
    static Json write(const Handle<GameObject>& v) {
        if (!v) return nullptr;
        return v->isTemplate() && !v->transform().parent() ? Json{{"prefab", v->name}}
                                                           : Json{{"ref", detail::pathOf(*v)}};
    }
    static void remap(Handle<GameObject>& v, const Remapper& r) {
        if (GameObject* g = v.get()) {
            if (Object* to = r(g)) v = static_cast<GameObject*>(to);
        }
    }
    static void collectObjects(const Handle<GameObject>& v, std::vector<GameObject*>& out) { out.push_back(v.get()); }
};

/// Component references: the first component of the field's type on the referenced object.
template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const Json& j, Handle<T>& v, FieldContext& ctx) {
        Handle<GameObject> g;
        FieldTraits<Handle<GameObject>>::read(j, g, ctx);
        if (!g) {
            v = nullptr;
            return;
        }
        T* c = g->getComponent<T>();
        if (!c) throw FieldError("object \"" + detail::pathOf(*g) + "\" has no component of the field's type");
        v = c;
    }
    static Json write(const Handle<T>& v) {
        if (!v) return nullptr;
        return Json{{"ref", detail::pathOf(v->gameObject())}};
    }
    static void remap(Handle<T>& v, const Remapper& r) {
        if (T* c = v.get()) {
            if (Object* to = r(c)) v = dynamic_cast<T*>(to);
        }
    }
    static void collectObjects(const Handle<T>& v, std::vector<GameObject*>& out) {
        out.push_back(v ? &v->gameObject() : nullptr);
    }
};

namespace detail {
/// Assets::refusal, for the field reader below (declared before Assets).
std::string assetRefusal(std::string_view kind, const std::string& name);
}   // namespace detail

/// Named assets: a type with `static constexpr const char* kAssetKind` and a `name` member.
template <class A>
struct FieldTraits<std::shared_ptr<A>, std::void_t<decltype(A::kAssetKind)>> {
    static void read(const Json& j, std::shared_ptr<A>& v, FieldContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) detail::badValue("an asset name", j);
        auto found = ctx.asset(A::kAssetKind, j.get<std::string>());
        if (!found) {
            std::string why = detail::assetRefusal(A::kAssetKind, j.get<std::string>());
            throw FieldError(std::string("unresolved ") + A::kAssetKind + " \"" + j.get<std::string>() + "\"" +
                             (why.empty() ? "" : ": " + why));
        }
        v = std::static_pointer_cast<A>(found);
    }
    static Json write(const std::shared_ptr<A>& v) { return v ? Json(v->name) : Json(nullptr); }
};

template <class U>
struct FieldTraits<std::vector<U>> {
    static void read(const Json& j, std::vector<U>& v, FieldContext& ctx) {
        if (!j.is_array()) detail::badValue("a list", j);
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<U>::read(j[i], v[i], ctx);
            } catch (const FieldError& e) { throw FieldError("element " + std::to_string(i) + ": " + e.what()); }
        }
    }
    static Json write(const std::vector<U>& v) {
        Json out = Json::array();
        for (const U& u : v) out.push_back(FieldTraits<U>::write(u));
        return out;
    }
    static void remap(std::vector<U>& v, const Remapper& r) {
        if constexpr (requires(U & u) { FieldTraits<U>::remap(u, r); }) {
            for (U& u : v) FieldTraits<U>::remap(u, r);
        }
    }
    static void collectObjects(const std::vector<U>& v, std::vector<GameObject*>& out) {
        if constexpr (requires(const U& u, std::vector<GameObject*>& o) { FieldTraits<U>::collectObjects(u, o); }) {
            for (const U& u : v) FieldTraits<U>::collectObjects(u, out);
        }
    }
};

// ===================================================================================== registry of types =====

struct FieldDecl {
    std::string name;
    std::function<void(Component&, const Json&, FieldContext&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(Component&, const Remapper&)> remap;   // empty for fields holding no references
    /// The objects a reference field points at, one entry per reference (nullptr for an empty one), list
    /// elements in order; empty function for fields holding no references. Automation scripts name widgets so.
    std::function<std::vector<GameObject*>(const Component&)> objects;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldDecl> fields;
    const FieldDecl* field(std::string_view fieldName) const;
};

template <class T>
class Fields {
public:
    explicit Fields(std::vector<FieldDecl>& out) : out_(out) {}

    /// Declares a member of T or of one of its bases.
    template <class V, class B>
    requires std::is_base_of_v<B, T> Fields& field(std::string name, V B::*member) {
        FieldDecl d;
        d.name = std::move(name);
        d.read = [member](Component& c, const Json& j, FieldContext& ctx) {
            FieldTraits<V>::read(j, static_cast<T&>(c).*member, ctx);
        };
        d.write = [member](const Component& c) { return FieldTraits<V>::write(static_cast<const T&>(c).*member); };
        if constexpr (requires(V & v, const Remapper& r) { FieldTraits<V>::remap(v, r); }) {
            d.remap = [member](Component& c, const Remapper& r) {
                FieldTraits<V>::remap(static_cast<T&>(c).*member, r);
            };
        }
        if constexpr (requires(const V& v, std::vector<GameObject*>& o) { FieldTraits<V>::collectObjects(v, o); }) {
            d.objects = [member](const Component& c) {
                std::vector<GameObject*> out;
                FieldTraits<V>::collectObjects(static_cast<const T&>(c).*member, out);
                return out;
            };
        }
        out_.push_back(std::move(d));
        return *this;
    }

private:
    std::vector<FieldDecl>& out_;
};

class ComponentRegistry {
public:
    /// The process-wide registry; filled once at start-up, read-only afterwards.
    static ComponentRegistry& instance();

    /// Registers T under `name` with the fields T::declareFields declares (if it has one). Registering the
    /// same type again does nothing; a name taken by another type asserts.
    template <class T>
    void add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        if (find(typeid(T))) return;
        ComponentType t;
        t.name = std::move(name);
        t.type = typeid(T);
        t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        t.clone = [](const Component& c) {
            return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
        };
        if constexpr (requires(Fields<T> & f) { T::declareFields(f); }) {
            Fields<T> f(t.fields);
            T::declareFields(f);
        }
        insert(std::move(t));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    const std::vector<ComponentType>& types() const { return types_; }

private:
    void insert(ComponentType t);
    std::vector<ComponentType> types_;
};

// ================================================================================================= assets =====

/// Named assets by kind. Each kind has a loader that makes (or refuses) an asset from its name; the same
/// name always gives the same object, so assets compare by identity.
class Assets {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& name)>;
    static void registerKind(std::string kind, Loader loader);
    /// The asset, or nullptr when the kind is unknown or its loader refuses the name.
    static std::shared_ptr<void> get(std::string_view kind, const std::string& name);
    template <class A>
    static std::shared_ptr<A> get(const std::string& name) {
        return std::static_pointer_cast<A>(get(A::kAssetKind, name));
    }
    /// Forgets the loaded assets (a content reload); loaders stay.
    static void clearCache();
    /// Called by a loader that refuses the name it was given: why (a file that does not read, and where).
    static void refuse(std::string reason);
    /// The reason the last get() of this kind and name found nothing; empty when it found one or none was given.
    static std::string refusal(std::string_view kind, const std::string& name);
};

}   // namespace platform
