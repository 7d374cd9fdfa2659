// Index: fields · set-up · failure and bonus displays · stars and high score · adverts · buttons
#include "results/LevelCompletedScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <stdexcept>

#include "data/LevelName.h"
#include "data/Money.h"
#include "data/StorageHandler.h"
#include "economy/GoogleInterstitialAdsCreator.h"
#include "economy/GoogleRewardAdsCreator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/AlertDailogScript.h"
#include "data/SettingsKeys.h"

namespace tollivex {

namespace {

/// A set-up step that cannot go on; the message is what the player reads in the title.
class SetUpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kLastLevel = 24;
constexpr int kEventsRecord = 6;         // position of the "Events" chapter record
constexpr int kEventTimeBudget = 6000;   // events count time up from this many seconds
constexpr int kProtectTimeEvent = 5;

// One row per event, found at the event number less 1, so event 2 uses row 1. Callers check the
// range 1 to 5 before they index.
struct EventTexts {
    const char* success;
    const char* failed;
    const char* tip;
};
// Event number 1 to 5.
constexpr EventTexts kEventTexts[] = {
    {"Run and Collect Event Success", "Run and Collect Event Failed",
     "Tip: When you can't hold on anymore, just go to the portal.\nTry Again?"},
    {"Survival Game Success", "Survival Game Failed",
     "Tip: When they become too much, just go to the portal.\nTry Again?"},
    {"Monster Hunt Success", "Monster Hunt Failed", "Tip: Make sure you just hit them on their head.\nTry Again?"},
    {"Tower Climb Success", "Tower Climb Failed", "Tip: if lava comes faster, go to the next portal.\nTry Again?"},
    {"Protect Time Success", "Protect Time Failed",
     "Tip: Always check your timebar and be close to the hourglasses.\nTry Again?"},
};

template <class W>
void setShown(const platform::Handle<W>& widget, bool shown) {
    if (widget) widget->gameObject().setActive(shown);
}

void setText(const platform::Handle<platform::Text>& widget, const std::string& text) {
    if (widget) widget->text = text;
}

}   // namespace

// ================================================================================================= fields =====

void LevelCompletedScript::declareFields(platform::Fields<LevelCompletedScript>& f) {
    f.field("levelTxt", &LevelCompletedScript::levelTxt).field("scoreTxt", &LevelCompletedScript::scoreTxt);
    f.field("coinTxt", &LevelCompletedScript::coinTxt).field("timeTxt", &LevelCompletedScript::timeTxt);
    f.field("healthTxt", &LevelCompletedScript::healthTxt).field("totalTxt", &LevelCompletedScript::totalTxt);
    f.field("highScoreTxt", &LevelCompletedScript::highScoreTxt);
    f.field("newhighScoreTxt", &LevelCompletedScript::newhighScoreTxt);
    f.field("tryagainTxt", &LevelCompletedScript::tryagainTxt);
    f.field("activeStar", &LevelCompletedScript::activeStar).field("levelStars", &LevelCompletedScript::levelStars);
    f.field("diamondImg", &LevelCompletedScript::diamondImg);
    f.field("mainmenuBtn", &LevelCompletedScript::mainmenuBtn)
        .field("nextLevelBtn", &LevelCompletedScript::nextLevelBtn);
    f.field("playAgainBtn", &LevelCompletedScript::playAgainBtn).field("showAdsBtn", &LevelCompletedScript::showAdsBtn);
    f.field("levelStr", &LevelCompletedScript::levelStr).field("gameMode", &LevelCompletedScript::gameMode);
    f.field("chapterlevel", &LevelCompletedScript::chapterlevel).field("chapter", &LevelCompletedScript::chapter);
    f.field("level", &LevelCompletedScript::level).field("score", &LevelCompletedScript::score);
    f.field("coin", &LevelCompletedScript::coin).field("time_", &LevelCompletedScript::time_);
    f.field("health", &LevelCompletedScript::health).field("diamond", &LevelCompletedScript::diamond);
    f.field("total", &LevelCompletedScript::total).field("highscore", &LevelCompletedScript::highscore);
    f.field("panelAction", &LevelCompletedScript::panelAction);
}

// ================================================================================================ set-up =====

void LevelCompletedScript::onEnable() {
    // The set-up credits coins, so it may run only once however often the panel is enabled. The
    // flag is raised before the call, so a set-up that throws is not tried again either.
    if (setUpDone_) return;
    setUpDone_ = true;
    try {
        // setUp and the steps under it throw SetUpError for a reason the player may read. Its
        // handler has to stand before the one for std::exception, its base, which would otherwise
        // catch it and show the general text instead.
        setUp();
    } catch (const SetUpError& e) {
        platform::Log::error("result panel: " + std::string(e.what()));
        setText(levelTxt, std::string("Results unavailable: ") + e.what());
        leaveOnlyTheMenu();
    } catch (const std::exception& e) {
        platform::Log::error("result panel: set-up failed: " + std::string(e.what()));
        setText(levelTxt, "Results unavailable: something went wrong");
        leaveOnlyTheMenu();
    }
}

// Without a parsed level the next and replay actions would load a wrong scene ("level 0-1"); only the way back
// to the main menu stays.
void LevelCompletedScript::leaveOnlyTheMenu() {
    setShown(nextLevelBtn, false);
    setShown(playAgainBtn, false);
}

// Goes from the buttons to the records and then to one of three displays. The buttons are bound
// first because a later step may throw, and the player then still needs the way back to the main
// menu.
void LevelCompletedScript::setUp() {
    // 1. The buttons.
    if (mainmenuBtn) mainmenuBtn->onClick.addListener(*this, [this] { gotoMainMenu(); });
    if (nextLevelBtn) nextLevelBtn->onClick.addListener(*this, [this] { nextLevelAction(); });
    if (playAgainBtn) playAgainBtn->onClick.addListener(*this, [this] { replayAction(); });

    // 2. The records and the finished level.
    auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo);
    if (!account) throw SetUpError("the player account could not be read");
    pa = std::move(*account);
    auto map = StorageHandler::LoadData<std::vector<ChapterDetails>>(SaveKind::Levels);
    if (!map) throw SetUpError("the level map could not be read");
    cd = std::move(*map);
    levelStr = settings::LevelName.get();
    gameMode = settings::GameMode.get();

