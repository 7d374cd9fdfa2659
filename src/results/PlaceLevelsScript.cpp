/*
 * Builds the chapter, level and event screens by copying template objects and filling in their
 * pictures, texts and positions from the saved records. The start step reads the map, the mode and
 * the chosen chapter, then type and the record index select one of three placing methods. A
 * chapter button stores its choice in the settings and loads the "levels" scene, where start reads
 * it back. Level and event copies are named after the scene they stand for, and that name is what
 * LevelsJoyButton loads.
 */
#include "results/PlaceLevelsScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "data/LevelName.h"
#include "data/StorageHandler.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/RenderSettings.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/AlertDailogScript.h"
#include "ui/ClickSound.h"
#include "data/SettingsKeys.h"

namespace tollivex {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

int PlaceLevelsScript::selectedChapterIndex = 0;

namespace {

// Zero-based index that follows the six chapter records, three for each of modes 0 and 1.
constexpr int kEventsRecord = 6;
constexpr const char* kEventNames[] = {"Run And Collect", "Survival Game", "Monster Hunt", "Tower Climb",
                                       "Protect Time"};

// Prefers a text widget on the object itself and falls back to one among its children; callers
// must expect null.
platform::Text* textOf(GameObject& g) {
    auto* t = g.getComponent<platform::Text>();
    return t ? t : g.getComponentInChildren<platform::Text>(true);
}

// Map positions are widget positions: the transform keeps them as the records give them, and the widget's
// rectangle is placed there too (layout reads only the rectangle).
void placeAt(GameObject& g, float x, float y) {
    g.transform().setLocalPosition(Vec3(x, y, 0));
    if (auto* rect = g.getComponent<platform::RectTransform>()) rect->anchoredPosition = {x, y};
}

}   // namespace

void PlaceLevelsScript::declareFields(platform::Fields<PlaceLevelsScript>& f) {
    f.field("type", &PlaceLevelsScript::type).field("chapterObject", &PlaceLevelsScript::chapterObject);
    f.field("chapterSprites", &PlaceLevelsScript::chapterSprites).field("levelsImage", &PlaceLevelsScript::levelsImage);
    f.field("valley", &PlaceLevelsScript::valley).field("dungeon", &PlaceLevelsScript::dungeon);
    f.field("space", &PlaceLevelsScript::space).field("spacemat", &PlaceLevelsScript::spacemat);
    f.field("closedLevelSprite", &PlaceLevelsScript::closedLevelSprite);
    f.field("openedLevelSprite", &PlaceLevelsScript::openedLevelSprite);
    f.field("openedStarSprite", &PlaceLevelsScript::openedStarSprite);
    f.field("closedStarSprite", &PlaceLevelsScript::closedStarSprite);
    f.field("mainMenuBtn", &PlaceLevelsScript::mainMenuBtn).field("backBtn", &PlaceLevelsScript::backBtn);
    f.field("selectedGameMode", &PlaceLevelsScript::selectedGameMode);
}

// The buttons are connected before the map is read, so the player can still leave the screen when
// loading fails.
void PlaceLevelsScript::start() {
    if (mainMenuBtn) mainMenuBtn->onClick.addListener(*this, [this] { gotoMainMenu(); });
    if (backBtn) backBtn->onClick.addListener(*this, [this] { gotoPreviousMenu(); });
    auto map = StorageHandler::LoadData<std::vector<ChapterDetails>>(SaveKind::Levels);
    if (!map) {
        // The first-run setup writes the map before any screen can get here; without it there is nothing to show.
        platform::Log::error("level map: the level map could not be read");
        return;
    }
    chapterDetailList = std::move(*map);
    selectedGameMode = settings::GameMode.get();
    // The stored index is the chapter within a mode, so the mode's offset is added here: 1 in mode
    // 1 gives record 4, and 0 in mode 2 gives 6, the events record.
    selectedChapterIndex = settings::SelectedChapterIndex.get() + 3 * selectedGameMode;
    setImagesInCanvas();
}

void PlaceLevelsScript::setImagesInCanvas() {
    if (type == 0) {
        placeChapters();
    } else if (selectedChapterIndex == kEventsRecord) {
        placeEvents();
    } else {
        placeLevels(selectedChapterIndex);
    }
}

void PlaceLevelsScript::placeChapters() {
    if (!chapterObject) return;
    // Copies go under the first child of this object, or directly under the object when it has no
    // child.
    GameObject* container = gameObject().childAt(0);
    int count = static_cast<int>(chapterDetailList.size());
    // The mode's first record is 3 × mode, and the span comes from the list size: with 7 records
    // (7 - 1) / 2 is 3, so mode 1 covers records 3 to 5. The second test stops the loop at the end
    // of a shorter list.
    for (int i = 3 * selectedGameMode; i < 3 * selectedGameMode + (count - 1) / 2 && i < count; ++i) {
        const ChapterDetails& chapter = chapterDetailList[i];
        GameObject& copy = world().instantiate(*chapterObject, container ? &container->transform() : &transform());
        if (GameObject* picture = copy.childAt(0)) {
            // A record without an entry in chapterSprites keeps the template's picture.
            if (auto* image = picture->getComponent<platform::Image>();
                image && i < static_cast<int>(chapterSprites.size()))
                image->sprite = chapterSprites[i];
            if (auto* button = picture->getComponent<platform::Button>()) {
                // Drops the mode's offset again, because start adds it on the next screen: record
                // 4 is stored as 1 and comes back as 1 + 3 = 4. The listener captures its own
                // copy, so each button keeps its chapter.
                int index = i % 3;
                button->onClick.addListener(*this, [this, index] { goToChapterLevels(index); });
            }
        }
        if (GameObject* name = copy.childAt(1)) {
            if (auto* t = textOf(*name)) {
                t->text = chapter.ChapterName;
                t->color = Color::white();
            }
        }
        placeAt(copy, float(chapter.xAxis), float(chapter.yAxis));
        if (GameObject* stars = copy.childAt(2)) {
            if (GameObject* label = stars->childAt(0)) {
                if (auto* t = textOf(*label)) {
                    t->text = std::to_string(chapter.collectedStarCount) + "/" + std::to_string(chapter.totalStarCount);
                    t->color = Color::white();
                }
            }
        }
    }
}

void PlaceLevelsScript::placeEvents() {
    if (valley) valley->setActive(true);
    if (levelsImage && kEventsRecord < static_cast<int>(chapterDetailList.size())) {
        const auto& events = chapterDetailList[kEventsRecord].levels;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const LevelDetails& e = events[i];
            GameObject& copy = world().instantiate(*levelsImage, &transform());
            copy.name = LevelName::event(e.LevelNumber).sceneName();
            copy.transform().setLocalScale(Vec3(1.5f, 1.5f, 1.5f));
            if (auto* image = copy.getComponent<platform::Image>())
                image->sprite = e.isUnlocked ? openedLevelSprite : closedLevelSprite;
            // Spreads the buttons by 30 more units for each place in the list: the third event, at
            // i = 2, stands 60 to the right of its recorded x.
            placeAt(copy, float(e.xAxis) + 30.0f * float(i), float(e.yAxis));
            if (GameObject* label = copy.childAt(0)) {
                if (auto* t = textOf(*label)) {
                    t->fontSize = 35;
                    // Guards the name table, which is indexed from 0: event 5 reads entry 4. Any
                    // other number leaves the template's text and colour.
                    if (e.LevelNumber >= 1 && e.LevelNumber <= 5) {
                        t->text = kEventNames[e.LevelNumber - 1];
                        t->color = e.isUnlocked ? Color::black() : Color::white();
                    }
                }
            }
            // Events show no stars on the map, so the images on children 1 to 3 are switched off;
            // child 0 is the label.
            for (int s = 1; s <= 3; ++s)
                if (GameObject* star = copy.childAt(s))
                    if (auto* image = star->getComponent<platform::Image>()) image->setEnabled(false);
        }
    }
    // Stands outside the check above, so the hint can open even when no event button was placed.
    // The dialog component is looked up on this same object.
    if (settings::showTutorial.get() == 1) {
        if (auto* dialog = getComponent<AlertDailogScript>())
            dialog->openDialog("info", "Events Info",
                               "To unlock new events, you must complete the previous event with a score of 2 stars or "
                               "higher.");
    }
}

