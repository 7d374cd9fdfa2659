// Index: tables · fields · screen start · navigation · buying · saving
#include "economy/ShopMenuButtons.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>
#include <array>

#include "data/Money.h"
#include "data/StorageHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/AlertDailogScript.h"
#include "ui/ClickSound.h"

namespace tollivex {

namespace {

using S = ShopMenuButtons;
using platform::Button;
using platform::Handle;
using platform::Text;

// ============================================================================================= tables =====

enum class Currency { Coins, Diamonds };

// One inventory item on sale. The pointers to members let one loop reach the screen's button and
// count text and the account's counter through this->* and pa.*, so the item's sale, its binding
// and its drawing all read the same row.
struct ItemRow {
    Handle<Button> S::*button;
    std::string_view name;   // what the button passes to AddSelectedItem
    int price;
    Currency currency;
    int PlayerAccount::*count;
    Handle<Text> S::*countText;
};

// Every row needs its button, count and countText set, because start() and setAllCounts() use them
// without a null test. The array size is written out, so a size larger than the rows given would
// leave a zeroed last row with null pointers to members.
constexpr std::array<ItemRow, 8> kItems{{
    {&S::LittleHourGlassBtn, "LittleHourglass", 125, Currency::Coins, &PlayerAccount::portableSmallHourglassCount,
     &S::LittleHourGlassCount},
    {&S::BigHourGlassBtn, "BigHourglass", 250, Currency::Coins, &PlayerAccount::portableBigHourglassCount,
     &S::BigHourGlassCount},
    {&S::NewHourGlassBtn, "NewHourglass", 500, Currency::Coins, &PlayerAccount::portableNewHourglassCount,
     &S::NewHourGlassCount},
    {&S::CoinAttractorBtn, "CoinAttractor", 1, Currency::Diamonds, &PlayerAccount::coinAttractorFruitCount,
     &S::CoinAttractorCount},
    {&S::SmallHealBtn, "SmallHeal", 100, Currency::Coins, &PlayerAccount::smallHealFruitCount, &S::SmallHealCount},
    {&S::BigHealBtn, "BigHeal", 200, Currency::Coins, &PlayerAccount::bigHealFruitCount, &S::BigHealCount},
    {&S::FreshHealBtn, "FreshHeal", 350, Currency::Coins, &PlayerAccount::freshHealFruitCount, &S::FreshHealCount},
    {&S::ResurectionBtn, "Resurrection", 300, Currency::Coins, &PlayerAccount::resurrectionFruitCount,
     &S::ResurectionCount},
}};

// One ball kind. Unlike an item it has no counter: ownership is the presence of name in
// pa.ownBallList, compared letter by letter, so changing a name here would make saved balls look
// unowned.
struct BallRow {
    Handle<Button> S::*button;   // nullptr: owned from the start, never sold
    std::string_view name;       // what the button passes to BuySelectedBall, and what ownBallList holds
    int price;
    Currency currency;
    Handle<Text> S::*text;
};

// start() binds no click for the row without a button, and BuySelectedBall() skips it in its
// search, so its price of 0 is never shown or charged.
constexpr std::array<BallRow, 7> kBalls{{
    {nullptr, "Simple White Ball", 0, Currency::Coins, &S::SimpleWhiteBallText},
    {&S::RedMetallicBallBtn, "Red Metallic Ball", 1000, Currency::Coins, &S::RedMetallicBallText},
    {&S::BlueMatteBallBtn, "Blue Matte Ball", 2500, Currency::Coins, &S::BlueMatteBallText},
    {&S::GolfBallBtn, "Golf Ball", 50, Currency::Diamonds, &S::GolfBallText},
    {&S::ShinyBallBtn, "Shiny Ball", 10000, Currency::Coins, &S::ShinyBallText},
    {&S::WoodenBallBtn, "Wooden Ball", 25000, Currency::Coins, &S::WoodenBallText},
    {&S::BrickBallBtn, "Brick Ball", 40000, Currency::Coins, &S::BrickBallText},
}};

constexpr const char* kHave = "Have";
constexpr const char* kSaveFailed = "Your purchase could not be saved, so nothing was taken. Please try again.";

// Returns a reference into the account, so assigning to the result changes pa itself; a caller
// that needs the old total has to copy the account first.
int& wallet(PlayerAccount& pa, Currency c) {
    return c == Currency::Diamonds ? pa.totalDiamondCount : pa.totalCoinCount;
}

bool owns(const PlayerAccount& pa, std::string_view ball) {
    return std::find(pa.ownBallList.begin(), pa.ownBallList.end(), ball) != pa.ownBallList.end();
}

void setText(const Handle<Text>& widget, const std::string& text) {
    if (Text* t = widget.get()) t->text = text;
}

}   // namespace

// ============================================================================================= fields =====

void ShopMenuButtons::declareFields(platform::Fields<ShopMenuButtons>& f) {
    // Each string is the key a handle is declared under, so renaming one must be matched wherever
    // that key is used. pa, accountLoaded_ and saving_ are not declared; start() and the save
    // calls set them at run time.
    f.field("BallUpgradeBtn", &S::BallUpgradeBtn).field("MainMenuButton", &S::MainMenuButton);
    f.field("PurchaseBtn", &S::PurchaseBtn).field("LittleHourGlassBtn", &S::LittleHourGlassBtn);
    f.field("BigHourGlassBtn", &S::BigHourGlassBtn).field("NewHourGlassBtn", &S::NewHourGlassBtn);
    f.field("CoinAttractorBtn", &S::CoinAttractorBtn).field("SmallHealBtn", &S::SmallHealBtn);
    f.field("BigHealBtn", &S::BigHealBtn).field("FreshHealBtn", &S::FreshHealBtn);
    f.field("ResurectionBtn", &S::ResurectionBtn).field("RedMetallicBallBtn", &S::RedMetallicBallBtn);
    f.field("BlueMatteBallBtn", &S::BlueMatteBallBtn).field("GolfBallBtn", &S::GolfBallBtn);
    f.field("ShinyBallBtn", &S::ShinyBallBtn).field("WoodenBallBtn", &S::WoodenBallBtn);
    f.field("BrickBallBtn", &S::BrickBallBtn);
    f.field("LittleHourGlassCount", &S::LittleHourGlassCount).field("BigHourGlassCount", &S::BigHourGlassCount);
    f.field("NewHourGlassCount", &S::NewHourGlassCount).field("CoinAttractorCount", &S::CoinAttractorCount);
    f.field("SmallHealCount", &S::SmallHealCount).field("BigHealCount", &S::BigHealCount);
    f.field("FreshHealCount", &S::FreshHealCount).field("ResurectionCount", &S::ResurectionCount);
    f.field("SimpleWhiteBallText", &S::SimpleWhiteBallText).field("RedMetallicBallText", &S::RedMetallicBallText);
    f.field("BlueMatteBallText", &S::BlueMatteBallText).field("GolfBallText", &S::GolfBallText);
    f.field("ShinyBallText", &S::ShinyBallText).field("WoodenBallText", &S::WoodenBallText);
    f.field("BrickBallText", &S::BrickBallText);
    f.field("CoinCountText", &S::CoinCountText).field("DiamondCountText", &S::DiamondCountText);
}

// ======================================================================================= screen start =====

void ShopMenuButtons::start() {
    // 1. The account.
    if (auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo)) {
        pa = std::move(*account);
        accountLoaded_ = true;
    } else {
        // Nothing is sold then: a default account written back would replace the player's.
        platform::Log::error("shop: no account in \"Painfo\"; nothing can be bought");
    }
    // 2. The totals.
    showTotals();
    // 3. The clicks.
    Handle<S> self(this);
    // A button missing from the screen is skipped. The click handlers passed in hold a Handle
    // rather than a bare this and test it on each click, so a click that outlives the component
    // does nothing.
    auto bind = [this](const Handle<Button>& b, std::function<void()> f) {
        if (Button* button = b.get()) button->onClick.addListener(*this, std::move(f));
    };
    bind(BallUpgradeBtn, [self] {
        if (self) self->gotoUpgrade();
    });
    bind(MainMenuButton, [self] {
        if (self) self->gotoMainMenu();
    });
    bind(PurchaseBtn, [self] {
        if (self) self->gotoPurchase();
    });
    for (const ItemRow& row : kItems) {
        bind(this->*row.button, [self, name = std::string(row.name), price = row.price] {
            if (self) self->AddSelectedItem(name, price);
        });
    }
    for (const BallRow& row : kBalls) {
        // Has to come before this->*row.button, since applying a null pointer to member is
        // undefined.
        if (!row.button) continue;
        bind(this->*row.button, [self, name = std::string(row.name), price = row.price] {
            if (self) self->BuySelectedBall(name, price);
        });
    }
    // 4. The counts.
    setAllCounts();
}