    // 3. The daily bonus level has a result of its own.
    auto played = LevelName::parse(levelStr);
    // Taken before the lookup below because the bonus result uses no chapter record;
    // passedLevelDetails is not set on this path, and bonusLevelRecords does not touch it.
    if (played && played->kind() == LevelName::Kind::Bonus) {
        bonusLevelRecords();
        return;
    }

    // 4. "level C-N" (an event is chapter 0).
    if (!played || played->kind() == LevelName::Kind::Test)
        throw SetUpError("the level name \"" + levelStr + "\" cannot be read");
    chapterlevel = played->chapter();
    level = played->number();
    // chapterlevel is the number in the scene name, chapter the one in the level map: chapterlevel
    // 2 stays 2 in game mode 0 and becomes 5 in game mode 1, found at record 4. Scene names are
    // built from the first, records are looked up with the second.
    chapter = chapterlevel + 3 * gameMode;

    // 5. No next level after the last one, and none for events.
    if (level == kLastLevel || chapter == 0) setShown(nextLevelBtn, false);

    // 6. The finished level's record.
    int record = chapter == 0 ? kEventsRecord : chapter - 1;
    if (record < 0 || record >= static_cast<int>(cd.size()))
        throw SetUpError("chapter " + std::to_string(chapter) + " is not in the level map");
    std::vector<LevelDetails>& levels = cd[record].levels;
    if (level < 1 || level > static_cast<int>(levels.size()))
        throw SetUpError("level " + std::to_string(level) + " is not in chapter " + std::to_string(chapter));
    // Points into cd, so changes made through it are part of the map that saveData writes. Nothing
    // may add to or remove from cd or this record's levels afterwards, as that could leave the
    // pointer dangling.
    passedLevelDetails = &levels[level - 1];
    highscore = passedLevelDetails->completionScore;

