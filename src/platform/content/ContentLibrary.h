// Scenes and templates read from the content folder.
//
//   content/scenes/<scene name>.json    {"objects": [object, ...]}
//   content/prefabs/<name>.json         object   (the template's root)
//
// An object:
//   {"name": "Ball", "tag": "Player", "active": true, "layer": 0,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]   (all local),
//    "components": [{"type": "Rigidbody", "enabled": true, "fields": {"mass": 1}}],
//    "children": [object, ...]}
// or a template placed in the scene, with optional overrides of the copy:
//   {"prefab": "PauseMenu", "name": "...", "active": false, "position": [...], ...,
//    "components": [...added...], "set": {"Child/Path": {"Text": {"fontSize": 40}}}}   ("" is the copy itself)
//
// References in field values: {"ref": "Root/Child"} names an object of the same file by its path from a
// top-level object (in a template also from the template's root, "" being the root); {"prefab": "name"}
// names a template. In a template, {"sceneRef": "Canvas/Time Bar"} names an object of the scene the template
// is placed in (also through a template placing it), by its path there: the field is set on each placed copy,
// before the placement's "set"; a copy made at run time, and the template itself, leave it unset. So one
// template stands for an object wired to the widgets of every scene it is placed in. A field holds either
// kind of reference, not both. Errors name the file, the object path, the component and the field.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace platform {

class ContentLibrary {
public:
    /// Content under `root` (default: the game's content folder, see contentFolder()).
    explicit ContentLibrary(std::filesystem::path root = defaultRoot());

    static std::filesystem::path defaultRoot();
    const std::filesystem::path& root() const { return root_; }

    /// Makes `world` read its scenes and templates from here.
    void install(World& world);

    bool hasScene(std::string_view name) const;
    /// Builds the named scene's objects unborn into `world`. On failure nothing is left behind and the
    /// error says what and where.
    bool buildScene(World& world, std::string_view name, std::string& error) const;
    /// Builds objects from an already parsed scene document (tests); `label` stands for the file in errors.
    bool buildSceneJson(World& world, const Json& doc, const std::string& label, std::string& error) const;
    /// Loads (once) and returns the named template, nullptr with an error when it is missing or broken.
    GameObject* loadTemplate(World& world, std::string_view name, std::string& error) const;

    std::vector<std::string> sceneNames() const;
    std::vector<std::string> templateNames() const;
    /// Loads every scene and template; returns one message per problem (empty when all is well).
    std::vector<std::string> checkAll(World& world) const;

    /// A template's field naming objects of the scene it is placed in: where it sits in the template (child indices
    /// from the root, the component's index there), and its value with each "sceneRef" made a "ref".
    struct SceneField {
        std::vector<int> object;
        std::size_t component = 0;
        std::string field;
        Json value;
    };
    using SceneFields = std::map<std::string, std::vector<SceneField>, std::less<>>;

private:
    std::filesystem::path root_;
    // The scene fields of every template loaded through this library, by template name (an empty list for
    // most); a template's copies live in the world, what the placements still have to set lives here.
    mutable SceneFields sceneFields_;
};

}   // namespace platform
