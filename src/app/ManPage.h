// The manual page tollivex(6), written from the same option rows as `tollivex --help`, so the two never drift.
#pragma once

#include <string>
#include <vector>

namespace tollivex {

/// One option as `--help` lists it: its words ("--data-dir DIR") and its help, continuation lines joined.
struct HelpRow {
    std::string words;
    std::string help;
};

/// The option rows of a usage text: the lines of its "Options:" block that start with "  -", each with the
/// more deeply indented lines under it.
std::vector<HelpRow> helpRows(const std::string& usage);

/// The page in man(7) markup for the given version.
std::string manPage(const std::vector<HelpRow>& rows, const std::string& version);

/// Text made safe for roff: backslashes and dashes escaped, a line never starting with a control character.
std::string roffEscape(const std::string& text);

} // namespace tollivex
