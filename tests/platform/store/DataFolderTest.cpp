/*
 * Checks with one table that the data folder comes from the first usable source: cli, then env,
 * then an absolute xdg, then home, then a fixed relative name.
 */
#include <gtest/gtest.h>

#include "platform/store/DataFolder.h"

using platform::store::resolveDataFolder;

TEST(DataFolderTest, FirstThatApplies) {
    struct Row {
        const char* cli;
        const char* env;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The cli and env values are used as given, while xdg and home get a suffix: "/xdg" becomes
    // "/xdg/tollivex".
    const Row rows[] = {
        {"/cli", "/env", "/xdg", "/home/p", "/cli"},
        {"", "/env", "/xdg", "/home/p", "/env"},
        {"", "", "/xdg", "/home/p", "/xdg/tollivex"},   // empty variable counts as unset
        {"", nullptr, "/xdg", "/home/p", "/xdg/tollivex"},
        {"", nullptr, "relative", "/home/p", "/home/p/.local/share/tollivex"},   // XDG: relative is invalid
        {"", nullptr, nullptr, "/home/p", "/home/p/.local/share/tollivex"},
        {"", nullptr, nullptr, nullptr, "tollivex-data"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(resolveDataFolder(r.cli, r.env, r.xdg, r.home).string(), r.expected) << r.expected;
}
