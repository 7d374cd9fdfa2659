// The level map: the chapter screen ("chapters", type 0) with the three chapters of the chosen mode, and the
// level screen ("levels", type 1) with the level buttons of one chapter or the five events.
//
// Both are built at start from the saved level map. Chapter record index = (scene chapter − 1) + 3 × mode;
// the time-attack chapters reuse the level scenes of chapters 1 to 3, so a button of record 4 is named like
// the Dungeon level of the same number, and only "GameMode" tells the level scene which record it plays.
#pragma once

#include <memory>
#include <vector>

#include "data/ChapterDetails.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/fx/Material.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"

namespace tollivex {

class PlaceLevelsScript : public platform::Component {
public:
    int type = 0;                                                    // 0 chapter screen, 1 level screen
    platform::Handle<platform::GameObject> chapterObject;            // template of a chapter button
    std::vector<std::shared_ptr<platform::Sprite>> chapterSprites;   // by chapter record index 0 to 5
    platform::Handle<platform::GameObject> levelsImage;              // template of a level button
    platform::Handle<platform::GameObject> valley, dungeon, space;   // backgrounds, inactive at first
    std::shared_ptr<platform::Material> spacemat;                    // the sky with the space background
    std::shared_ptr<platform::Sprite> closedLevelSprite, openedLevelSprite;
    std::shared_ptr<platform::Sprite> openedStarSprite, closedStarSprite;
    platform::Handle<platform::Button> mainMenuBtn;
    platform::Handle<platform::Button> backBtn;   // the scene's back button, bound to gotoPreviousMenu

    std::vector<ChapterDetails> chapterDetailList;
    int selectedGameMode = 0;
    /// The chapter record (0 to 6) the level screen shows; shared by every screen of a run.
    static int selectedChapterIndex;

    static void declareFields(platform::Fields<PlaceLevelsScript>& f);

    void goToChapterLevels(int index);
    void gotoMainMenu();
    void gotoPreviousMenu();
    void setImagesInCanvas();

    void start() override;

private:
    void placeChapters();
    void placeEvents();
    void placeLevels(int record);
};

}   // namespace tollivex
