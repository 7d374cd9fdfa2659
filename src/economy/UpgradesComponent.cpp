// Index: fields · screen start and leaving · viewing and activating · drawing
#include "economy/UpgradesComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <array>
#include <cstdio>

#include "data/StorageHandler.h"
#include "economy/BallKinds.h"
#include "economy/BallShowcase.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace tollivex {

namespace {

using U = UpgradesComponent;
using platform::Color;
using platform::Handle;
using platform::Text;

constexpr float kUnreachedGrey = 137.0f / 255.0f;   // 0.5372549

// One statistic as drawn: its label, where its value sits in Stats, and the text, pips and price
// it fills on the screen.
struct StatRow {
    const char* prefix;
    float Stats::*value;
    Handle<Text> U::*line;
    U::Pips U::*pips;
    Handle<Text> U::*cost;
};

// The row order is also the index into a ball's currentLevels and upgradeValues, so row 1 must be
// the jump in both. Reordering the rows here alone would put one statistic's level beside
// another's value.
constexpr std::array<StatRow, 5> kStats{{
    {"Speed: ", &Stats::speed, &U::speed, &U::speedlevelImages, &U::speedcost},
    {"Jump: ", &Stats::jump, &U::jump, &U::jumplevelImages, &U::jumpcost},
    {"Health: ", &Stats::health, &U::health, &U::endurancelevelImages, &U::endurancecost},
    {"Rush Power: ", &Stats::rushPower, &U::rushpower, &U::rushpowerlevelImages, &U::rushpowercost},
    {"Rush Duration: ", &Stats::rushDuration, &U::rushduration, &U::rushdurationlevelImages, &U::rushdurationcost},
}};

void setText(const Handle<Text>& widget, const std::string& text) {
    if (Text* t = widget.get()) t->text = text;
}

void setPip(const Handle<platform::Image>& pip, const std::shared_ptr<platform::Sprite>& sprite, Color color) {
    if (platform::Image* image = pip.get()) {
        image->sprite = sprite;
        image->color = color;
    }
}

}   // namespace

std::string formatStat(float value) {
    char buffer[32];
    // %.7g keeps up to seven significant digits and drops trailing zeros, so 10.0f reads "10" and
    // 0.1f reads "0.1" rather than its long double expansion. The longest such text, with sign and
    // exponent, fits the buffer well.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

// ============================================================================================= fields =====

void UpgradesComponent::declareFields(platform::Fields<UpgradesComponent>& f) {
    f.field("ballName", &U::ballName).field("ballImage", &U::ballImage);
    f.field("speed", &U::speed).field("jump", &U::jump).field("health", &U::health);
    f.field("rushpower", &U::rushpower).field("rushduration", &U::rushduration);
    f.field("speedcost", &U::speedcost).field("jumpcost", &U::jumpcost).field("endurancecost", &U::endurancecost);
    f.field("rushpowercost", &U::rushpowercost).field("rushdurationcost", &U::rushdurationcost);
    f.field("ultimatePowerCostText", &U::ultimatePowerCostText);
    f.field("acquiredImage", &U::acquiredImage).field("notacquiredImage", &U::notacquiredImage);
    f.field("speedlevelImages", &U::speedlevelImages).field("jumplevelImages", &U::jumplevelImages);
    f.field("endurancelevelImages", &U::endurancelevelImages);
    f.field("rushpowerlevelImages", &U::rushpowerlevelImages);
    f.field("rushdurationlevelImages", &U::rushdurationlevelImages);
    f.field("ultimatePowerImg", &U::ultimatePowerImg).field("ballImages", &U::ballImages);
    f.field("ActivateBtn", &U::ActivateBtn).field("ultimateContent", &U::ultimateContent);
    f.field("ActivateText", &U::ActivateText);
}

// ========================================================================== screen start and leaving =====

void UpgradesComponent::start() {
    // Comes first because ChangeIt() below needs pa.activePlayerBall, both to pick the ball and to
    // set the button's look.
    updatePlayerInfo();
    // Read only when stored: without the list nothing is drawn, and nothing is written back on leaving.
    if (auto list = StorageHandler::LoadData<std::vector<BallProperties>>(SaveKind::UpgBallStats)) {
        // The list must be in place before a ball is chosen: currentActiveball points into
        // BallList, so replacing or resizing it later would leave the pointer dangling.
        BallList = std::move(*list);
        listLoaded_ = true;
        ChangeIt(pa.activePlayerBall);
    }
}

void UpgradesComponent::onDestroy() { saveBallList(); }

void UpgradesComponent::saveBallList() {
    if (listLoaded_) StorageHandler::SaveLater(SaveChange().add(BallList));
}

void UpgradesComponent::updatePlayerInfo() {
    if (auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo)) pa = std::move(*account);
}

// ======================================================================== viewing and activating =====

