// The house provider: the desktop's own adverts, drawn with our widgets.
//
// A load completes after kHouseLoadDelay seconds of real time (adverts are shown from the pause menu, where
// the game clock stands still). Showing creates a kept top-level canvas object named kHouseAdvertName over
// everything: a title, a countdown text ("Countdown") and a close button ("CloseButton"). The countdown runs
// kHouseAdvertSeconds of real time; at its end a rewarded advert pays and the advert closes by itself. The
// close button closes at any moment, without the reward before the end.
#pragma once

#include <memory>

#include "platform/ads/Ads.h"

namespace platform {

inline constexpr const char* kHouseAdvertName = "HouseAdvert";
/// Seconds of real time a load takes, and how long an advert runs.
inline constexpr float kHouseLoadDelay = 0.5f;
inline constexpr float kHouseAdvertSeconds = 5.0f;

std::unique_ptr<AdProvider> makeHouseAdProvider();

}   // namespace platform
