/*
 * Turns JSON scene and template files into unborn objects of a World. ContentLibrary finds and
 * parses a file and hands the document to a Builder, which creates the objects and components,
 * queues their field values, and sets the fields afterwards in resolve(), when the objects they
 * may refer to exist. Placing a template goes back through loadTemplate(), which runs a separate
 * Builder for that file. Template fields that name scene objects wait in the library's
 * sceneFields_ until a placement queues them. A failure travels as a ContentError up to the
 * library method, which discards the objects made and returns the message.
 */
#include "platform/content/ContentLibrary.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/content/ContentFolder.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Carries a finished message out of the nested build steps. buildSceneJson() and loadTemplate()
// catch it, discard what was built and hand the text back to their caller.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool readJsonFile(const fs::path& file, Json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    // The whole file is read before parsing. An empty file gives an empty string, which the parser
    // rejects, so it is reported as invalid JSON and not taken for an empty document.
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        out = Json::parse(buffer.str());
    } catch (const Json::parse_error& e) {
        error = file.string() + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

// Keys outside these sets are errors, so a misspelt key is reported instead of being ignored.
// Plain objects and placements share the first set: "children" passes it for a placement too and
// is refused later, in place(). A "comment" is accepted and not used.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",      "active", "layer",
                                                        "position", "rotation", "scale",  "components",
                                                        "children", "prefab",   "set",    "comment"};
const std::set<std::string, std::less<>> kComponentKeys = {"type", "enabled", "fields", "comment"};

// Builds the objects of one file. Components are made in a first pass and their fields set in a second,
// so that references may point forwards in the file.
// What a field value refers to: plain references ("ref") and references into the placing file ("sceneRef").
struct RefKinds {
    bool plain = false;
    bool scene = false;
};

// Sets flags and never clears them, so the caller passes a fresh RefKinds. The search goes to any
// depth: {"a": [{"sceneRef": "Canvas"}]} sets scene by way of the object, the list and the inner
// object.
void findRefs(const Json& j, RefKinds& kinds) {
    if (j.is_object()) {
        if (j.contains("ref")) kinds.plain = true;
        if (j.contains("sceneRef")) kinds.scene = true;
        for (const auto& [key, value] : j.items()) findRefs(value, kinds);
    } else if (j.is_array()) {
        for (const Json& e : j) findRefs(e, kinds);
    }
}

// Copies a value and turns its scene references into plain ones at any depth: [{"sceneRef":
// "Canvas"}, 3] becomes [{"ref": "Canvas"}, 3]. Only an object whose single key is "sceneRef" is
// rewritten; others are copied key by key.
Json sceneRefsAsRefs(const Json& j) {
    if (j.is_object() && j.contains("sceneRef") && j.size() == 1) return Json{{"ref", j["sceneRef"]}};
    if (j.is_object()) {
        Json out = Json::object();
        for (const auto& [key, value] : j.items()) out[key] = sceneRefsAsRefs(value);
        return out;
    }
    if (j.is_array()) {
        Json out = Json::array();
        for (const Json& e : j) out.push_back(sceneRefsAsRefs(e));
        return out;
    }
    return j;
}

// Serves one file: the build calls come first, then resolve() once, or discard() after a failure.
// Queued fields point into the parsed document, so that document must stay alive and unchanged
// until resolve() is done. As the FieldContext, the builder also answers the lookups that field
// readers make while they read a value.
class Builder final : public FieldContext {
public:
    Builder(World& world, const ContentLibrary& library, ContentLibrary::SceneFields& sceneFields, std::string label)
        : world_(world), library_(library), sceneFields_(sceneFields), label_(std::move(label)) {}

    // The root is listed in tops_ before it is filled, so a failure inside it can still be
    // discarded. Setting templateRoot_ also switches the builder to template mode, in which scene
    // references are collected instead of refused.
    GameObject& buildTemplateRoot(const Json& j, const std::string& name) {
        GameObject& root = world_.createTemplate(name);
        templateRoot_ = &root;
        tops_.push_back(&root);
        fill(root, j, name);
        return root;
    }