void PlaceLevelsScript::placeLevels(int record) {
    // Both modes share the three backgrounds: records 1 and 4 each leave 1 and show the dungeon, 2
    // and 5 reach the default.
    switch (record % 3) {
        case 0:
            if (valley) valley->setActive(true);
            break;
        case 1:
            if (dungeon) dungeon->setActive(true);
            break;
        default:
            platform::RenderSettings::skybox = spacemat;
            if (space) space->setActive(true);
            break;
    }
    // Checked after the background is chosen, so a record outside the list shows scenery without
    // buttons.
    if (!levelsImage || record < 0 || record >= static_cast<int>(chapterDetailList.size())) return;
    for (const LevelDetails& l : chapterDetailList[record].levels) {
        GameObject& copy = world().instantiate(*levelsImage, &transform());
        // The scene chapter counts from 1 and ignores the mode: record 4 gives 4 % 3 + 1 = 2.
        copy.name = LevelName::chapterLevel(record % 3 + 1, l.LevelNumber).sceneName();
        if (auto* image = copy.getComponent<platform::Image>())
            image->sprite = l.isUnlocked ? openedLevelSprite : closedLevelSprite;
        placeAt(copy, float(l.xAxis), float(l.yAxis));
        if (GameObject* label = copy.childAt(0)) {
            if (auto* t = textOf(*label)) {
                t->text = "Level \n" + std::to_string(l.LevelNumber);
                t->color = l.isUnlocked ? Color::black() : Color::white();
            }
        }
        // Strictly above the threshold: a high score equal to it leaves the star closed here, while the
        // result screen counted it; both are the game's rules.
        for (int s = 1; s <= 3; ++s) {
            // Child 0 is the label, so star s is child s while its threshold sits at s - 1.
            GameObject* star = copy.childAt(s);
            auto* image = star ? star->getComponent<platform::Image>() : nullptr;
            if (image)
                image->sprite = l.completionScore > l.scoreForEachStar[s - 1] ? openedStarSprite : closedStarSprite;
        }
    }
}

// Expects the chapter within the mode, 0 to 2, not a record index. The setting must be written
// before the scene loads, since the next start recomputes selectedChapterIndex from it.
void PlaceLevelsScript::goToChapterLevels(int index) {
    playClickSound(world());
    selectedChapterIndex = index;
    settings::SelectedChapterIndex.set(index);
    world().loadScene("levels");
}

void PlaceLevelsScript::gotoMainMenu() {
    playClickSound(world());
    world().loadScene("mainpage");
}

void PlaceLevelsScript::gotoPreviousMenu() {
    playClickSound(world());
    // Only the level screen steps back to the chapters; from any other scene the way back is the
    // main page.
    world().loadScene(world().activeSceneName() == "levels" ? "chapters" : "mainpage");
}

}   // namespace tollivex