    // 7. Won or lost.
    if (settings::LevelSuccess.get() != 1) {
        // A lost level returns before the credit and the save, so its coins and score are not
        // recorded.
        showFailure();
        return;
    }
    showSuccess();
}

// The order matters: unlocks and scoring change cd, then the account is credited and both are
// saved, and the lines are written last. A change to cd placed after the credit would miss that
// save.
void LevelCompletedScript::showSuccess() {
    // 8. The result lines and stars.
    setShown(tryagainTxt, false);
    for (auto* t : {&scoreTxt, &coinTxt, &timeTxt, &healthTxt, &totalTxt}) setShown(*t, true);
    for (auto& star : levelStars) setShown(star, true);

    // 9. Unlocks: the next level on any success; the next chapter when level 23 is passed.
    if (chapter != 0 && level != kLastLevel) {
        std::vector<LevelDetails>& levels = cd[chapter - 1].levels;
        // level counts from 1 and the vector from 0, so levels[level] is the next level: after
        // level 3 it is the fourth.
        if (level < static_cast<int>(levels.size())) levels[level].isUnlocked = true;
        // A record must follow this one; a damaged map that ends here opens nothing.
        if (level == kLastLevel - 1 && static_cast<int>(cd.size()) > chapter + 1 && !cd[chapter].levels.empty() &&
            !cd[chapter].levels[0].isUnlocked) {
            // cd[chapter] is the record of the following chapter: after chapter 2 it is cd[2],
            // chapter 3. The size test asks for one record more than that, so with seven records
            // chapter 6 opens nothing and the events record at index 6 is left alone. Testing for
            // an already open chapter keeps the dialog from coming up again on a replay.
            cd[chapter].levels[0].isUnlocked = true;
            openInfo("Chapter " + std::to_string(chapter + 1) + " Unlocked",
                     "You are a really good player. You have unlocked Next Chapter. Well Done !");
        }
    }

    // 10. The results and the total.
    readResults();

    // 11. Title, stars and high score.
    if (chapter != 0) {
        setText(levelTxt, "Level " + std::to_string(chapterlevel) + "-" + std::to_string(level) + " Success");
        setScoreAndStars();
    } else {
        // Throws before the credit, so an event without texts saves nothing and ends in the
        // handlers of onEnable.
        if (level < 1 || level > 5) throw SetUpError("event " + std::to_string(level) + " is unknown");
        setText(levelTxt, kEventTexts[level - 1].success);
        if (level == kProtectTimeEvent) {
            total = score;
        } else {
            // With a LevelTime of 5940, time_ becomes 60; a score of 300 and a health of 50 then
            // give 300 + 100 + 600 = 1000. The total is worked out again because readResults used
            // the raw time.
            time_ = kEventTimeBudget - settings::LevelTime.get();
            total = score + 2 * health + 10 * time_;
        }
        setScoreAndStarsForEvent();
    }

    // 12. The advert offer, then the credit and the save.
    setShowAds();
    setPlayerCoinAndDiamond();

    // 13. The result lines.
    writeResultLines();
}

// Copies the level's results from the settings and forms the usual total: score 500, health 80 and
// time 30 give 500 + 160 + 300 = 960. The stars and the high score are judged by total, so this
// has to run before them; events then adjust total for their own rules.
void LevelCompletedScript::readResults() {
    score = settings::LevelScore.get();
    coin = settings::LevelCoin.get();
    time_ = settings::LevelTime.get();
    health = settings::LevelHealth.get();
    diamond = settings::LevelDiamond.get();
    total = score + 2 * health + 10 * time_;
    if (diamondImg) diamondImg->setEnabled(diamond == 1);
}