    void buildTop(const Json& j, std::size_t index) {
        // The position in the list identifies the object until it has been created, as in
        // objects[2]; after that, messages use its path.
        std::string where = "objects[" + std::to_string(index) + "]";
        build(j, nullptr, where);
    }

    // Values are read in the order they were queued. When a field was queued twice, the later
    // value is read last and wins, which is how a placement's "set" beats the scene fields of its
    // template.
    void resolve() {
        for (const Pending& p : pending_) {
            // Looked up again because queueSceneFields() queues a field by name without checking
            // it.
            const FieldDecl* decl = p.type->field(p.field);
            if (!decl) fail(p.where, "unknown field \"" + p.field + "\" of " + p.type->name);
            // Neither kind of exception knows the file or the object, so both become a
            // ContentError that names them.
            try {
                decl->read(*p.component, *p.value, *this);
            } catch (const FieldError& e) {
                fail(p.where, "field \"" + p.field + "\" of " + p.type->name + ": " + e.what());
            } catch (const Json::exception& e) {
                fail(p.where, "field \"" + p.field + "\" of " + p.type->name + ": " + e.what());
            }
        }
    }

    void discard() {
        // Goes from the newest top-level object back to the oldest. Clearing the list makes a
        // second call do nothing.
        for (auto it = tops_.rbegin(); it != tops_.rend(); ++it) world_.discardUnborn(**it);
        tops_.clear();
    }

    // Tries each top-level object in turn, so when two share a name, a child that only the second
    // one has is still found. In a template the path may also start below the root, which is tried
    // last.
    GameObject* object(const std::string& path) override {
        for (GameObject* top : tops_) {
            if (path == top->name) return top;
            // The slash must come right after the name. For a top object "Canvas", the path
            // "Canvas/Time Bar" has it at index 6 and "Time Bar" is searched below; "Canvas2/Bar"
            // has a 2 there and is passed over.
            if (path.size() > top->name.size() && path.compare(0, top->name.size(), top->name) == 0 &&
                path[top->name.size()] == '/') {
                if (Transform* t = top->transform().find(std::string_view(path).substr(top->name.size() + 1))) {
                    return &t->gameObject();
                }
            }
        }
        if (templateRoot_) {
            if (path.empty() || path == ".") return templateRoot_;
            if (Transform* t = templateRoot_->transform().find(path)) return &t->gameObject();
        }
        return nullptr;
    }

    GameObject* prefab(const std::string& name) override {
        std::string error;
        GameObject* t = library_.loadTemplate(world_, name, error);
        // The return value has no room for a reason, so it is put aside here and fail() appends it
        // in brackets to its message.
        if (!t && !error.empty()) nestedError_ = error;
        return t;
    }

    std::shared_ptr<void> asset(std::string_view kind, const std::string& name) override {
        return Assets::get(kind, name);
    }

