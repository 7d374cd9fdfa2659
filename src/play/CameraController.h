// Turns its object's back to a camera: every physics step the object faces directly away, in the horizontal
// plane, from the first child of `targetCamera`. `targetCamera` is required; without it the component reports
// "Please Bind A Camera for using this script correctly" once and switches itself off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class CameraController : public platform::Component {
public:
    static constexpr const char* kMissingCameraError = "Please Bind A Camera for using this script correctly";

    platform::Handle<platform::GameObject> targetCamera;
    /// Its object's SimpleMovement (moving platforms), taken at start; held for the scene, not used here.
    platform::Handle<platform::Component> movement;

    static void declareFields(platform::Fields<CameraController>& f);

    void start() override;
    void fixedUpdate() override;
};

}   // namespace tollivex
