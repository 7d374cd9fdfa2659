/*
 * Sets up the main menu: start adopts or drops the scene's music and click objects, applies the
 * stored volumes, connects the buttons and shows pending save notices. Whether the static source
 * handles are empty decides if this visit keeps its own objects or destroys them. The button
 * handlers play the click first and then load a scene or open a dialog, and no dialog is opened
 * over one that is already open.
 */
#include "ui/MainMenuScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/World.h"
#include "platform/store/Files.h"
#include "ui/AlertDailogScript.h"
#include "data/SettingsKeys.h"

namespace tollivex {

using platform::AudioSource;
using platform::Handle;

Handle<AudioSource> MainMenuScript::aaudioSource;
Handle<AudioSource> MainMenuScript::amusicSource;

namespace {
// The scene's own copy of a kept object goes: only the kept one plays and answers to its tag.
void dropSceneCopy(platform::Handle<platform::GameObject>& copy, const Handle<AudioSource>& kept) {
    // The identity test protects the kept object: if the copy is the very object that carries the
    // kept source, destroying it would end the sound. With either handle empty nothing is
    // destroyed.
    if (copy && kept && &kept->gameObject() != copy.get()) copy->world().destroy(*copy);
}
}   // namespace

void MainMenuScript::declareFields(platform::Fields<MainMenuScript>& f) {
    f.field("startGameBtn", &MainMenuScript::startGameBtn).field("ExitGameBtn", &MainMenuScript::ExitGameBtn);
    f.field("ShopBtn", &MainMenuScript::ShopBtn).field("achievementBtn", &MainMenuScript::achievementBtn);
    f.field("dailyRewardBtn", &MainMenuScript::dailyRewardBtn).field("optionBtn", &MainMenuScript::optionBtn);
    f.field("creditBtn", &MainMenuScript::creditBtn);
    f.field("musicobj", &MainMenuScript::musicobj).field("audioobj", &MainMenuScript::audioobj);
}

void MainMenuScript::start() {
    // 1. The music: kept and started on the first visit, and again after a level destroyed it.
    if (!amusicSource && musicobj) {
        // An object without an AudioSource leaves the static handle empty, so it is not kept and
        // the next visit tries again.
        amusicSource = musicobj->getComponent<AudioSource>();
        if (amusicSource) {
            amusicSource->play();
            world().dontDestroyOnLoad(*musicobj);
        }
    } else {
        dropSceneCopy(musicobj, amusicSource);
    }
    // 2. The click sound: kept, not played.
    if (!aaudioSource && audioobj) {
        aaudioSource = audioobj->getComponent<AudioSource>();
        if (aaudioSource) world().dontDestroyOnLoad(*audioobj);
    } else {
        dropSceneCopy(audioobj, aaudioSource);
    }
    // 3. Volumes from the options, on every visit.
    if (amusicSource) amusicSource->volume = static_cast<float>(settings::musicVolume.get());
    if (aaudioSource) aaudioSource->volume = static_cast<float>(settings::soundVolume.get());
    // 4. The buttons.
    auto bind = [this](Handle<platform::Button>& b, std::function<void()> f) {
        if (b) b->onClick.addListener(*this, std::move(f));
    };
    bind(startGameBtn, [this] { StartGame(); });
    bind(ExitGameBtn, [this] { ExitGame(); });
    bind(ShopBtn, [this] { GotoShop(); });
    bind(achievementBtn, [this] { GotoAchievements(); });
    bind(optionBtn, [this] { GotoOptions(); });
    bind(creditBtn, [this] { GotoCredits(); });
    bind(dailyRewardBtn, [this] { GotoDailyReward(); });
    // 5. Saves that could not be read, and what was restored, are told here and not only in the log.
    tellStoreNotices();
}

void MainMenuScript::tellStoreNotices() {
    if (AlertDailogScript::isOpen(world())) return;   // kept for the next visit
    auto* dialog = AlertDailogScript::on(world());
    if (!dialog) return;
    // Taken only after both dialog checks, so an early return leaves the notices waiting for a
    // later visit.
    const std::vector<std::string> notices = platform::store::takeNotices();
    if (notices.empty()) return;
    std::string text;
    // The line break goes in only once the text holds something, so two notices make two lines
    // with no blank line before them.
    for (const std::string& n : notices) text += (text.empty() ? "" : "\n") + n;
    dialog->openDialog("info", "Saved Progress", text);
}

void MainMenuScript::click() {
    if (aaudioSource) aaudioSource->play();
}

void MainMenuScript::StartGame() {
    click();
    world().loadScene("gamemode");
}

void MainMenuScript::ExitGame() {
    click();
    if (AlertDailogScript::isOpen(world())) return;   // never two confirmations
    // This dialog is looked up on the menu's own object, not through the world as in the other
    // handlers. Quitting happens only in its callback, so without the component a press just
    // clicks.
    if (auto* dialog = getComponent<AlertDailogScript>())
        dialog->openDialog("dialog", "Are You Sure?", "Are You Sure You Want to Leave?", [this] { quitGame(); });
}

void MainMenuScript::quitGame() { world().requestQuit(); }

void MainMenuScript::GotoShop() {
    click();
    world().loadScene("shop");
}

void MainMenuScript::GotoAchievements() {
    click();
    world().loadScene("achievement");
}

void MainMenuScript::GotoOptions() {
    click();
    world().loadScene("options");
}

void MainMenuScript::GotoCredits() {
    click();
    world().loadScene("credits");
}

void MainMenuScript::GotoDailyReward() {
    click();
    // Only a stored 1 opens the reward page; any other value leads to the info dialog, or to
    // nothing more than the click when a dialog is already open or none is found.
    if (settings::canHaveReward.get() == 1) {
        world().loadScene("rewardpage");
        return;
    }
    if (AlertDailogScript::isOpen(world())) return;
    if (auto* dialog = AlertDailogScript::on(world()))
        dialog->openDialog("info", "Can't Enter", "   You Have Already Collect Today's Reward. Come Back Tomorrow.   ");
}

}   // namespace tollivex