    const std::string& nestedError() const { return nestedError_; }
    /// The template's fields that its placements set (building a template only).
    std::vector<ContentLibrary::SceneField> takeSceneFields() { return std::move(ownSceneFields_); }

private:
    // A field value waiting for resolve(). The pointers own nothing: value points into the parsed
    // document or into ownedValues_. The text in where is stored because the place in the file is
    // no longer at hand when the value is read.
    struct Pending {
        Component* component;
        const ComponentType* type;
        std::string field;
        const Json* value;
        std::string where;
    };

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        std::string msg = label_ + ": " + where + ": " + what;
        if (!nestedError_.empty()) msg += " (" + nestedError_ + ")";
        throw ContentError(msg);
    }

    // A missing key returns the fallback. applyHeader() passes the object's present value, so a
    // placement without "layer" keeps the layer its copy already has.
    template <class T>
    T read(const Json& j, const char* key, const std::string& where, T fallback) {
        if (!j.contains(key)) return fallback;
        T out{};
        try {
            FieldTraits<T>::read(j[key], out, *this);
        } catch (const FieldError& e) { fail(where, std::string("\"") + key + "\": " + e.what()); }
        return out;
    }

    GameObject& build(const Json& j, Transform* parent, const std::string& where) {
        if (!j.is_object()) fail(where, "an object must be a JSON object");
        // Tested before the name, because a placement may leave out "name" and keep the one its
        // copy has.
        if (j.contains("prefab")) return place(j, parent, where);
        // The empty fallback lets a missing name and an empty one end in the same error.
        std::string name = read<std::string>(j, "name", where, "");
        if (name.empty()) fail(where, "an object needs a \"name\"");
        GameObject& g = world_.createUnborn(name, parent);
        if (!parent) tops_.push_back(&g);   // listed at once, so that a failure further down removes it
        fill(g, j, describe(g));
        return g;
    }

    std::string describe(const GameObject& g) const { return "object \"" + g.path() + "\""; }

    void checkKeys(const Json& j, const std::set<std::string, std::less<>>& allowed, const std::string& where) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!allowed.contains(it.key())) fail(where, "unknown key \"" + it.key() + "\"");
        }
    }

    void applyHeader(GameObject& g, const Json& j, const std::string& where) {
        checkKeys(j, kObjectKeys, where);
        g.tag = read<std::string>(j, "tag", where, g.tag);
        g.layer = read<int>(j, "layer", where, g.layer);
        g.setActive(read<bool>(j, "active", where, g.activeSelf()));
        Transform& t = g.transform();
        t.setLocalPosition(read<Vec3>(j, "position", where, t.localPosition()));
        // Set only when given: the fallback here is a default value and not the present rotation,
        // so without the test a placement that gives no rotation would lose the one of its copy.
        if (j.contains("rotation")) t.setLocalRotation(read<Quat>(j, "rotation", where, {}));
        t.setLocalScale(read<Vec3>(j, "scale", where, t.localScale()));
    }

    // Used for plain objects and for template roots. Children go back through build(), so a child
    // may itself be a placed template.
    void fill(GameObject& g, const Json& j, const std::string& where) {
        applyHeader(g, j, where);
        addComponents(g, j, where);
        if (j.contains("children")) {
            const Json& children = j["children"];
            if (!children.is_array()) fail(where, "\"children\" must be a list");
            for (std::size_t i = 0; i < children.size(); ++i) {
                build(children[i], &g.transform(), where + " child " + std::to_string(i));
            }
        }
    }

    void addComponents(GameObject& g, const Json& j, const std::string& where) {
        if (!j.contains("components")) return;
        const Json& list = j["components"];
        if (!list.is_array()) fail(where, "\"components\" must be a list");
        for (const Json& cj : list) {
            // The order of the tests matters: a const JSON object may only be indexed with a key
            // it contains, so contains() has to come first.
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                fail(where, "a component needs a \"type\"");
            }
            checkKeys(cj, kComponentKeys, where);
            std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::instance().find(typeName);
            if (!type) fail(where, "unknown component \"" + typeName + "\"");
            std::unique_ptr<Component> c = type->create();
            // Ownership moves to the object and c is empty afterwards, so the steps below use the
            // reference. Attaching comes before queueing because a deferred field records the
            // component's index in its object.
            Component& ref = g.attach(std::move(c));
            if (cj.contains("enabled")) {
                if (!cj["enabled"].is_boolean()) fail(where, "\"enabled\" of " + typeName + " must be a boolean");
                ref.setEnabled(cj["enabled"].get<bool>());
            }
            queueFields(ref, *type, cj, where);
        }
    }

    void queueFields(Component& c, const ComponentType& type, const Json& cj, const std::string& where) {
        if (cj.contains("fields")) queueFieldObject(c, type, cj["fields"], where);
    }

    void queueFieldObject(Component& c, const ComponentType& type, const Json& fields, const std::string& where) {
        if (!fields.is_object()) fail(where, "\"fields\" of " + type.name + " must be an object");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (!type.field(it.key())) fail(where, "unknown field \"" + it.key() + "\" of " + type.name);
            RefKinds kinds;
            findRefs(it.value(), kinds);
            // A scene reference cannot be looked up among the objects of this file, so the value
            // does not enter pending_.
            if (kinds.scene) {
                deferToPlacement(c, type, it.key(), it.value(), kinds, where);
                continue;
            }
            // An ordinary value takes the place of a scene field deferred earlier for the same
            // component, for example one passed on by an inner template. If the old entry stayed,
            // a later placement in a scene would set it over the value given here.
            if (templateRoot_) dropDeferred(pathInTemplate(c.gameObject()), componentIndex(c), it.key());
            pending_.push_back({&c, &type, it.key(), &it.value(), where});
        }
    }

    // A field naming objects of the scene: kept with the template, set by each placement in a scene (see
    // queueSceneFields).
    void deferToPlacement(Component& c, const ComponentType& type, const std::string& field, const Json& value,
                          const RefKinds& kinds, const std::string& where) {
        std::string what = "field \"" + field + "\" of " + type.name + ": ";
        if (!templateRoot_) fail(where, what + "\"sceneRef\" is for templates; a scene names its objects by \"ref\"");
        if (kinds.plain) fail(where, what + "holds both \"ref\" and \"sceneRef\"; split it into two fields");
        defer(c, field, sceneRefsAsRefs(value));
    }

    void defer(Component& c, const std::string& field, Json value) {
        ContentLibrary::SceneField sf{pathInTemplate(c.gameObject()), componentIndex(c), field, std::move(value)};
        // The old entry goes before the new one is added, so the list holds at most one value for
        // a field of a component.
        dropDeferred(sf.object, sf.component, field);
        ownSceneFields_.push_back(std::move(sf));
    }

    // A later value of a field (a placement's "set" in this template) replaces what was passed on.
    void dropDeferred(const std::vector<int>& object, std::size_t component, const std::string& field) {
        std::erase_if(ownSceneFields_, [&](const ContentLibrary::SceneField& sf) {
            return sf.object == object && sf.component == component && sf.field == field;
        });
    }

    std::vector<int> pathInTemplate(const GameObject& g) const {
        std::vector<int> path;
        // Walking upwards gives the indices in reverse, so each one is inserted at the front: the
        // first child of the root's second child yields 0, then 1, stored as {1, 0}. The root has
        // an empty path. The object must be the root or lie below it, since reaching the root is
        // what ends the loop.
        for (const Transform* t = &g.transform(); t != &templateRoot_->transform(); t = t->parent()) {
            path.insert(path.begin(), t->siblingIndex());
        }
        return path;
    }

    static std::size_t componentIndex(const Component& c) {
        const auto& components = c.gameObject().components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i].get() == &c) return i;
        }
        return components.size();
    }

    // The scene fields of `templateName` for its copy `g`: resolved here in a scene, passed on in a template.
    void queueSceneFields(GameObject& g, const std::string& templateName) {
        auto found = sceneFields_.find(templateName);
        if (found == sceneFields_.end()) return;
        for (const ContentLibrary::SceneField& sf : found->second) {
            GameObject* target = &g;
            // Follows the stored child indices down the copy: {1, 0} takes the second child, then
            // its first. This relies on the copy having its children and components in the order
            // of the template.
            for (int index : sf.object) target = &target->transform().child(index).gameObject();
            Component& c = *target->components().at(sf.component);
            // Inside another template there is still no scene to search, so the field is passed
            // on, recorded under the copy's position in that outer template.
            if (templateRoot_) {
                defer(c, sf.field, sf.value);
                continue;
            }
            const ComponentType* type = ComponentRegistry::instance().find(typeid(c));
            // pending_ keeps a pointer to this copy. Appending to a deque leaves the elements
            // already in it where they are, so earlier pointers stay valid.
            const Json& value = ownedValues_.emplace_back(sf.value);
            pending_.push_back(
                {&c, type, sf.field, &value, describe(*target) + " (from the template \"" + templateName + "\")"});
        }
    }

    // The order of the steps carries meaning. The copy enters tops_ before the steps that can fail
    // on its content, so discard() reaches it. Scene fields are queued before the placement's own
    // entries, so that "set" is read later and wins. Added components come before "set", which can
    // therefore reach them too.
    GameObject& place(const Json& j, Transform* parent, const std::string& where) {
        if (!j["prefab"].is_string()) fail(where, "\"prefab\" must be a template name");
        std::string templateName = j["prefab"].get<std::string>();
        std::string error;
        GameObject* original = library_.loadTemplate(world_, templateName, error);
        if (!original) fail(where, error.empty() ? "unknown template \"" + templateName + "\"" : error);
        GameObject& g = world_.copyUnborn(*original, parent);
        if (!parent) tops_.push_back(&g);
        // Renamed before describe() is called, so that messages show the name given in the placing
        // file.
        if (j.contains("name")) g.name = read<std::string>(j, "name", where, g.name);
        std::string here = describe(g);
        applyHeader(g, j, here);
        queueSceneFields(g, templateName);
        addComponents(g, j, here);
        if (j.contains("children")) fail(here, "a placed template takes no \"children\"; add them to the template");
        if (j.contains("set")) {
            const Json& set = j["set"];
            if (!set.is_object()) fail(here, "\"set\" must be an object of child paths");
            for (auto it = set.begin(); it != set.end(); ++it) override(g, it.key(), it.value(), here);
        }
        return g;
    }

    // Queues new values for the copy or one of its children. Nothing is written here: the values
    // take the same way as other fields through queueFieldObject(), including the deferral of
    // scene references in a template.
    void override(GameObject& g, const std::string& childPath, const Json& spec, const std::string& where) {
        GameObject* target = &g;
        if (!childPath.empty()) {
            Transform* t = g.transform().find(childPath);
            if (!t) fail(where, "\"set\" names no child \"" + childPath + "\"");
            target = &t->gameObject();
        }
        if (!spec.is_object()) fail(where, "\"set\" entries map component types to fields");
        for (auto it = spec.begin(); it != spec.end(); ++it) {
            const ComponentType* type = ComponentRegistry::instance().find(it.key());
            if (!type) fail(where, "unknown component \"" + it.key() + "\"");
            Component* found = nullptr;
            for (const auto& c : target->components()) {
                // Compares exact types, so a component of a derived class does not match. Of
                // several components with the same type, the first is taken.
                if (std::type_index(typeid(*c)) == type->type) {
                    found = c.get();
                    break;
                }
            }
            if (!found) fail(where, "\"" + target->path() + "\" has no " + it.key() + " to set");
            queueFieldObject(*found, *type, it.value(), describe(*target));
        }
    }

    World& world_;
    const ContentLibrary& library_;
    ContentLibrary::SceneFields& sceneFields_;
    std::string label_;
    // Null while a scene is built; the steps that differ for templates test it.
    GameObject* templateRoot_ = nullptr;
    // Objects made here without a parent, in order of creation; for a template this is just the
    // root.
    std::vector<GameObject*> tops_;
    std::vector<Pending> pending_;
    std::deque<Json> ownedValues_;   // values of scene fields, for pending_ to point at
    std::vector<ContentLibrary::SceneField> ownSceneFields_;
    std::string nestedError_;
};

