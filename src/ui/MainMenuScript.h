// The main menu ("mainpage"): seven buttons, and the menu music and click sound that it keeps alive across
// every later scene load.
//
// The music and click objects of the scene are kept on the first visit (the music starts then); later visits
// find the kept ones still alive and drop their own copies, so one music plays on through the menu screens
// and the tags "menuplayer" and "audioplayer" always name the kept sources. A level scene destroys the kept
// music; the next visit keeps and starts the scene's own again.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"

namespace tollivex {

class MainMenuScript : public platform::Component {
public:
    platform::Handle<platform::Button> startGameBtn, ExitGameBtn, ShopBtn, achievementBtn, dailyRewardBtn, optionBtn,
        creditBtn;
    platform::Handle<platform::GameObject> musicobj;   // carries the menu music
    platform::Handle<platform::GameObject> audioobj;   // carries the click sound
    /// The kept sources; empty until the first visit, gone when their object is destroyed.
    static platform::Handle<platform::AudioSource> aaudioSource;
    static platform::Handle<platform::AudioSource> amusicSource;

    static void declareFields(platform::Fields<MainMenuScript>& f);

    void StartGame();
    void ExitGame();
    void quitGame();
    void GotoShop();
    void GotoAchievements();
    void GotoOptions();
    void GotoCredits();
    void GotoDailyReward();

    void start() override;

private:
    /// Opens one info dialog with what the stores could not read and what they restored, if anything.
    void tellStoreNotices();
    void click();
};

}   // namespace tollivex
