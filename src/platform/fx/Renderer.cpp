#include "platform/fx/Renderer.h"
#include "platform/fx/Model.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace platform {

// The copy must not share the original's instance: two balls made from one template would otherwise
// dissolve together. It keeps pointing at the same material and makes its own instance when asked.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sharedMaterial(other.sharedMaterial),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows) {}

Material& Renderer::material() {
    if (!hasInstance()) {
        instance_ = sharedMaterial ? sharedMaterial->instantiate() : Material::create("Default-Material");
        sharedMaterial = instance_;
    }
    return *instance_;
}

void MeshRenderer::declareFields(Fields<MeshRenderer>& f) {
    f.field("mesh", &MeshRenderer::mesh)
        .field("model", &MeshRenderer::model)
        .field("material", &MeshRenderer::sharedMaterial)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
}

}   // namespace platform
