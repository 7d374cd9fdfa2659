// The map's title names what the map shows: "Chapters" or "Time Attack" over the chapters, the chapter's name
// over its levels, "Events" over the events.
//
// On the title's Text object of the "chapters" and "levels" scenes; reads the mode and the chapter chosen
// ("GameMode", "SelectedChapterIndex") the way the map itself does.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class MapTitle : public platform::Behaviour {
public:
    bool levelsMap = false;   // false: the chapters of a mode; true: the levels (or events) of one chapter

    static void declareFields(platform::Fields<MapTitle>& f);
    void start() override;

    /// The title for a map of this kind, mode (0 normal, 1 time attack) and chosen chapter (0 to 2; 6 the events).
    static std::string titleFor(bool levelsMap, int gameMode, int chapterIndex);
};

}   // namespace tollivex