std::vector<std::string> jsonFilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    // Directories are listed in no particular order; sorting keeps the names, and the messages of
    // checkAll(), in a stable one.
    std::sort(names.begin(), names.end());
    return names;
}

}   // namespace

fs::path ContentLibrary::defaultRoot() { return contentFolder(); }

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root)) {}

void ContentLibrary::install(World& world) {
    SceneProvider provider;
    // The providers capture this, so the library must outlive their use by the world and must not
    // be moved meanwhile.
    provider.exists = [this](std::string_view name) { return hasScene(name); };
    provider.build = [this](World& w, std::string_view name) {
        std::string error;
        if (buildScene(w, name, error)) return true;
        // The provider can only answer true or false, so the reason goes to the log.
        Log::error(error);
        return false;
    };
    world.setSceneProvider(std::move(provider));
    world.setTemplateProvider([this](World& w, std::string_view name) -> GameObject* {
        std::string error;
        GameObject* t = loadTemplate(w, name, error);
        if (!t && !error.empty()) Log::error(error);
        return t;
    });
}

bool ContentLibrary::hasScene(std::string_view name) const {
    // The name becomes part of a file path. An empty name, a slash, or two dots in a row, even
    // inside a name such as "a..b", count as no such scene.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return false;
    }
    std::error_code ec;
    return fs::is_regular_file(root_ / "scenes" / (std::string(name) + ".json"), ec);
}

