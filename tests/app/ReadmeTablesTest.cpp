// README.md lists the command line's options and the automation script's commands; both lists are held to the
// rows the game parses them with, so a new option or command cannot go undocumented or be described twice.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AutomationScript.h"
#include "app/CommandLine.h"

namespace {

std::string readme() {
    std::ifstream in(std::string(TOLLIVEX_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text between the first fence after `heading` and the fence that closes it.
std::string fencedBlockAfter(const std::string& text, const std::string& heading) {
    auto at = text.find(heading);
    if (at == std::string::npos) return "(no " + heading + ")";
    auto open = text.find("```\n", at);
    auto close = text.find("```\n", open + 4);
    if (open == std::string::npos || close == std::string::npos) return "(no block under " + heading + ")";
    return text.substr(open + 4, close - open - 4);
}

// The consecutive table lines from the one that starts with `header`.
std::string tableFrom(const std::string& text, const std::string& header) {
    auto at = text.find(header);
    if (at == std::string::npos) return "(no table " + header + ")";
    std::string table;
    std::istringstream lines(text.substr(at));
    for (std::string line; std::getline(lines, line) && line.starts_with("|");) table += line + "\n";
    return table;
}

}   // namespace

TEST(ReadmeTablesTest, TheOptionsAreTheCommandLinesRows) {
    EXPECT_EQ(fencedBlockAfter(readme(), "## Command line"), "tollivex [options]\n" + tollivex::optionSummary());
}

TEST(ReadmeTablesTest, TheScriptCommandsAreTheScriptsRows) {
    EXPECT_EQ(tableFrom(readme(), "| command | what it does |"), tollivex::scriptCommandTable());
}
