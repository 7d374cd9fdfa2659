// The result panel of every level and event scene: turns the stored results of a finished play into the
// total, the stars, the high score, the unlocks and the credited coins, and wires its three buttons.
//
// The panel stays inactive in its scene until the in-level controller has written "LevelSuccess" and
// activates it; it sets itself up once, when it first becomes active. A failure of the set-up (a save file
// that is missing, a scene name that does not parse, a level outside the records) stops it where it is: the
// title says what failed, the log holds the detail, and nothing after the failing step is credited or saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/ChapterDetails.h"
#include "data/PlayerAccount.h"
#include "platform/ads/Ads.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class LevelCompletedScript : public platform::Component {
public:
    // --- widgets and sprites of the scene ----------------------------------------------------------------
    platform::Handle<platform::Text> levelTxt;
    platform::Handle<platform::Text> scoreTxt, coinTxt, timeTxt, healthTxt, totalTxt;
    platform::Handle<platform::Text> highScoreTxt;
    platform::Handle<platform::Text> newhighScoreTxt;   // enabled only for a new high score
    platform::Handle<platform::Text> tryagainTxt;
    std::shared_ptr<platform::Sprite> activeStar;
    std::vector<platform::Handle<platform::Image>> levelStars;   // first, second, third star
    platform::Handle<platform::Image> diamondImg;
    platform::Handle<platform::Button> mainmenuBtn, nextLevelBtn, playAgainBtn, showAdsBtn;

    // --- state ---------------------------------------------------------------------------------------------
    std::string levelStr;
    int gameMode = 0;
    int chapterlevel = 0;   // chapter number in the scene name, 0 for events
    int chapter = 0;        // 1-based chapter record: chapterlevel + 3 × gameMode; 0 for events
    int level = 0;          // level number in the scene name (the event number for events)
    int score = 0, coin = 0, time_ = 0, health = 0, diamond = 0;
    int total = 0;
    int highscore = 0;
    PlayerAccount pa;
    std::vector<ChapterDetails> cd;
    LevelDetails* passedLevelDetails = nullptr;   // points into cd
    std::string panelAction;                      // "menu", "next" or "replay", waiting for an advert

    static void declareFields(platform::Fields<LevelCompletedScript>& f);

    void bonusLevelRecords();
    void setScoreAndStars();
    void setScoreAndStarsForEvent();
    void setShowAds();
    void setPlayerCoinAndDiamond();
    /// The account and the map as one change; a failure, when it is told, takes the results off the panel.
    void saveData();
    void showRewardAds();
    void addCoinFromAds(const platform::Reward& args);
    /// Credits the coins once more and saves them; shown as doubled (and the advert counted) once they are
    /// kept, taken back when they could not be.
    void setPlayerCoinAndDiamondFromAd();
    void gotoMainMenu();
    void nextLevelAction();
    void replayAction();
    void checkAdStatus(const std::string& type);
    void triggerBtnAction();

    void onEnable() override;

private:
    void setUp();
    void leaveOnlyTheMenu();
    void showFailure();
    void showSuccess();
    /// The stored results of the play, its total and the diamond image.
    void readResults();
    void writeResultLines();
    /// Lights the stars against the finished level's thresholds; returns how many are lit.
    int lightStars();
    void recordHighScore();
    void openInfo(const std::string& header, const std::string& content);

    /// Told that the won level could not be saved.
    void progressNotSaved();

    bool setUpDone_ = false;
    bool progressLost_ = false;   // the won level's save failed: only the way to the menu is left
};

}   // namespace tollivex
