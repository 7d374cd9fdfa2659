/*
 * Runs the first-run setup when the component starts, keeps its report for report() and logs
 * whether a new account was made.
 */
#include "data/PlayerSetupComponent.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace tollivex {

void PlayerSetupComponent::start() {
    report_ = runFirstRunSetup(platform::Clock::dayOfYear(), scoreList, &BallList);
    if (report_.settingsCleared) platform::Log::info("first run: new account, settings cleared and set to defaults");
    else if (report_.accountCreated) platform::Log::info("new account in place of one that could not be read");
}

}   // namespace tollivex
