/*
 * Builds the manual page as one string of roff markup. manPage writes the sections in order,
 * taking their fixed text from the raw string constants and the options section from the rows it
 * is given. Text from the rows and the version goes through roffEscape, while the constants are
 * finished markup and go out as they stand. No state is kept, so the same rows and version give
 * the same page.
 */
#include "app/ManPage.h"

#include <sstream>

namespace tollivex {

namespace {

// Strips spaces only; a tab stays. Text of nothing but spaces has no first position, and the empty
// result is chosen before the length e - b + 1 is ever computed.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

/// The help's first line and the lines under it as one line of running text.
std::string joinedHelp(const OptionHelp& option) {
    std::string text = option.summary;
    std::istringstream more(option.more);
    for (std::string line; std::getline(more, line);) {
        // Lines that are blank after trimming are dropped, and the indentation of the others
        // shrinks to one space: summary "Run" with the lines "  fast", "" and "  now" gives "Run
        // fast now".
        if (std::string t = trim(line); !t.empty()) text += " " + t;
    }
    return text;
}

/// "--data-dir DIR" as bold option and italic value; "--window WxH" likewise.
std::string formatWords(const std::string& words) {
    std::istringstream in(words);
    std::string word, out;
    bool first = true;
    while (in >> word) {
        // Escaping comes before the font marks are added, since roffEscape would turn their
        // backslashes into printed ones. "--window WxH" becomes "\fB\-\-window\fR \fIWxH\fR".
        out += first ? "\\fB" + roffEscape(word) + "\\fR" : " \\fI" + roffEscape(word) + "\\fR";
        first = false;
    }
    return out;
}

// The parts of the page that are not option rows. Written as the program behaves: the data folder's order is
// that of resolveDataDir(), the content folder's that of platform::contentFolder().
constexpr const char* kDescription =
    R"(Tollivex World is a single-player 3D ball-rolling game. Steer the ball, turn the camera, jump
and rush through the levels of the Valley, the Dungeon and Space, and their Time Attack runs against the clock;
collect coins, fruits, keys and diamonds on the way, and avoid spikes, acid, flames, lasers and enemies.
Between levels come stars, unlocks, a shop and ball upgrades.
.PP
Without options the game opens a window. With \fB\-\-headless\fR it runs without one, in frames of
1/60 s, for tests and automation scripts.)";

// Each .TP takes the next line as its tag and the text after it as the body. A line of these
// constants that begins with a dot is read as a request, so running text must not be wrapped to
// start with one.
constexpr const char* kControls = R"(.TP
\fBsteer the ball\fR
W A S D or the arrow keys; the left stick of a gamepad; the left joystick on a touch screen.
.TP
\fBturn the camera\fR
I J K L, or drag with the right mouse button; the right stick; the right joystick.
.TP
\fBjump\fR
Space; the A button; the jump button.
.TP
\fBrush\fR
Left Shift; the right shoulder button; the rush button.
.TP
\fBpause, back\fR
Esc; Start or B; the pause button.
.TP
\fBfull screen\fR
F11.)";

constexpr const char* kFiles = R"(.TP
\fI$XDG_DATA_HOME/tollivex\fR, else \fI~/.local/share/tollivex\fR
The player's data folder: the save files \fIPainfo.bin\fR, \fILevels.bin\fR, \fIAchievements.bin\fR and
\fIUpgBallStats.bin\fR and the settings \fIsettings.json\fR. Removing the game leaves it alone.
.TP
\fI../share/games/tollivex/content\fR beside the program
The game's content: scenes, templates, sprites, sounds and materials.)";

constexpr const char* kEnvironment = R"(.TP
\fBTOLLIVEX_DATA_DIR\fR
The data folder, unless \fB\-\-data\-dir\fR is given.
.TP
\fBTOLLIVEX_CONTENT_DIR\fR
The content folder, instead of the installed one.
.TP
\fBTOLLIVEX_GL\fR
\fBes\fR runs the renderer on OpenGL ES 3.0 instead of OpenGL 3.3.
.TP
\fBTOLLIVEX_LOG\fR
How much the game logs.)";

constexpr const char* kExitStatus =
    R"(0 on success, 1 when a script fails or the game cannot start, 2 on a bad command line or input
file.)";

constexpr const char* kSeeAlso = R"(\fBtollivex\-save\fR dump|load|check reads, writes and checks save files;
\fBtollivex\-replay\fR compiles replays from text stick paths and lists them frame by frame.)";

}   // namespace

// One pass over the input, so the backslashes it adds are not escaped again.
std::string roffEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // "\&" prints nothing but keeps the dot or quote from being the first character: ".config"
    // becomes "\&.config". Only the start of the text is checked, so the text must be a single
    // line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string manPage(const std::vector<OptionHelp>& options, const std::string& version) {
    std::ostringstream out;
    // The constants end without a line break, so the "\n" written after each one is what puts the
    // next .SH at the start of a line, where roff recognises it.
    out << ".TH TOLLIVEX 6 \"\" \"Tollivex World " << roffEscape(version) << "\" \"Games\"\n"
        << ".SH NAME\ntollivex \\- a 3D ball\\-rolling game\n"
        << ".SH SYNOPSIS\n.B tollivex\n[\\fIoptions\\fR]\n"
        << ".SH DESCRIPTION\n"
        << kDescription << "\n"
        << ".SH OPTIONS\n";
    // The words must stay on one line to be the tag of .TP. The help is joined first and escaped
    // afterwards, so the check for a leading control character applies to the finished paragraph.
    for (const OptionHelp& option : options)
        out << ".TP\n" << formatWords(option.words) << "\n" << roffEscape(joinedHelp(option)) << "\n";
    out << ".SH CONTROLS\nKeyboard and mouse; gamepad; touch screen. The mouse acts as one finger on every on\\-screen "
           "button.\n"
        << kControls << "\n"
        << ".SH FILES\n"
        << kFiles << "\n"
        << ".SH ENVIRONMENT\n"
        << kEnvironment << "\n"
        << ".SH EXIT STATUS\n"
        << kExitStatus << "\n"
        << ".SH SEE ALSO\n"
        << kSeeAlso << "\n";
    return out.str();
}

}   // namespace tollivex