bool ContentLibrary::buildScene(World& world, std::string_view name, std::string& error) const {
    if (!hasScene(name)) {
        error = "no scene named \"" + std::string(name) + "\"";
        return false;
    }
    fs::path file = root_ / "scenes" / (std::string(name) + ".json");
    Json doc;
    if (!readJsonFile(file, doc, error)) return false;
    return buildSceneJson(world, doc, file.string(), error);
}

bool ContentLibrary::buildSceneJson(World& world, const Json& doc, const std::string& label, std::string& error) const {
    Builder builder(world, *this, sceneFields_, label);
    try {
        // Checked inside the try, so that a document of the wrong shape leaves by the same way as
        // a failed build.
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            throw ContentError(label + ": a scene is {\"objects\": [...]}");
        }
        const Json& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) builder.buildTop(objects[i], i);
        builder.resolve();
    } catch (const ContentError& e) {
        // Removes the top-level objects of this scene. Templates loaded on the way were made by
        // builders of their own and are not in this one's list.
        builder.discard();
        error = e.what();
        return false;
    }
    return true;
}

GameObject* ContentLibrary::loadTemplate(World& world, std::string_view name, std::string& error) const {
    // Already loaded (also while it is being loaded: templates may refer to each other).
    if (GameObject* t = world.findLoadedTemplate(name)) return t;
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        error = "no template named \"" + std::string(name) + "\"";
        return nullptr;
    }
    fs::path file = root_ / "prefabs" / (std::string(name) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no template named \"" + std::string(name) + "\"";
        return nullptr;
    }
    // Must live as long as the builder, whose queued fields point into it.
    Json doc;
    if (!readJsonFile(file, doc, error)) return nullptr;
    Builder builder(world, *this, sceneFields_, file.string());
    try {
        GameObject& root = builder.buildTemplateRoot(doc, std::string(name));
        builder.resolve();
        // Stored only once every field has been resolved. An empty list is stored as well, and
        // loading the template into another world replaces the entry.
        sceneFields_[std::string(name)] = builder.takeSceneFields();
        return &root;
    } catch (const ContentError& e) {
        builder.discard();
        error = e.what();
        return nullptr;
    }
}