void LevelCompletedScript::writeResultLines() {
    setText(scoreTxt, "Score: " + std::to_string(score));
    setText(coinTxt, "Coin: " + std::to_string(coin));
    setText(timeTxt, "Time: " + std::to_string(time_));
    setText(healthTxt, "Health: " + std::to_string(health));
    setText(totalTxt, "Total: " + std::to_string(total));
}

// ===================================================================================== failure and bonus =====

void LevelCompletedScript::showFailure() {
    setShown(tryagainTxt, true);
    for (auto* t : {&scoreTxt, &coinTxt, &timeTxt, &healthTxt, &highScoreTxt, &totalTxt}) setShown(*t, false);
    setShown(nextLevelBtn, false);
    for (auto& star : levelStars) setShown(star, false);
    // The record's chapter number, so a failed time-attack level shows 4 to 6.
    setText(levelTxt, "Level " + std::to_string(chapter) + "-" + std::to_string(level) + " Failed");
    if (chapter != 0) {
        setText(tryagainTxt, "Tip: You can use your inventory items and upgrade your ball.  \n Try Again?");
    } else if (level >= 1 && level <= 5) {
        setText(levelTxt, kEventTexts[level - 1].failed);
        setText(tryagainTxt, kEventTexts[level - 1].tip);
    }
}

// Needs no level record: there is no high score, star count or unlock here, and only a win is
// credited.
void LevelCompletedScript::bonusLevelRecords() {
    setShown(nextLevelBtn, false);
    setShown(playAgainBtn, false);
    if (settings::LevelSuccess.get() != 1) {
        setText(levelTxt, "Bonus Failed.. ");
        setShown(tryagainTxt, true);
        setText(tryagainTxt, "Maybe Tomorrow..");
        for (auto* t : {&scoreTxt, &coinTxt, &timeTxt, &healthTxt, &highScoreTxt, &totalTxt}) setShown(*t, false);
        for (auto& star : levelStars) setShown(star, false);
        return;
    }
    setText(levelTxt, "Bonus Completed");
    setShown(tryagainTxt, false);
    // A win lights the whole row whatever the score, as no thresholds are involved.
    for (auto& star : levelStars) {
        setShown(star, true);
        if (star && activeStar) star->sprite = activeStar;
    }
    readResults();
    for (auto* t : {&scoreTxt, &coinTxt, &timeTxt, &healthTxt, &totalTxt}) setShown(*t, true);
    writeResultLines();
    setShown(highScoreTxt, false);
    setPlayerCoinAndDiamond();
}

// ==================================================================================== stars and high score =====

int LevelCompletedScript::lightStars() {
    const auto& t = passedLevelDetails->scoreForEachStar;
    // Thresholds are stored highest first; each star needs the one before it.
    const int needed[] = {t[2], t[1], t[0]};
    int lit = 0;
    // Equality is enough here. With stored thresholds of 900, 600 and 300 and a total of 700,
    // needed holds 300, 600 and 900: the first two pass, the third stops the loop, and 2 is
    // returned.
    while (lit < 3 && total >= needed[lit]) {
        // Only the picture depends on the widget and the sprite; the count rises regardless, so a
        // panel with fewer star images still records what was earned.
        if (lit < static_cast<int>(levelStars.size()) && levelStars[lit] && activeStar)
            levelStars[lit]->sprite = activeStar;
        ++lit;
    }
    return lit;
}

// The comparison is strict, so equalling the old score does not bring up the new high score text.
// highscore is set on both paths because the last line prints it.
void LevelCompletedScript::recordHighScore() {
    if (passedLevelDetails->completionScore < total) {
        passedLevelDetails->completionScore = total;
        highscore = total;
        if (newhighScoreTxt) newhighScoreTxt->setEnabled(true);
    } else {
        highscore = passedLevelDetails->completionScore;
    }
    setText(highScoreTxt, "High Score \n" + std::to_string(highscore));
}