void UpgradesComponent::ChangeIt(std::string_view ballname) {
    // 1. The record at the ball's fixed index; a list out of that order is searched by name instead.
    const int index = ballIndexOf(ballname);
    if (index >= 0) {
        BallProperties* found = nullptr;
        // The name is compared as well as the position, so a shifted list cannot show the wrong
        // ball: if index 2 holds another name, the loop below takes the first record that matches.
        if (index < static_cast<int>(BallList.size()) && BallList[index].name == ballname) found = &BallList[index];
        for (BallProperties& b : BallList)
            if (!found && b.name == ballname) found = &b;
        if (found) setCurrentActiveBall(found);
    }
    // 2. The make-active button tells whether the viewed ball is the stored active one.
    setActivateLook(currentActiveball && pa.activePlayerBall == currentActiveball->name);
}

PlayerAccount UpgradesComponent::ActiveIt(PlayerAccount account) {
    // With no ball in view the account goes back unchanged. Otherwise the name and its five values
    // are set together, so the stored figures belong to the ball named. Nothing is saved here; the
    // caller keeps the returned copy.
    if (!currentActiveball) return account;
    const Stats& v = currentActiveball->currentStatValues;
    account.activePlayerBall = currentActiveball->name;
    account.activeBallSpeed = v.speed;
    account.activeBallJump = v.jump;
    account.activeBallHealth = v.health;
    account.activeBallRushPower = v.rushPower;
    account.activeBallRushDuration = v.rushDuration;
    setActivateLook(true);
    return account;
}

void UpgradesComponent::setActivateLook(bool selected) {
    if (platform::Button* button = ActivateBtn.get())
        if (auto* image = button->getComponent<platform::Image>())
            image->color = selected ? Color::green() : Color::white();
    setText(ActivateText, selected ? "Selected" : "Select Ball");
}

void UpgradesComponent::setCurrentActiveBall(BallProperties* ball) {
    currentActiveball = ball;
    setVisualContent();
}

std::shared_ptr<platform::Sprite> UpgradesComponent::getImgSpriteFromName(std::string_view name) const {
    // An unknown name gives a negative index and falls back to picture 0; an index past the end of
    // ballImages gives null, which setVisualContent() then assigns as the sprite.
    const int index = std::max(0, ballIndexOf(name));
    return index < static_cast<int>(ballImages.size()) ? ballImages[index] : nullptr;
}

// ============================================================================================ drawing =====

void UpgradesComponent::setVisualContent() {
    const BallProperties* ball = currentActiveball;
    if (!ball) return;
    const int top = ball->maxUpgradeLevel;
    const Color grey{kUnreachedGrey, kUnreachedGrey, kUnreachedGrey, 1};
    // 1. Every pip unreached.
    for (const StatRow& row : kStats) {
        const Pips& pips = this->*row.pips;
        // The reset clears marks left by the ball viewed before: going from level 4 to level 1
        // turns three pips grey again. Pips from top on are not touched.
        for (int i = 0; i < top && i < static_cast<int>(pips.size()); ++i) setPip(pips[i], notacquiredImage, grey);
    }
    // 2. Name and picture.
    setText(ballName, ball->name);
    if (platform::Image* image = ballImage.get()) image->sprite = getImgSpriteFromName(ball->name);
    if (BallShowcase* showcase = BallShowcase::of(world())) showcase->show(ball->name);
    // 3-5. Lines, reached pips and prices.
    for (std::size_t k = 0; k < kStats.size(); ++k) {
        const StatRow& row = kStats[k];
        const int level = ball->currentLevels[k];
        const bool belowTop = level < top;
        std::string line = row.prefix + formatStat(ball->currentStatValues.*row.value);
        // The gain is shown only while a level is left, for instance "Speed: 10 + 2" below the top
        // and "Speed: 10" at it.
        if (belowTop) line += " + " + formatStat(ball->upgradeValues[k]);
        setText(this->*row.line, line);
        const Pips& pips = this->*row.pips;
        // Runs after the grey pass, which would otherwise cover the reached pips. Both bounds
        // matter, as level comes from stored data and may exceed the pips on screen.
        for (int i = 0; i < level && i < static_cast<int>(pips.size()); ++i)
            setPip(pips[i], acquiredImage, Color::white());
        // The current level is the index of the next price: with costs 100, 200, 300, level 1
        // shows "200". At the top, or where the list has no entry for the level, the text is
        // "max".
        const bool priced = belowTop && level >= 0 && level < static_cast<int>(ball->upgradeCosts.size());
        setText(this->*row.cost, priced ? std::to_string(ball->upgradeCosts[static_cast<std::size_t>(level)]) : "max");
    }
    // 6. The ultimate power, offered once every statistic is at the top.
    const bool full = ball->isFullyUpgraded();
    // Set for each ball drawn, so the panel is hidden again after switching from a full ball to
    // one that is not.
    if (platform::GameObject* panel = ultimateContent.get()) panel->setActive(full);
    if (full) {
        if (platform::Image* pip = ultimatePowerImg.get())
            pip->sprite = ball->hasUltimatePower ? acquiredImage : notacquiredImage;
        setText(ultimatePowerCostText, ball->hasUltimatePower ? "max" : std::to_string(ball->ultimateCost));
    }
}

}   // namespace tollivex
