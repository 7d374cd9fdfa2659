// The manual page tollivex(6), written from the same option rows as `tollivex --help`, so the two never drift.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace tollivex {

/// The page in man(7) markup for the given options and version: one tagged paragraph per option, its words
/// bold (the option) and italic (its value), its help lines joined into one paragraph.
std::string manPage(const std::vector<OptionHelp>& options, const std::string& version);

/// Text made safe for roff: backslashes and dashes escaped, a line never starting with a control character.
std::string roffEscape(const std::string& text);

}   // namespace tollivex
