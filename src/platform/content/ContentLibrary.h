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
// names a template. Errors name the file, the object path, the component and the field.
#pragma once

#include <filesystem>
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

private:
    std::filesystem::path root_;
};

} // namespace platform