void ShopMenuButtons::setAllCounts() {
    for (const ItemRow& row : kItems) setText(this->*row.countText, "Have: " + std::to_string(pa.*row.count));
    for (const BallRow& row : kBalls) {
        // The first test makes the white ball read as owned even when ownBallList does not name
        // it. Of the others, an unowned Red Metallic Ball shows "1000" and an owned one "Have".
        const bool have = !row.button || owns(pa, row.name);
        setText(this->*row.text, have ? kHave : std::to_string(row.price));
    }
}

// ========================================================================================= navigation =====

void ShopMenuButtons::gotoUpgrade() {
    playClickSound(world());
    world().loadScene("upgrade");
}

void ShopMenuButtons::gotoMainMenu() {
    playClickSound(world());
    world().loadScene("mainpage");
}

void ShopMenuButtons::gotoLevelMenu() {
    playClickSound(world());
    world().loadScene("mainpage");
}

void ShopMenuButtons::gotoPurchase() {
    playClickSound(world());
    world().loadScene("purchase");
}

// ============================================================================================= buying =====

void ShopMenuButtons::tell(const std::string& content) {
    // One dialog at a time: while one is open a further message is dropped, not queued, and a
    // screen without the dialog shows nothing.
    if (AlertDailogScript::isOpen(world())) return;
    if (auto* dialog = AlertDailogScript::on(world())) dialog->openDialog("info", "Failed", content);
}