void LevelCompletedScript::setScoreAndStars() {
    int old = passedLevelDetails->achievedStarCount;
    int lit = lightStars();
    // The best count is kept, so a poorer replay takes no stars away. The chapter's sum grows only
    // by the difference: going from 1 star to 3 adds 2, and repeating the same result adds
    // nothing.
    if (lit > passedLevelDetails->achievedStarCount) passedLevelDetails->achievedStarCount = lit;
    if (passedLevelDetails->achievedStarCount > old)
        cd[chapter - 1].collectedStarCount += passedLevelDetails->achievedStarCount - old;
    recordHighScore();
}

void LevelCompletedScript::setScoreAndStarsForEvent() {
    lightStars();
    std::vector<LevelDetails>& events = cd[kEventsRecord].levels;
    // Index 1 is the middle threshold, the one the second star needs, so two stars open the next
    // event. events[level] is that next event, and one already open brings no second dialog.
    if (level != kProtectTimeEvent && total >= passedLevelDetails->scoreForEachStar[1] &&
        level < static_cast<int>(events.size()) && !events[level].isUnlocked) {
        events[level].isUnlocked = true;
        openInfo("New Event", "Well Done ! You Have Unlocked Next Event.");
    }
    recordHighScore();
}

// Only tells the player: without a dialog, the unlock made by the caller still stands.
void LevelCompletedScript::openInfo(const std::string& header, const std::string& content) {
    auto* dialog = AlertDailogScript::on(world());
    if (!dialog) {
        platform::Log::warning("result panel: no dialog on \"Canvas\" for \"" + header + "\"");
        return;
    }
    dialog->openDialog("info", header, content, nullptr, nullptr);
}

// =============================================================================================== adverts =====

void LevelCompletedScript::setPlayerCoinAndDiamond() {
    // Adds the result on every call, so it may run only once for a result; the advert's doubling
    // has its own method.
    pa.totalCoinCount = addMoney(pa.totalCoinCount, coin);
    pa.totalDiamondCount = addMoney(pa.totalDiamondCount, diamond);
    saveData();
}

// The account and the map as one change: a crash never leaves the coins credited without the level recorded
// and the next one unlocked, or the other way round. The panel shows the results at once while the writer
// keeps them; a save that fails is told as the panel's failure instead of a credit that is not kept.
void LevelCompletedScript::saveData() {
    StorageHandler::Save(SaveChange().add(pa).add(cd), *this, [this](bool saved) {
        if (!saved) progressNotSaved();
    });
}

void LevelCompletedScript::progressNotSaved() {
    // pa and cd still hold the unsaved gains, so the flag has to stop later uses of them:
    // addCoinFromAds reads it to refuse the doubling, whose save would store those coins, and
    // triggerBtnAction reads it to allow only the main menu.
    progressLost_ = true;
    platform::Log::error("result panel: the progress could not be saved");
    setText(levelTxt, "Results unavailable: the progress could not be saved");
    for (auto* t : {&scoreTxt, &coinTxt, &timeTxt, &healthTxt, &totalTxt}) setText(*t, "");
    leaveOnlyTheMenu();
    setShown(showAdsBtn, false);   // no doubling of coins that were not kept
}

void LevelCompletedScript::setShowAds() {
    GoogleRewardAdsCreator* ads = GoogleRewardAdsCreator::find(world());
    if (settings::DoubleCoin_Reward_Watch_Ads_Count.get() <= 0 || !ads) return;
    // Loading comes before the listener is attached: a newly loaded advert has a new handle, and a
    // listener put on the old one would miss its reward.
    if (!ads->rewardedAd.isLoaded()) ads->loadRewardedAd();
    // Attached to the current handle: a later advert (a new handle) never pays this result.
    ads->rewardedAd.onUserEarnedReward().add(*this, [this](const platform::Reward& r) { addCoinFromAds(r); });
    if (showAdsBtn) {
        showAdsBtn->gameObject().setActive(true);
        showAdsBtn->onClick.removeAllListeners();
        showAdsBtn->onClick.addListener(*this, [this] { showRewardAds(); });
    }
}