std::vector<std::string> ContentLibrary::sceneNames() const { return jsonFilesIn(root_ / "scenes"); }
std::vector<std::string> ContentLibrary::templateNames() const { return jsonFilesIn(root_ / "prefabs"); }

std::vector<std::string> ContentLibrary::checkAll(World& world) const {
    std::vector<std::string> problems;
    // Templates that load stay in the world, unlike the scenes below.
    for (const std::string& name : templateNames()) {
        std::string error;
        if (!loadTemplate(world, name, error)) problems.push_back(error);
    }
    for (const std::string& name : sceneNames()) {
        std::string error;
        // Each scene is built unborn and thrown away again: nothing comes to life during a check.
        std::vector<GameObject*> before;
        // buildScene() does not report what it made, so the roots present beforehand are noted and
        // the new ones are found by comparison.
        for (const auto& r : world.sceneRoots()) before.push_back(r.get());
        if (!buildScene(world, name, error)) {
            problems.push_back(error);
            // A failed build has already discarded its own objects.
            continue;
        }
        std::vector<GameObject*> made;
        for (const auto& r : world.sceneRoots()) {
            if (std::find(before.begin(), before.end(), r.get()) == before.end()) made.push_back(r.get());
        }
        for (auto it = made.rbegin(); it != made.rend(); ++it) world.discardUnborn(**it);
    }
    return problems;
}

}   // namespace platform