void ShopMenuButtons::BuySelectedBall(const std::string& ballname, int cost) {
    // 1. The click.
    playClickSound(world());
    // 2. The currency of the ball; a name that is not for sale buys nothing.
    const BallRow* row = nullptr;
    // The r.button test keeps the white ball out, so asking for it by name ends as an unknown name
    // does, with row null.
    for (const BallRow& r : kBalls)
        if (r.button && r.name == ballname) row = &r;
    // A click during a save is ignored, not remembered. If it were let through and the first save
    // then failed, restoring that purchase's snapshot would also wipe out the second purchase.
    if (saving_) return;
    if (row && accountLoaded_) {
        int& money = wallet(pa, row->currency);
        // 3. Bought: the currency test comes first, so an owned ball is refused as owned at any price.
        if (money - static_cast<long long>(cost) >= 0 && !owns(pa, ballname)) {
            // Copied before money is written, because money refers into pa. Subtracting in long
            // long keeps the test above from overflowing int; 1200 coins against a cost of 1000
            // leave 200 and pass, 900 give -100 and fail.
            const PlayerAccount before = pa;
            money = addMoney(money, -static_cast<long long>(cost));
            pa.ownBallList.push_back(ballname);
            setText(this->*row->text, kHave);
            keepOrTakeBack(before);
            setAllCounts();
            return;
        }
        // 4. Refused.
        if (owns(pa, ballname)) tell("You Can't Buy This Ball. You Already Have This Ball.");
        else if (row->currency == Currency::Diamonds) tell("You Can't Buy This Ball. You Don't Have Enough Diamonds.");
        else tell("You Can't Buy This Ball. You Don't Have Enough Coins.");
    }
    // 5. Written back and shown, paid or not.
    saveContent();
    // Reached after a refusal, for an unknown name and without a loaded account; in the last case
    // saveContent() only shows the totals.
    setAllCounts();
}

void ShopMenuButtons::AddSelectedItem(const std::string& name, int cost) {
    // 1. The purchase sound.
    if (platform::GameObject* events = world().find("EventSystem"))
        if (auto* sound = events->getComponent<platform::AudioSource>()) sound->play();
    // 2. The item.
    const ItemRow* row = nullptr;
    for (const ItemRow& r : kItems)
        if (r.name == name) row = &r;
    if (saving_) return;
    if (row && accountLoaded_) {
        int& money = wallet(pa, row->currency);
        // 3. Bought: one more of the item.
        if (money - static_cast<long long>(cost) >= 0) {
            // Taken before the price and the count change, so that one assignment can undo both.
            const PlayerAccount before = pa;
            money = addMoney(money, -static_cast<long long>(cost));
            pa.*row->count = addMoney(pa.*row->count, 1);
            setText(this->*row->countText, "Have: " + std::to_string(pa.*row->count));
            keepOrTakeBack(before);
            return;
        }
        // 4. Refused.
        tell(row->currency == Currency::Diamonds ? "You Can't Buy This Item. You Don't Have Enough Diamonds."
                                                 : "You Can't Buy This Item. You Don't Have Enough Coins.");
    }
    // 5. Written back.
    saveContent();
}

// ============================================================================================= saving =====

void ShopMenuButtons::keepOrTakeBack(const PlayerAccount& before) {
    // before is captured by value because the caller's copy is gone once the purchase method
    // returns, possibly ahead of this callback. The account is restored before anything is drawn,
    // so the totals, the counts and the message agree: 1000 coins spent from 1200 show as 200,
    // then as 1200 again.
    saveContent([this, before](bool saved) {
        if (saved) return;
        pa = before;
        showTotals();
        setAllCounts();
        tell(kSaveFailed);
    });
}

void ShopMenuButtons::saveContent(std::function<void(bool saved)> then) {
    showTotals();
    // The totals above are shown even so, but nothing is stored and then hears false. Testing then
    // matters, as calling an empty std::function throws.
    if (!accountLoaded_) {
        if (then) then(false);
        return;
    }
    saving_ = true;
    StorageHandler::Save(SaveChange().add(pa), *this, [this, then = std::move(then)](bool saved) {
        // Cleared on success and failure alike and before then runs; left set, it would block each
        // later purchase.
        saving_ = false;
        if (!saved) platform::Log::error("shop: the account could not be saved");
        if (then) then(saved);
    });
}

void ShopMenuButtons::showTotals() {
    setText(CoinCountText, std::to_string(pa.totalCoinCount));
    setText(DiamondCountText, std::to_string(pa.totalDiamondCount));
}

}   // namespace tollivex
