// Test support for the screens between levels: the shipped scenes on a fresh data folder, with the account and
// ball list a test chooses, taps on their widgets, their texts and dialogs, and what reached the save store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/DefaultContent.h"
#include "data/StorageHandler.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"
#include "support/HeadlessWorld.h"

namespace economytest {

/// While it lives, saving the named file fails, alone or with others as one change: folders stand where the
/// save writes its new content.
class SaveBlocker {
public:
    explicit SaveBlocker(const char* fileName) {
        for (std::string suffix : {".tmp-" + std::to_string(::getpid()), std::string(".pending")}) {
            std::filesystem::path p = tollivex::StorageHandler::filePath(fileName);
            p += suffix;
            std::filesystem::create_directories(p);
            paths_.push_back(p);
        }
    }
    ~SaveBlocker() {
        tollivex::StorageHandler::settle();   // what was asked for while it stood met it
        for (const auto& p : paths_) std::filesystem::remove_all(p);
    }

private:
    std::vector<std::filesystem::path> paths_;
};

class EconomyScreen : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::deleteAll();
        platform::Settings::setInt("soundVolume", 1);
    }

    /// Stores the account and balls, then loads the scene and runs its first frame (every start).
    void open(const std::string& scene, const tollivex::PlayerAccount& pa = tollivex::makeDefaultAccount(),
              const std::vector<tollivex::BallProperties>& balls = tollivex::makeDefaultBalls()) {
        // The screen shown before writes what it holds when it goes; that must happen before the new files.
        hw.world().registerScene("blank", [](platform::World&) {});
        load("blank");
        ASSERT_TRUE(tollivex::StorageHandler::SaveData(pa, "Painfo"));
        ASSERT_TRUE(tollivex::StorageHandler::SaveData(balls, "UpgBallStats"));
        load(scene);
    }
    void load(const std::string& scene) {
        hw.load(scene);
        hw.frames(1);
    }

    platform::GameObject& at(const std::string& path) {
        platform::GameObject* g = hw.find(path);
        EXPECT_NE(g, nullptr) << path;
        if (!g) throw std::runtime_error("no object " + path);
        return *g;
    }
    /// A tap on the widget; false when nothing took it (an inactive or covered widget). The saves it asked for
    /// are written and their outcomes told before it returns, as the next frame of a headless run would.
    bool tap(const std::string& path) {
        platform::GameObject* g = hw.find(path);
        const bool taken = g && platform::WidgetSystem::of(hw.world()).clickObject(*g);
        tollivex::StorageHandler::settle();
        return taken;
    }
    std::string text(const std::string& path) { return at(path).getComponent<platform::Text>()->text; }
    std::string sprite(const std::string& path) {
        auto* image = at(path).getComponent<platform::Image>();
        return image && image->sprite ? image->sprite->name : "";
    }
    bool shown(const std::string& path) { return hw.find(path) != nullptr; }

    /// The open dialog's header and content ("" when none is open), and how many are open.
    std::string dialogHeader() { return dialogPart(0); }
    std::string dialog() { return dialogPart(1); }
    int dialogCount() {
        platform::GameObject& canvas = at("Canvas");
        int open = 0;
        for (int i = 0; platform::GameObject* c = canvas.childAt(i); ++i) open += c->name == "alertDialog(Clone)";
        return open;
    }
    void closeDialog() {
        if (platform::GameObject* d = hw.find("Canvas/alertDialog(Clone)")) hw.world().destroy(*d);
        hw.frames(1);
    }

    tollivex::PlayerAccount stored() { return *tollivex::StorageHandler::LoadData<tollivex::PlayerAccount>("Painfo"); }
    std::vector<tollivex::BallProperties> storedBalls() {
        return *tollivex::StorageHandler::LoadData<std::vector<tollivex::BallProperties>>("UpgBallStats");
    }

    static tollivex::PlayerAccount account(int coins, int diamonds) {
        tollivex::PlayerAccount pa = tollivex::makeDefaultAccount();
        pa.totalCoinCount = coins;
        pa.totalDiamondCount = diamonds;
        return pa;
    }

    testsupport::HeadlessWorld hw;

private:
    std::string dialogPart(int child) {
        platform::GameObject* d = hw.find("Canvas/alertDialog(Clone)");
        if (!d) return "";
        return d->childAt(child)->getComponentInChildren<platform::Text>(true)->text;
    }
};

}   // namespace economytest
