/*
 * Runs the simple result panel from one entry point, start, which binds the buttons, loads the
 * account and the level map and then picks a failure, bonus or completed display from the settings
 * keys. The completed display looks its level up in chapterDetailList, updates the record there
 * and copies it to ld, from which the stars and the next scene's name are taken. Both winning
 * displays end in setAccountValues, which saves pa and chapterDetailList together, so changes to
 * the map have to be made before that call. loaded_ guards the credit, and hasRecord_ guards what
 * depends on ld.
 */
#include "results/ClickAction.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <charconv>
#include <cmath>

#include "data/Money.h"
#include "data/SettingsKeys.h"
#include "data/StorageHandler.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace tollivex {

using platform::Handle;

namespace {

constexpr std::string_view kBonusLevel = "bonus level";
constexpr std::string_view kPrefix = "level ";   // the six characters before the numbers
constexpr int kValleyRecord = 1;                 // a level named by its number alone is a Valley level

// Display names of the events by level number; the fifth shows its number like a chapter level.
const char* const kEventNames[] = {"Run and Collect Event", "Survive Event", "Monster Hunt Event",
                                   "Tower Escape Event"};

void setText(const Handle<platform::Text>& t, const std::string& s) {
    if (platform::Text* text = t.get()) text->text = s;
}
void setShown(const Handle<platform::Button>& b, bool shown) {
    if (platform::Button* button = b.get()) button->gameObject().setActive(shown);
}
// Accepts a string only when the whole of it is one number that fits an int: "12" gives 12, while
// "12a", " 12" and an empty string give nothing. A minus sign is accepted, so callers have to
// check the range themselves.
std::optional<int> number(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

}   // namespace

void ClickAction::declareFields(platform::Fields<ClickAction>& f) {
    f.field("scoreText", &ClickAction::scoreText).field("coinText", &ClickAction::coinText);
    f.field("timeText", &ClickAction::timeText).field("levelText", &ClickAction::levelText);
    f.field("againText", &ClickAction::againText);
    f.field("star1", &ClickAction::star1).field("star2", &ClickAction::star2).field("star3", &ClickAction::star3);
    f.field("SuccessStar", &ClickAction::SuccessStar);
    f.field("nextButton", &ClickAction::nextButton).field("mainmenuButton", &ClickAction::mainmenuButton);
    f.field("tryButton", &ClickAction::tryButton).field("tryAgainButton", &ClickAction::tryAgainButton);
    f.field("levelscore", &ClickAction::levelscore).field("levelcoin", &ClickAction::levelcoin);
    f.field("leveltime", &ClickAction::leveltime).field("levelstring", &ClickAction::levelstring);
}

// Splits at the first dash after the prefix: "level 2-5" gives chapter 2, level 5, and "level 7"
// gives chapter 1, level 7. Whether the map has such a level is not checked here; showCompleted
// tests that before it indexes.
std::optional<ClickAction::Place> ClickAction::parseLevel(const std::string& levelName) {
    if (levelName.size() <= kPrefix.size() || levelName.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    const std::string_view rest = std::string_view(levelName).substr(kPrefix.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos) {
        auto level = number(rest);
        if (!level || *level < 1) return std::nullopt;
        return Place{kValleyRecord, *level};
    }
    auto chapter = number(rest.substr(0, dash));
    auto level = number(rest.substr(dash + 1));
    if (!chapter || !level || *chapter < 0 || *level < 1) return std::nullopt;
    return Place{*chapter, *level};
}

void ClickAction::start() {
    Handle<ClickAction> self(this);
    // The listener holds its own copy of the handle and tests it first, so a click does nothing
    // once the handle no longer resolves.
    auto bind = [this, &self](Handle<platform::Button>& b, void (ClickAction::*op)()) {
        if (b)
            b->onClick.addListener(*this, [self, op] {
                if (self) (self.get()->*op)();
            });
    };
    bind(nextButton, &ClickAction::openNextLevel);
    bind(tryButton, &ClickAction::tryLevel);
    bind(tryAgainButton, &ClickAction::tryLevel);
    bind(mainmenuButton, &ClickAction::openMainmenu);

    auto levels = StorageHandler::LoadData<std::vector<ChapterDetails>>(SaveKind::Levels);
    auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo);
    // One flag covers both loads because the account and the map are saved as one change: with
    // either of them missing, a save would write an empty default in its place.
    loaded_ = levels && account;
    if (levels) chapterDetailList = std::move(*levels);
    if (account) pa = std::move(*account);
    if (!loaded_)
        platform::Log::error("ClickAction: the account or the level map could not be read; nothing is credited");

    // Failure is tested first, so a failed bonus level gets the failure display and credits
    // nothing.
    if (settings::isfailed.get() != 0) showFailure();
    else if (settings::levelname.get() == kBonusLevel) showBonus();
    else showCompleted();
}

// ========================================================================================== displays =====

void ClickAction::showFailure() {
    levelstring = settings::levelname.get();
    setText(levelText, levelstring + " Failed");
    setText(scoreText, "");
    setText(coinText, "");
    setText(timeText, "");
    for (const Handle<platform::Image>& star : {star1, star2, star3}) {
        if (platform::Image* image = star.get()) image->setEnabled(false);
    }
    if (platform::Text* again = againText.get()) again->gameObject().setActive(true);
    setShown(tryButton, true);
    setShown(tryAgainButton, false);
    setShown(nextButton, false);
}

void ClickAction::showBonus() {
    levelcoin = settings::levelcoin.get();
    levelstring = settings::levelname.get();
    setText(scoreText, "");
    setText(coinText, "");
    setText(timeText, "");
    setText(levelText, levelstring + " Completed");
    setShown(nextButton, false);   // the bonus level has no next level
    setAccountValues();
}

void ClickAction::showCompleted() {
    // 1.
    levelscore = settings::levelscore.get();
    levelcoin = settings::levelcoin.get();
    leveltime = settings::leveltime.get();
    // Truncation drops the fraction toward zero, so 12.9 seconds are shown as 12.
    const long secondsLeft = static_cast<long>(std::trunc(leveltime));
    const std::string name = settings::levelname.get();
    // 2-6. The record, its high score and the next level.
    const std::optional<Place> place = parseLevel(name);
    if (place && loaded_ && !chapterDetailList.empty()) {
        // Chapters count from 1 and records from 0, so chapter 2 is record 1. Chapter 0 takes the
        // last record, which is index 6 in a map of seven.
        const int record = place->chapter == 0 ? static_cast<int>(chapterDetailList.size()) - 1 : place->chapter - 1;
        if (record >= 0 && record < static_cast<int>(chapterDetailList.size())) {
            std::vector<LevelDetails>& levels = chapterDetailList[record].levels;
            if (place->level <= static_cast<int>(levels.size())) {
                LevelDetails& d = levels[place->level - 1];
                d.completionScore = std::max(d.completionScore, levelscore);
                // The number of this level, counted from 1, is the index of the next one: after
                // level 3, levels[3] is the fourth. The last level of a record has no successor
                // and is skipped.
                if (place->level < static_cast<int>(levels.size())) levels[place->level].isUnlocked = true;
                // The copy is taken after the high score is updated; a later change to ld would
                // not reach the map that is saved.
                ld = d;
                hasRecord_ = true;
            }
        }
    }
    if (!hasRecord_)
        platform::Log::error("ClickAction: \"" + name + "\" names no level of the map; nothing is recorded");
    // 7. The display name.
    levelstring = name.size() > kPrefix.size() ? name.substr(kPrefix.size()) : name;
    // Event 2 takes entry 1, "Survive Event"; a fifth event keeps the "0-5" set above.
    if (place && place->chapter == 0 && place->level >= 1 && place->level <= 4)
        levelstring = kEventNames[place->level - 1];
    // 8.
    setText(scoreText, "Level Score: " + std::to_string(levelscore));
    setText(coinText, "Level Coin: " + std::to_string(levelcoin));
    setText(timeText, "Time Left: " + std::to_string(secondsLeft) + " sec");
    setText(levelText, "level " + levelstring + " Completed");
    // The next level is offered only where there is one to load: after a chapter's last level, or for a
    // level whose next scene is not in the game, the button would lead nowhere.
    const bool hasNext = hasRecord_ && world().sceneExists(std::string(kPrefix) + std::to_string(ld.LevelNumber + 1));
    setShown(nextButton, hasNext);
    // 9.
    if (hasRecord_) checkStarCount();
    // Runs even without a record: the coins are still credited and the map is saved as it was
    // loaded, provided both loads succeeded.
    setAccountValues();
}

// ============================================================================ stars, credit and saving =====

void ClickAction::checkStarCount() {
    const Handle<platform::Image> stars[] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        // Each star is tested on its own, so one that stays dark does not stop the next. With a
        // threshold of 500, a score of 500 leaves the star dark and 501 lights it.
        if (levelscore <= ld.scoreForEachStar[i]) continue;   // strictly above its threshold
        if (platform::Image* image = stars[i].get()) image->sprite = SuccessStar;
    }
}

