/*
 * Builds the achievement list from saved records and pays out claims. start loads the records into
 * members, then placeEntry makes one entry per achievement and tests its goal. A click on a claim
 * button reaches setDoneAndGetReward, which changes the members first, queues one save and, in its
 * callback, either updates the entry or puts the members back. The click listeners hold positions
 * in achievementList, so its order must stay as loaded while entries exist.
 */
#include "economy/AchievementScript.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>
#include <numeric>

#include "data/BallProperties.h"
#include "data/Money.h"
#include "data/SettingsKeys.h"
#include "data/StorageHandler.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/AlertDailogScript.h"
#include "ui/ClickSound.h"

namespace tollivex {

using platform::GameObject;
using platform::Handle;

namespace {

// Children of an entry, in order.
enum Part { kMark = 0, kHeader = 1, kTitle = 2, kReward = 3, kClaim = 4 };

struct RewardRow {
    const char* code;
    int PlayerAccount::*count;
};
// applyReward matches the code exactly and raises the counter its member pointer names: "psh" with
// a rewardCount of 2 adds 2 to portableSmallHourglassCount.
const RewardRow kRewards[] = {
    {"coin", &PlayerAccount::totalCoinCount},           {"psh", &PlayerAccount::portableSmallHourglassCount},
    {"pbh", &PlayerAccount::portableBigHourglassCount}, {"pnh", &PlayerAccount::portableNewHourglassCount},
    {"caf", &PlayerAccount::coinAttractorFruitCount},   {"shf", &PlayerAccount::smallHealFruitCount},
    {"bhf", &PlayerAccount::bigHealFruitCount},         {"fhf", &PlayerAccount::freshHealFruitCount},
    {"rf", &PlayerAccount::resurrectionFruitCount},
};
constexpr std::string_view kBallReward = "ball";
constexpr std::size_t kUpgradeTitlePrefix = 14;   // "Fully upgrade " before the ball's name

platform::Image* imageAt(GameObject& entry, Part part) {
    GameObject* g = entry.childAt(part);
    return g ? g->getComponent<platform::Image>() : nullptr;
}
void setTextAt(GameObject& entry, Part part, const std::string& s) {
    GameObject* g = entry.childAt(part);
    if (auto* t = g ? g->getComponentInChildren<platform::Text>(true) : nullptr) t->text = s;
}

// The ball is named only by the title's text: "Fully upgrade Golf Ball" loses its first 14
// characters and leaves "Golf Ball". The length test keeps substr from throwing on a title shorter
// than the prefix.
bool ballFullyUpgraded(const std::string& title) {
    auto balls = StorageHandler::LoadData<std::vector<BallProperties>>(SaveKind::UpgBallStats);
    if (!balls || balls->empty()) return false;
    const std::string name = title.size() > kUpgradeTitlePrefix ? title.substr(kUpgradeTitlePrefix) : "";
    auto it = std::find_if(balls->begin(), balls->end(), [&](const BallProperties& b) { return b.name == name; });
    const BallProperties& ball = it != balls->end() ? *it : balls->front();   // a title naming no ball: the first
    return std::all_of(ball.currentLevels.begin(), ball.currentLevels.end(),
                       [&](int level) { return level == ball.maxUpgradeLevel; });
}

}   // namespace

void AchievementScript::declareFields(platform::Fields<AchievementScript>& f) {
    f.field("achievementItem", &AchievementScript::achievementItem)
        .field("contentPanel", &AchievementScript::contentPanel);
    f.field("doneSprite", &AchievementScript::doneSprite).field("notDoneSprite", &AchievementScript::notDoneSprite);
    f.field("collectSprite", &AchievementScript::collectSprite);
    f.field("cantCollectedSprite", &AchievementScript::cantCollectedSprite);
    f.field("mainMenuBtn", &AchievementScript::mainMenuBtn).field("rowCount", &AchievementScript::rowCount);
}

void AchievementScript::start() {
    // 1.
    Handle<AchievementScript> self(this);
    if (platform::Button* b = mainMenuBtn.get())
        b->onClick.addListener(*this, [self] {
            if (self) self->gotoMainMenu();
        });
    // 2. Without all three files no goal can be told and no claim kept: the list stays empty.
    auto list = StorageHandler::LoadData<std::vector<Achievement>>(SaveKind::Achievements);
    auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo);
    auto levels = StorageHandler::LoadData<std::vector<ChapterDetails>>(SaveKind::Levels);
    if (!list || !account || !levels) {
        platform::Log::error("AchievementScript: the achievements, the account or the level map could not be read");
        return;
    }
    achievementList = std::move(*list);
    pa = std::move(*account);
    chapterList = std::move(*levels);
    // Set only once all three records are in place; until then setDoneAndGetReward refuses, so a
    // failed load never leads to a save of empty records.
    loaded_ = true;
    // 3-6.
    for (int i = 0; i < static_cast<int>(achievementList.size()); ++i) placeEntry(i);
    // The list is as tall as its rows, so it scrolls exactly to its last one.
    const int rows = (static_cast<int>(achievementList.size()) + 1) / 2;
    // Five achievements give (5 + 1) / 2 = 3 rows and a height of 600. rowCount can't serve here:
    // it rises only after a right-hand entry, so from 0 it would end at 2.
    if (auto* r = contentPanel ? contentPanel->getComponent<platform::RectTransform>() : nullptr)
        r->sizeDelta.y = rows * kRowStep;
}

