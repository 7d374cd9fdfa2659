// The options screen ("options"): sound, music, tutorials, the camera's turning speed, and on the desktop full
// screen and the master volume. Every change is stored at once and heard or seen at once.
//
// A switch reads its state from its button's picture, not from the store: the picture starts from the store
// and every press flips both. Sound and music act on the kept sources the main menu set up (found by their
// tags "audioplayer" and "menuplayer"), so a switched-off music stops here and stays silent on the way back.
// The confirmation click plays only while sound is on, so switching sound off is itself silent.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace platform {
class World;
}

namespace tollivex {

class OptionScript : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> checkedSprite, emptySprite;   // a switched-on and a switched-off box
    platform::Handle<platform::Button> musicBtn, soundBtn, menuBtn, tutorialBtn, slowBtn, normalBtn, fastBtn;
    platform::Handle<platform::GameObject> audioo;   // the kept click ("audioplayer"), found at start
    // The desktop's own: a full-screen switch and the master volume, a step down, a step up and its reading.
    platform::Handle<platform::Button> fullScreenBtn, volumeDownBtn, volumeUpBtn;
    // The look of the 3D world: on the finished one (shadows, textures, fog), off the plain one.
    platform::Handle<platform::Button> fineLookBtn;
    platform::Handle<platform::Text> volumeText;

    /// "cameraSpeed" by step 1 (slow), 2 (normal) and 3 (fast).
    static constexpr int kCameraSpeeds[] = {80, 120, 160};
    static constexpr int kVolumeStep = 10;   // per cent

    static void declareFields(platform::Fields<OptionScript>& f);

    void openCloseSound();
    void openCloseMusic();
    void openCloseTutorial();
    /// Step 1, 2 or 3; any other changes nothing (but still clicks).
    void setCameraSpeed(int type);
    void openCloseFullScreen();
    /// "graphicsQuality" "high" or "low", seen at once.
    void openCloseFineLook();
    /// The master volume `steps` of kVolumeStep up (positive) or down, held within 0 and 100.
    void changeVolume(int steps);
    void gotoMainMenu();

    /// "masterVolume" as a gain of 0 to 1 (absent reads as full), applied to the world's mixer.
    static void applyMasterVolume(platform::World& world);
    /// "masterVolume" in per cent, 0 to 100; 100 while absent.
    static int masterVolumePercent();

    void start() override;

private:
    /// Flips the switch shown on `button` and returns its new value (1 on, 0 off).
    int toggle(platform::Button* button);
    void showSwitch(platform::Button* button, bool on);
    void markCameraSpeed();
    void showVolume();
    void confirm();
};

}   // namespace tollivex