void ClickAction::setAccountValues() {
    if (!loaded_) return;
    // Kept by value for the callback, because pa already holds the credit when the outcome of the
    // save is told.
    const PlayerAccount before = pa;
    // Read once, so that the credit and the clearing of the key after the save rest on the same
    // answer.
    const bool diamond = settings::diamond.get() == 1;
    pa.totalCoinCount = addMoney(pa.totalCoinCount, levelcoin);
    if (diamond) pa.totalDiamondCount = addMoney(pa.totalDiamondCount, 1);
    StorageHandler::Save(SaveChange().add(pa).add(chapterDetailList), *this, [this, before, diamond](bool saved) {
        if (!saved) {
            platform::Log::error("ClickAction: the account and the level map could not be saved");
            pa = before;   // not kept: the diamond key stays, so the diamond is not lost either
            setText(againText, "Your coins could not be saved.");
            if (platform::Text* again = againText.get()) again->gameObject().setActive(true);
            return;
        }
        if (diamond) settings::diamond.set(0);
    });
}

// =========================================================================================== buttons =====

void ClickAction::openNextLevel() { world().loadScene(std::string(kPrefix) + std::to_string(ld.LevelNumber + 1)); }

void ClickAction::tryLevel() { world().loadScene(settings::levelname.get()); }

void ClickAction::openMainmenu() { world().loadScene("mainpage"); }

}   // namespace tollivex
