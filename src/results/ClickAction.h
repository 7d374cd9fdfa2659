// The simple end-of-level panel: a level's score, coins and time left with up to three stars, the high score
// kept, the next level opened, the coins and a diamond credited; next level, try again and main menu.
//
// It reads its own lower-case keys ("isfailed", "levelname", "levelscore", "levelcoin", "leveltime",
// "diamond"), which the level hands over as the panel opens (SimpleResultKeys). Three displays: a failure
// credits nothing; "bonus level" credits its coins and shows only its title; any other name is a level:
// "level C-N" is level N of chapter record C (0: the events), and a name of the level number alone,
// "level N", is level N of the Valley, the simple menu's chapter.
//
// The stars test each threshold strictly (a score equal to a threshold does not light its star), and they are
// shown only: this panel records no stars. The diamond key is consumed once the credit is saved, so a second
// panel never pays it again; a credit that cannot be saved is taken back and said in the title's place.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ChapterDetails.h"
#include "data/PlayerAccount.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class ClickAction : public platform::Component {
public:
    int levelscore = 0;
    int levelcoin = 0;
    float leveltime = 0;   // seconds left
    std::string levelstring;
    platform::Handle<platform::Text> scoreText, coinText, timeText, levelText, againText;
    platform::Handle<platform::Image> star1, star2, star3;
    std::shared_ptr<platform::Sprite> SuccessStar;
    platform::Handle<platform::Button> nextButton, mainmenuButton, tryButton, tryAgainButton;
    std::vector<ChapterDetails> chapterDetailList;
    PlayerAccount pa;
    LevelDetails ld;

    static void declareFields(platform::Fields<ClickAction>& f);

    void checkStarCount();
    /// Credits levelcoin and the diamond and saves them with the level map as one change; a failed save,
    /// once told, takes the credit back.
    void setAccountValues();
    void openNextLevel();
    void tryLevel();
    void openMainmenu();

    /// Chapter record and level number named by a level's scene name ("level 1-3", "level 0-2", "level 4").
    struct Place {
        int chapter;   // as named: 1 to 3, 0 for the events
        int level;     // 1-based
    };
    static std::optional<Place> parseLevel(const std::string& levelName);

    void start() override;

private:
    void showFailure();
    void showBonus();
    void showCompleted();
    bool loaded_ = false;   // both files read: only then is anything credited
    bool hasRecord_ = false;
};

}   // namespace tollivex
