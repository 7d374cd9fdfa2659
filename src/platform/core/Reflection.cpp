/*
 * Looks up component types by name or C++ type in a plain list, and loads named assets through one
 * loader per kind. Assets::get() answers from the cache first and runs the loader otherwise. A
 * loader that gives up can call refuse(), which files the reason under the key being loaded, and
 * the field reader fetches it through assetRefusal() for its error text.
 */
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <cassert>
#include <map>

namespace platform {

namespace detail {
float readFloat(const Json& j) {
    if (!j.is_number()) badValue("a number", j);
    return j.get<float>();
}
std::string pathOf(const GameObject& g) { return g.path(); }
}   // namespace detail

const FieldDecl* ComponentType::field(std::string_view fieldName) const {
    for (const FieldDecl& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    for (const ComponentType& t : types_) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    // Few hundred types at most, looked up on copies and loads only.
    for (const ComponentType& t : types_) {
        if (t.type == type) return &t;
    }
    return nullptr;
}

void ComponentRegistry::insert(ComponentType t) {
    assert(!find(t.name) && "two component types registered under one name");
    // Growing the vector may move the stored types, so pointers from find() hold only while
    // nothing more is registered.
    types_.push_back(std::move(t));
}

namespace {
struct AssetStore {
    std::map<std::string, Assets::Loader, std::less<>> loaders;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> cache;
    std::map<std::pair<std::string, std::string>, std::string> refusals;
    const std::pair<std::string, std::string>* loading = nullptr;   // the key a loader runs for, refuse() names it
};
AssetStore& assetStore() {
    static AssetStore store;
    return store;
}
}   // namespace

void Assets::registerKind(std::string kind, Loader loader) {
    assetStore().loaders[std::move(kind)] = std::move(loader);
}

std::shared_ptr<void> Assets::get(std::string_view kind, const std::string& name) {
    AssetStore& s = assetStore();
    auto key = std::make_pair(std::string(kind), name);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(kind);
    if (loader == s.loaders.end()) return nullptr;
    // Drops the reason of an earlier attempt, so that a loader failing without refuse() leaves no
    // stale one. Failures are not cached: the next get() runs the loader again.
    s.refusals.erase(key);
    // A loader may itself call get(). Restoring the outer key afterwards lets a later refuse() in
    // the outer loader name its own asset.
    const auto* outer = s.loading;
    s.loading = &key;
    std::shared_ptr<void> asset = loader->second(name);
    s.loading = outer;
    if (asset) {
        // The loader may have called refuse() and still returned an asset.
        s.refusals.erase(key);
        s.cache.emplace(std::move(key), asset);
    }
    return asset;
}

void Assets::clearCache() {
    // Assets already handed out live on with their holders, but the next get() runs the loader
    // again and may give a different object.
    assetStore().cache.clear();
    assetStore().refusals.clear();
}

void Assets::refuse(std::string reason) {
    AssetStore& s = assetStore();
    if (s.loading) s.refusals[*s.loading] = std::move(reason);
}

std::string detail::assetRefusal(std::string_view kind, const std::string& name) { return Assets::refusal(kind, name); }

std::string Assets::refusal(std::string_view kind, const std::string& name) {
    AssetStore& s = assetStore();
    auto it = s.refusals.find({std::string(kind), name});
    return it == s.refusals.end() ? std::string() : it->second;
}

}   // namespace platform