void LevelCompletedScript::showRewardAds() {
    if (GoogleRewardAdsCreator* ads = GoogleRewardAdsCreator::find(world())) ads->showRewardedAd();
    setShown(showAdsBtn, false);
}

// The reward's own amount is ignored; what is paid is the level's coin and diamond again.
void LevelCompletedScript::addCoinFromAds(const platform::Reward&) {
    setShown(showAdsBtn, false);
    if (progressLost_) return;
    setPlayerCoinAndDiamondFromAd();
}

// Credits the same result a second time: with 100 coins before a level worth 40, the first credit
// made 140 and this one makes 180, shown as 80 (x2). Only pa is saved, because the advert changes
// nothing in the map. The coin line and the counter of offers change only after the save has
// succeeded.
void LevelCompletedScript::setPlayerCoinAndDiamondFromAd() {
    const int coinsBefore = pa.totalCoinCount, diamondsBefore = pa.totalDiamondCount;
    pa.totalCoinCount = addMoney(pa.totalCoinCount, coin);
    pa.totalDiamondCount = addMoney(pa.totalDiamondCount, diamond);
    StorageHandler::Save(SaveChange().add(pa), *this, [this, coinsBefore, diamondsBefore](bool saved) {
        if (!saved) {
            platform::Log::error("result panel: the doubled coins could not be saved");
            pa.totalCoinCount = coinsBefore;   // nothing shown as doubled, and the advert is not counted
            pa.totalDiamondCount = diamondsBefore;
            return;
        }
        setText(coinTxt, "Coin: " + std::to_string(2 * coin) + "  (x2)");
        settings::DoubleCoin_Reward_Watch_Ads_Count.set(settings::DoubleCoin_Reward_Watch_Ads_Count.get() - 1);
    });
}

// =============================================================================================== buttons =====

void LevelCompletedScript::gotoMainMenu() { checkAdStatus("menu"); }
void LevelCompletedScript::nextLevelAction() { checkAdStatus("next"); }
void LevelCompletedScript::replayAction() { checkAdStatus("replay"); }

// Decides whether an advert comes between a button and its action, which panelAction keeps for
// triggerBtnAction because the advert closes later. A lost level or a counter below 0 goes
// straight on and raises the counter: from -2, two presses pass without an advert and bring it to
// 0.
void LevelCompletedScript::checkAdStatus(const std::string& type) {
    panelAction = type;
    int success = settings::LevelSuccess.get();
    int passed = settings::Pass_Ads_Counter.get();
    if (passed < 0 || success == 0) {
        settings::Pass_Ads_Counter.set(passed + 1);
        triggerBtnAction();
        return;
    }
    if (success != 1) return;
    GoogleInterstitialAdsCreator* ads = GoogleInterstitialAdsCreator::find(world());
    if (ads && ads->interstitial.isLoaded()) {
        ads->interstitial.onAdClosed().add(*this, [this] { triggerBtnAction(); });
        ads->showInterstitialAd();
    } else {
        triggerBtnAction();
    }
    // Set to 0 whether or not an advert was ready. GameLevelMenu counts restarts with the same
    // key, so a won level starts that count afresh.
    settings::Pass_Ads_Counter.set(0);
}

void LevelCompletedScript::triggerBtnAction() {
    // A button pressed before the won level's save was told: its outcome decides where the player may go.
    if (StorageHandler::saving()) StorageHandler::settle();
    // Read after settle, which may only now have told of a failed save and raised the flag; the
    // button pressed then leads to the main page.
    if (progressLost_) panelAction = "menu";
    if (panelAction == "next") {
        // Built from chapterlevel, the number scene names carry: in game mode 1, level 2-3 leads
        // on to 2-4 although its record is that of chapter 5.
        world().loadScene(
            (chapterlevel == 0 ? LevelName::event(level + 1) : LevelName::chapterLevel(chapterlevel, level + 1))
                .sceneName());
    } else if (panelAction == "replay") {
        world().loadScene(settings::LevelName.get());
    } else {
        world().loadScene("mainpage");
    }
}

}   // namespace tollivex