// Entries fill each row from left to right, so the calls must come in index order. With rowCount
// starting at 0, index 2 lands at (0, -200) and index 3 at (850, -200).
void AchievementScript::placeEntry(int i) {
    if (!achievementItem) return;
    GameObject& entry = world().instantiate(*achievementItem, contentPanel ? &contentPanel->transform() : &transform());
    const bool odd = i % 2 == 1;
    if (auto* r = entry.getComponent<platform::RectTransform>())
        r->anchoredPosition = {odd ? kColumnStep : 0, -rowCount * kRowStep};
    if (odd) ++rowCount;
    const Achievement& a = achievementList[i];
    if (platform::Image* mark = imageAt(entry, kMark)) mark->sprite = a.isCompleted ? doneSprite : notDoneSprite;
    setTextAt(entry, kHeader, a.header);
    setTextAt(entry, kTitle, a.title);
    setTextAt(entry, kReward, a.reward);
    // The cheap test comes first: a goal of type 5 loads the ball statistics, which a finished
    // entry doesn't need.
    const bool claimable = !a.isCompleted && checkCompletedAchievements(a);
    if (GameObject* claim = entry.childAt(kClaim)) {
        if (auto* image = claim->getComponent<platform::Image>())
            image->sprite = claimable ? collectSprite : cantCollectedSprite;
        claim->setActive(claimable);
        if (auto* button = claim->getComponent<platform::Button>(); button && claimable) {
            Handle<AchievementScript> self(this);
            Handle<GameObject> item(entry);
            button->onClick.addListener(*this, [self, item, i] {
                if (self && item) self->setDoneAndGetReward(*item.get(), i);
            });
        }
    }
    entry.setActive(true);
}

// requiredCount changes meaning with the type: a chapter's number for type 2, unused for type 5,
// and a minimum to reach for the others. An unknown type never holds, so its entry gets no claim
// button.
bool AchievementScript::checkCompletedAchievements(const Achievement& a) const {
    switch (a.type) {
        case 1:
            return static_cast<int>(pa.ownBallList.size()) >= a.requiredCount;
        case 2: {
            const int at = a.requiredCount - 1;
            // Chapters count from 1: a requiredCount of 3 tests chapterList[2], while 0 gives -1
            // and fails. The empty check is needed because all_of is true for an empty range.
            if (at < 0 || at >= static_cast<int>(chapterList.size()) || chapterList[at].levels.empty()) return false;
            const auto& levels = chapterList[at].levels;
            return std::all_of(levels.begin(), levels.end(),
                               [](const LevelDetails& l) { return l.completionScore != 0; });
        }
        case 3: {
            // Summed wide: a damaged map with huge counts must not wrap round to a small number.
            const long long stars =
                std::accumulate(chapterList.begin(), chapterList.end(), 0LL,
                                [](long long s, const ChapterDetails& c) { return s + c.collectedStarCount; });
            return stars >= a.requiredCount;
        }
        case 4:
            return settings::Constant_Login_Day_Count.get() >= a.requiredCount;
        case 5:
            return ballFullyUpgraded(a.title);
        case 6:
            return pa.totalCoinCount >= a.requiredCount;
        default:
            return false;
    }
}

void AchievementScript::applyReward(const Achievement& a, PlayerAccount& account) {
    if (a.rewardType == kBallReward) {
        auto& owned = account.ownBallList;
        // The reward text doubles as the ball's name here. A ball already owned is not listed
        // twice, since goal type 1 counts the entries of this list.
        if (std::find(owned.begin(), owned.end(), a.reward) == owned.end()) owned.push_back(a.reward);
        return;
    }
    for (const RewardRow& row : kRewards) {
        if (a.rewardType != row.code) continue;
        account.*row.count = addMoney(account.*row.count, a.rewardCount);
        return;
    }
    // An unknown code grants nothing; the claim still counts.
}

void AchievementScript::setDoneAndGetReward(GameObject& item, int index) {
    if (!loaded_ || index < 0 || index >= static_cast<int>(achievementList.size())) return;
    Achievement& a = achievementList[index];
    // saving_ holds back claims on other entries too: a failed save puts the whole of pa back,
    // which would wipe out a reward added in between.
    if (a.isCompleted || saving_) return;   // a second tap before the button went: paid once
    // 1-2.
    playClickSound(world());
    // Copied before applyReward changes pa, so the callback can restore it whole.
    const PlayerAccount before = pa;
    applyReward(a, pa);
    // 3-4. Marked only once both files hold the claim: the list and the reward as one change, so a crash never
    // leaves a reward marked taken but unpaid, or paid twice.
    a.isCompleted = true;
    saving_ = true;
    platform::Handle<GameObject> row(item);
    // add encodes the records at once, so both must hold the claim before this line. The callback
    // may use this because Save does not run it once its owner is gone; the entry can go
    // separately, hence its own handle.
    StorageHandler::Save(SaveChange().add(achievementList).add(pa), *this, [this, index, before, row](bool saved) {
        saving_ = false;
        if (!saved) {
            platform::Log::error("AchievementScript: the claim could not be saved; it is taken back");
            achievementList[index].isCompleted = false;
            pa = before;
            if (auto* dialog = AlertDailogScript::on(world()); dialog && !AlertDailogScript::isOpen(world()))
                dialog->openDialog("info", "Not Saved", "Your reward could not be saved. Please try again later.");
            return;
        }
        GameObject* claimed = row.get();
        if (!claimed) return;
        if (platform::Image* mark = imageAt(*claimed, kMark)) mark->sprite = doneSprite;
        if (GameObject* claim = claimed->childAt(kClaim)) claim->setActive(false);
    });
}

// Doesn't wait for a claim still being saved: if this screen is gone first, its callback is not
// run, but the queued save goes on and its outcome is logged.
void AchievementScript::gotoMainMenu() {
    playClickSound(world());
    world().loadScene("mainpage");
}

}   // namespace tollivex
