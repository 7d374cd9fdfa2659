/*
 * Checks how command-line words become options, what refused input reports, and where the data
 * folder comes from. parseCommandLine takes the words without a program name and gives back a
 * result that tests false on failure, with the reason in `error`. The folder test works through
 * the process environment, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using tollivex::parseCommandLine;

TEST(CommandLineTest, GoodOptionsAreRead) {
    std::string error;
    auto cl = parseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "12", "--today", "2026-03-01",
                                "--frames", "30", "--window", "800x600"},
                               error);
    // Must stop on failure, since the lines below dereference the result.
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(*cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->seed, 12u);
    EXPECT_EQ(cl->today->month, 3);
    EXPECT_EQ(*cl->frames, 30);
    EXPECT_EQ(cl->windowWidth, 800);
    // An option that was not given stays empty, so callers can tell it from one given a value.
    EXPECT_FALSE(cl->scene);

    auto shot = parseCommandLine({"--scene", "level 1-1", "--screenshot", "s.png", "--seconds", "2"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(*shot->scene, "level 1-1");
    EXPECT_EQ(*shot->screenshot, "s.png");
    EXPECT_EQ(*shot->seconds, 2.0);

    // Both ends of the range are allowed; 3600.5 is refused in the table below.
    for (const char* seconds : {"0", "0.5", "3600", "3600.0"})
        EXPECT_TRUE(parseCommandLine({"--seconds", seconds}, error)) << seconds << ": " << error;
}

TEST(CommandLineTest, BadInputIsOneLineSayingWhatIsWrong) {
    struct Row {
        std::vector<std::string> args;
        const char* mention;
    };
    // Some rows are wrong only as a combination, such as "--frames" with "--seconds", though each
    // option is fine by itself.
    const std::vector<Row> rows = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--seed"}, "--seed needs"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--today", "2026-02-30"}, "--today needs a real date"},
        {{"--frames", "ten"}, "--frames needs"},
        {{"--seconds", "nan"}, "--seconds needs"},
        {{"--frames", "1", "--seconds", "2"}, "cannot be used together"},
        {{"--fresh"}, "--fresh needs --data-dir"},
        {{"--window", "12x"}, "--window needs"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--record", "a", "--replay", "b"}, "cannot be used together"},
        // Numbers are plain decimals: no hex, sign, space or exponent, and a run is at most an hour.
        {{"--seconds", "0x10"}, "--seconds needs"},
        {{"--seconds", " 1"}, "--seconds needs"},
        {{"--seconds", "+1"}, "--seconds needs"},
        {{"--seconds", "1e3"}, "--seconds needs"},
        {{"--seconds", "inf"}, "--seconds needs"},
        {{"--seconds", "3600.5"}, "--seconds needs"},
        {{"--seconds", "-0"}, "--seconds needs"},
        {{"--frames", "+1"}, "--frames needs"},
        {{"--frames", " 1"}, "--frames needs"},
        {{"--seed", "0x10"}, "--seed needs a whole number"},
        {{"--window", "+800x600"}, "--window needs"},
    };
    for (const Row& r : rows) {
        std::string error;
        // Prints the first word, so every row needs at least one.
        EXPECT_FALSE(parseCommandLine(r.args, error)) << r.args[0];
        EXPECT_NE(error.find(r.mention), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(CommandLineTest, DataFolderFallsBackThroughEnvironment) {
    ::setenv("TOLLIVEX_DATA_DIR", "/from/env", 1);
    // The flag wins even though the variable is set at the same time.
    EXPECT_EQ(tollivex::resolveDataDir(std::filesystem::path("/from/flag")), "/from/flag");
    EXPECT_EQ(tollivex::resolveDataDir(std::nullopt), "/from/env");
    ::unsetenv("TOLLIVEX_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    // Reached only once TOLLIVEX_DATA_DIR is unset. A "tollivex" folder is added here, whereas the
    // program's own variable is used as it stands.
    EXPECT_EQ(tollivex::resolveDataDir(std::nullopt), "/xdg/tollivex");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/p", 1);
    // The last fallback, used with both other variables unset.
    EXPECT_EQ(tollivex::resolveDataDir(std::nullopt), "/home/p/.local/share/tollivex");
}
