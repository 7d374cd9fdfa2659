#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ManPage.h"

using tollivex::manPage;
using tollivex::OptionHelp;
using tollivex::roffEscape;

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
        {"only a leading dot. is a request", "only a leading dot. is a request"},
    };
    for (const Row& r : rows) EXPECT_EQ(roffEscape(r.text), r.wanted) << r.text;
}

// An option's help lines become one paragraph; a line of its help that starts with a dot or a quote is not
// taken for a request, which would drop it from the page.
TEST(ManPageTest, AnOptionIsOneTaggedParagraph) {
    const std::vector<OptionHelp> options = {
        {"--data-dir DIR", "where data lives", "(default: somewhere,\n else elsewhere)"},
        {"--quality low|high", ".low or high", ""},
    };
    std::string page = manPage(options, "1.2.3");
    EXPECT_NE(
        page.find(".TP\n\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR\nwhere data lives (default: somewhere, else elsewhere)\n"),
        std::string::npos)
        << page;
    EXPECT_NE(page.find(".TP\n\\fB\\-\\-quality\\fR \\fIlow|high\\fR\n\\&.low or high\n"), std::string::npos) << page;
}

// Every option of the real --help is on the page, and the page has the sections man(7) expects.
TEST(ManPageTest, TheGamesOwnOptionsAreAllOnThePage) {
    auto options = tollivex::optionHelp();
    ASSERT_FALSE(options.empty());
    std::string page = manPage(options, "9.8.7");
    EXPECT_EQ(page.rfind(".TH TOLLIVEX 6 \"\" \"Tollivex World 9.8.7\"", 0), 0u);
    for (const auto& option : options) {
        std::string name = roffEscape(option.words.substr(0, option.words.find(' ')));
        EXPECT_NE(page.find(".TP\n\\fB" + name + "\\fR"), std::string::npos) << option.words;
        EXPECT_NE(tollivex::usageText().find(option.summary), std::string::npos) << option.words;
    }
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS"})
        EXPECT_NE(page.find(std::string(".SH ") + section + "\n"), std::string::npos) << section;
}
