// Focus and back-key reports to the game's listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"

using platform::Application;

TEST(ApplicationTest, ListenersHearRealChangesAndMayChangeTheListWhileHearing) {
    Application::reset();
    std::vector<std::string> heard;
    Application::ListenerId second = 0;
    Application::addFocusListener([&](bool focused) {
        heard.push_back(focused ? "first: back" : "first: away");
        // A pause menu that closes itself takes a later listener with it, and opens another.
        Application::removeListener(second);
        Application::addFocusListener([&](bool f) { heard.push_back(f ? "new: back" : "new: away"); });
    });
    second = Application::addFocusListener([&](bool) { heard.push_back("second"); });

    Application::setFocused(true);   // already focused: no change, nobody is told
    EXPECT_TRUE(heard.empty());
    Application::setFocused(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"first: away"})) << "removed meanwhile: not told; added: next time";
    EXPECT_FALSE(Application::isFocused());

    heard.clear();
    Application::setFocused(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first: back", "new: back"}));

    int backs = 0;
    Application::ListenerId id = Application::addBackListener([&] { ++backs; });
    Application::pressBack();
    Application::removeListener(id);
    Application::removeListener(id);   // twice: nothing happens
    Application::pressBack();
    EXPECT_EQ(backs, 1);

    Application::reset();
    heard.clear();
    Application::setFocused(false);
    EXPECT_TRUE(heard.empty()) << "a new game starts with no listeners";
    Application::reset();
}
