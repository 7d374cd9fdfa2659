/*
 * Sets the title once at start from the stored mode and chapter; titleFor holds the whole mapping
 * and depends only on its arguments.
 */
#include "ui/MapTitle.h"

#include "data/SettingsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "platform/widgets/Text.h"

namespace tollivex {

namespace {
constexpr int kEventsChapter = 6;
constexpr const char* kChapterNames[] = {"Valley", "Dungeon", "Space"};
}   // namespace

void MapTitle::declareFields(platform::Fields<MapTitle>& f) { f.field("levelsMap", &MapTitle::levelsMap); }

std::string MapTitle::titleFor(bool levels, int gameMode, int chapterIndex) {
    const bool timeAttack = gameMode == 1;
    if (!levels) return timeAttack ? "Time Attack" : "Chapters";
    // The map's own record index: the time-attack chapters follow the three normal ones, then the events.
    const int record = chapterIndex + 3 * gameMode;
    // Tested before the range check, which would otherwise turn record 6 into "Levels".
    if (record == kEventsChapter) return "Events";
    if (record < 0 || record > 5) return "Levels";
    // Chapter 1 in normal mode is record 1, "Dungeon"; in time attack it is 1 + 3 = 4, and 4 % 3 =
    // 1 gives "Dungeon Time Attack".
    return std::string(kChapterNames[record % 3]) + (record >= 3 ? " Time Attack" : "");
}

void MapTitle::start() {
    if (auto* text = getComponent<platform::Text>()) {
        text->text = titleFor(levelsMap, settings::GameMode.get(), settings::SelectedChapterIndex.get());
    }
}

}   // namespace tollivex
