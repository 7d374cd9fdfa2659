// Renderers: what the desktop driver draws for an object. The component's enable switch is the renderer's
// visibility (a disabled renderer is not drawn; the object's colliders and behaviours are unaffected).
//
// Materials follow the usual engine rule: `sharedMaterial` is the asset, shared by every renderer that names
// it; material() gives this renderer its own copy, made on first access, so writing "_cutoff" on one ball's
// material leaves the asset and every other ball alone.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/fx/Material.h"
#include "platform/widgets/EnumNames.h"

namespace platform {

class Renderer : public Component {
public:
    Renderer() = default;
    /// A copy (a template's) has no instance of its own yet: it makes one on its first material() call.
    Renderer(const Renderer& other);

    /// The material as assigned (content field "material"); may be null. After material() it is this
    /// renderer's instance.
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    /// This renderer's own material: a copy of sharedMaterial made on the first call (and again after
    /// sharedMaterial is replaced), or a fresh default material when there is none. Never null.
    Material& material();
    /// Replaces the material (no copy is made now; the next material() call makes one).
    void setMaterial(std::shared_ptr<Material> m) { sharedMaterial = std::move(m); }
    /// True once material() has made this renderer's own copy and it is still the one in use.
    bool hasInstance() const { return instance_ && instance_ == sharedMaterial; }

private:
    std::shared_ptr<Material> instance_;   // the copy material() made; owned by this renderer alone
};

/// The built-in shapes a mesh renderer draws (unit size, centred on the object).
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone, Torus };

template <>
struct EnumNames<MeshKind> {
    static constexpr std::pair<MeshKind, const char*> kNames[] = {
        {MeshKind::Box, "Box"},           {MeshKind::Sphere, "Sphere"}, {MeshKind::Capsule, "Capsule"},
        {MeshKind::Cylinder, "Cylinder"}, {MeshKind::Plane, "Plane"},   {MeshKind::Quad, "Quad"},
        {MeshKind::Cone, "Cone"},         {MeshKind::Torus, "Torus"}};
};

class Model;

class MeshRenderer : public Renderer {
public:
    MeshKind mesh = MeshKind::Box;
    /// A model of content/meshes ("meshes/coin.glb"); when set it is drawn instead of `mesh`. Shared, never null
    /// once set by content (a model that does not read fails the content, see Model.h).
    std::shared_ptr<const Model> model;

    /// Fields: mesh, model, material, castShadows, receiveShadows.
    static void declareFields(Fields<MeshRenderer>& f);
};

}   // namespace platform
