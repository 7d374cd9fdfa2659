#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ManPage.h"

using tollivex::helpRows;
using tollivex::manPage;
using tollivex::roffEscape;

TEST(ManPageTest, RowsAreReadFromTheOptionsBlockWithTheirContinuations) {
    const std::string usage = "Usage: x [options]\n"
                              "  --not-an-option       this line is above the block\n"
                              "\n"
                              "Options:\n"
                              "  --help                show this\n"
                              "  --data-dir DIR        where data lives\n"
                              "                        (default: somewhere)\n"
                              "  --window WxH          window: size\n"
                              "\n"
                              "  --after               below the block\n";
    auto rows = helpRows(usage);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].words, "--help");
    EXPECT_EQ(rows[1].words, "--data-dir DIR");
    EXPECT_EQ(rows[1].help, "where data lives (default: somewhere)");
    EXPECT_EQ(rows[2].words, "--window WxH");
    EXPECT_EQ(rows[2].help, "window: size");
}

TEST(ManPageTest, TextIsEscapedForRoff) {
    struct Row {
        const char* text;
        const char* wanted;
    };
    const Row rows[] = {
        {"--data-dir", "\\-\\-data\\-dir"},
        {"a \\ backslash", "a \\e backslash"},
        {".starts like a request", "\\&.starts like a request"},
        {"'starts like a request", "\\&'starts like a request"},
        {"ends with a dot.", "ends with a dot."},
    };
    for (const Row& r : rows) EXPECT_EQ(roffEscape(r.text), r.wanted) << r.text;
}

// Every option of the real --help gets its own tagged paragraph, option bold and value italic.
TEST(ManPageTest, TheGamesOwnOptionsAreAllOnThePage) {
    auto rows = helpRows(tollivex::usageText());
    ASSERT_GE(rows.size(), 10u);
    std::string page = manPage(rows, "9.8.7");
    EXPECT_EQ(page.rfind(".TH TOLLIVEX 6 \"\" \"Tollivex World 9.8.7\"", 0), 0u);
    for (const auto& row : rows) {
        std::string option = roffEscape(row.words.substr(0, row.words.find(' ')));
        EXPECT_NE(page.find(".TP\n\\fB" + option + "\\fR"), std::string::npos) << row.words;
    }
    EXPECT_NE(page.find("\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR"), std::string::npos);
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS"})
        EXPECT_NE(page.find(std::string(".SH ") + section + "\n"), std::string::npos) << section;
}
