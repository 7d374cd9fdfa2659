// The achievements screen ("achievement"): every achievement of the save store in a scrolling list of two
// columns, each with its status mark, texts and, while its goal holds now and its reward is not yet taken, a
// claim button.
//
// Goals are tested only here, against the account, the level map, the ball statistics and the daily streak as
// they are when the screen opens (the ball statistics are read afresh at each test). A claim pays the entry's
// reward code and count, which for some default entries is more than its shown reward text says, marks the
// entry done for good and saves the achievements and the account. A claim that cannot be saved is taken back
// whole (nothing paid, the entry still claimable) and the player is told.
#pragma once

#include <memory>
#include <vector>

#include "data/Achievement.h"
#include "data/ChapterDetails.h"
#include "data/PlayerAccount.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"

namespace tollivex {

class AchievementScript : public platform::Component {
public:
    platform::Handle<platform::GameObject>
        achievementItem;                                   // template of an entry: mark, header, title, reward, claim
    platform::Handle<platform::GameObject> contentPanel;   // parent of the entries, the scrolling list's content
    std::shared_ptr<platform::Sprite> doneSprite, notDoneSprite;
    std::shared_ptr<platform::Sprite> collectSprite, cantCollectedSprite;
    platform::Handle<platform::Button> mainMenuBtn;
    int rowCount = 0;
    std::vector<Achievement> achievementList;
    PlayerAccount pa;
    std::vector<ChapterDetails> chapterList;

    // Entry spacing in the list's reference units: two columns, two entries a row.
    static constexpr float kColumnStep = 850, kRowStep = 200;

    static void declareFields(platform::Fields<AchievementScript>& f);

    /// Whether the achievement's goal holds now (whether or not its reward was taken).
    bool checkCompletedAchievements(const Achievement& achievement) const;
    /// Claims the achievement at `index`, shown by `item`; a save that fails undoes it and says so.
    void setDoneAndGetReward(platform::GameObject& item, int index);
    void gotoMainMenu();

    /// Adds the reward of `achievement` to `account`; an unknown reward code adds nothing.
    static void applyReward(const Achievement& achievement, PlayerAccount& account);

    void start() override;

private:
    void placeEntry(int index);
    bool loaded_ = false;
    bool saving_ = false;   // a claim is on its way to the disk: the next waits for its outcome
};

}   // namespace tollivex
