// Index: tokenizer · checks · the run (waiting, acting, expecting) · the command rows · parsing · README table
#include "app/AutomationScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "app/ObjectPath.h"
#include "data/SettingsKeys.h"
#include "platform/ads/Reachability.h"
#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/input/Controls.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Joystick.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"

namespace tollivex {

using platform::GameObject;
using Json = nlohmann::json;

// ============================================================================================== tokenizer =====

std::optional<std::vector<std::string>> tokenizeScriptLine(std::string_view line, std::string& error) {
    // An empty line or one holding just a comment gives an empty list, which counts as success;
    // nullopt means a malformed quoted word. A carriage return separates words like a space does,
    // so lines ending in CRLF give the same words.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A word that starts with '#' starts a comment, whatever follows it (quotes included); a '#' inside a
        // word ("alertDialog(Clone)/#2") is part of it.
        if (line[i] == '#') break;
        std::string word;
        // A quote opens a quoted word only as the word's first character. Inside a bare word it is
        // kept as it stands, so ab"c d" gives the two words ab"c and d". The pair "" gives an
        // empty word, which still counts as an argument, and a '#' after the opening quote is
        // plain text.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    word += c;
                    continue;
                }
                // A backslash as the last character of the line leaves closed false, so it is
                // reported below as an unterminated string.
                if (i >= line.size()) break;
                char e = line[i++];
                if (e == 'n') word += '\n';
                else if (e == '"') word += '"';
                else if (e == '\\') word += '\\';
                else {
                    error = std::string("unknown escape \\") + e;
                    return std::nullopt;
                }
            }
            if (!closed) {
                error = "unterminated string";
                return std::nullopt;
            }
            // Without this test "a"b would quietly become the two words a and b and shift the
            // arguments after it.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "a quoted word must be followed by a space";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// ================================================================================================= checks =====

namespace {

using Words = std::vector<std::string>;

// Script numbers are plain decimals ("2", "0.25", "-1"), as on the command line.
std::optional<double> parseNumber(const std::string& s) { return parsePlainDecimal(s); }

// The whole string must be consumed: "12x" stops at the x and is refused, as are an empty string,
// a leading '+' and a value too large for an int.
std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Checks a command's arguments (the words after the command); returns an error or "".
using Check = std::string (*)(const Words&);

// For commands with no rule beyond the argument count, which parse compares before it calls a
// check.
std::string noCheck(const Words&) { return {}; }

// Waits and timeouts are bounded as --seconds is: a run of more than an hour is a typo, not a test.
std::string checkSeconds(const Words& w) {
    // The checks index w without testing its size, because parse has already compared the count
    // with the command's forms. The actions in turn dereference parseNumber and parseInt results
    // without a test, because the check of their row has accepted the same words.
    auto s = parseNumber(w[0]);
    return s && *s >= 0 && *s <= kMaxRunSeconds
               ? ""
               : "SECONDS must be a number of seconds from 0 to 3600, not \"" + w[0] + "\"";
}

// Serves the commands whose optional TIMEOUT is the second argument. Zero is refused here,
// although wait accepts it.
std::string checkOptionalTimeout(const Words& w) {
    if (w.size() < 2) return {};
    auto s = parseNumber(w[1]);
    return s && *s > 0 && *s <= kMaxRunSeconds
               ? ""
               : "TIMEOUT must be a positive number of seconds up to 3600, not \"" + w[1] + "\"";
}

// No range is enforced: stick passes both values on, narrowed to float.
std::string checkStick(const Words& w) {
    return parseNumber(w[1]) && parseNumber(w[2]) ? "" : "X and Y must be numbers";
}

std::string checkKey(const Words& w) {
    if (!platform::Input::isKnownKey(w[0])) return "unknown key \"" + w[0] + "\"";
    return w[1] == "down" || w[1] == "up" ? "" : "key state must be down or up";
}

// These words must stay the ones checkSetting accepts as a type, since it compares them with the
// script's word directly.
const char* typeWord(settings::KeyType t) {
    return t == settings::KeyType::Int ? "int" : t == settings::KeyType::Float ? "float" : "string";
}

// A setting's key must be one of the game's, of the type the game stores under it: a script that spells a key
// wrong would otherwise set or read a key the game never looks at.
std::string checkSetting(const Words& w) {
    // The tests go from type word to key to stored type to value, so the first message names the
    // earliest mistake. For a key K stored as an int, asking for a float gives "K" holds an int,
    // not a float, whatever the value is.
    if (w[0] != "int" && w[0] != "float" && w[0] != "string") return "setting type must be int, float or string";
    const settings::KeyRow* row = settings::findKey(w[1]);
    if (!row) return "\"" + w[1] + "\" is not a settings key of the game";
    if (w[0] != typeWord(row->type))
        return "\"" + w[1] + "\" holds " + (row->type == settings::KeyType::Int ? "an " : "a ") + typeWord(row->type) +
               ", not " + (w[0] == "int" ? "an " : "a ") + w[0];
    // An int setting takes whole numbers alone, so "2.0" is refused here while a float setting
    // takes "2". A string setting accepts any value, the empty one included.
    if (w[0] == "int") return parseInt(w[2]) ? "" : "\"" + w[2] + "\" is not a whole number";
    if (w[0] == "float") return parseNumber(w[2]) ? "" : "\"" + w[2] + "\" is not a number";
    return {};
}

std::string checkAds(const Words& w) {
    // The sizes are tested again because the count check sees the three ads forms merged into "1
    // to 2 arguments". That alone would let through "ads fill" without a state and "ads finish
    // on".
    if (w[0] == "fill") return w.size() == 2 && (w[1] == "on" || w[1] == "off") ? "" : "ads fill takes on or off";
    if (w[0] == "finish" || w[0] == "close") return w.size() == 1 ? "" : "ads " + w[0] + " takes nothing more";
    return "ads takes fill, finish or close";
}

std::string checkNet(const Words& w) {
    return platform::parseReachability(w[0]) ? "" : "net takes none, carrier or lan";
}

std::string checkDate(const Words& w) {
    // The action parses the same word again and dereferences the result, so both must go through
    // Clock::parseDate.
    return platform::Clock::parseDate(w[0]) ? "" : "\"" + w[0] + "\" is not a date YYYY-MM-DD";
}

std::string checkEnabled(const Words& w) { return w[2] == "on" || w[2] == "off" ? "" : "enabled must be on or off"; }

std::string checkPlaying(const Words& w) {
    // These are the two types expectPlaying has a branch for; its second branch handles whatever
    // is not AudioSource, so a further type needs a change in both places.
    if (w[1] != "AudioSource" && w[1] != "ParticleSystem") return "expect-playing takes AudioSource or ParticleSystem";
    return w[2] == "yes" || w[2] == "no" ? "" : "playing must be yes or no";
}

std::string checkVector(const Words& w) {
    // w[0] is the path, so the axes are words 1 to 3, the same places vectorOf reads.
    for (std::size_t i = 1; i <= 3; ++i)
        if (!parseNumber(w[i])) return "X, Y and Z must be numbers, not \"" + w[i] + "\"";
    // Only expect-velocity can bring a fifth argument: the form of expect-scale stops at four, and
    // parse refuses more.
    if (w.size() > 4) {
        auto t = parseNumber(w[4]);
        if (!t || *t <= 0) return "TOLERANCE must be a positive number, not \"" + w[4] + "\"";
    }
    return {};
}

// The help texts in kCommands state this default and the next one in words, so a change here needs
// the same change there.
constexpr double kDefaultTimeout = 10.0;
constexpr double kDefaultVelocityTolerance = 0.01;   // m/s on each axis

// ================================================================================================ the run =====

// Numbers compare with a little slack (stored floats are single precision); everything else exactly.
bool jsonMatches(const Json& found, const Json& expected) {
    // The slack is 0.0001 for expected values up to 1 in size and grows in proportion above that:
    // expecting 1000 accepts 999.9 to 1000.1. A stored float 0.1, which widens to about
    // 0.1000000015, therefore matches 0.1 in a script, and a whole 2 matches 2.0.
    if (found.is_number() && expected.is_number()) {
        double a = found.get<double>(), b = expected.get<double>();
        return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
    }
    // Arrays must have the same length and are compared element by element with the same slack.
    // JSON objects fall through to the exact comparison, the numbers inside them included.
    if (found.is_array() && expected.is_array()) {
        if (found.size() != expected.size()) return false;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!jsonMatches(found[i], expected[i])) return false;
        return true;
    }
    return found == expected;
}

// Fields come from the registry entry for the component's run-time type. A component with no entry
// is still listed, with an empty "fields" object.
Json dumpObject(const GameObject& g) {
    Json components = Json::array();
    for (const auto& c : g.components()) {
        Json fields = Json::object();
        if (const auto* type = platform::ComponentRegistry::instance().find(std::type_index(typeid(*c))))
            for (const auto& f : type->fields) fields[f.name] = f.write(*c);
        components.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    Json children = Json::array();
    const platform::Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        // Children are listed one level deep and not expanded. Their "active" is their own flag,
        // while the object's is its state in the hierarchy, so a child can show true under an
        // inactive parent.
        const GameObject& child = t.child(i).gameObject();
        children.push_back({{"name", child.name}, {"active", child.activeSelf()}});
    }
    platform::Vec3 p = t.position();
    return {{"name", g.name},
            {"tag", g.tag},
            {"active", g.activeInHierarchy()},
            {"position", Json::array({p.x, p.y, p.z})},
            {"components", components},
            {"children", children}};
}

// The stream prints six significant digits, so large values can look alike in a failure message:
// 100000.02 and 100000 both print as 100000 although they differ by more than the default velocity
// tolerance.
std::string vectorText(platform::Vec3 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

class Run;
// A command's action: false ends the run.
using Action = bool (Run::*)(const Words&);

// A form that is left out is a null pointer, and the loops over forms stop at the first null, so
// forms must be filled from the front. forms[0] is required and starts with the command's name,
// because commandName reads nothing else.
struct CommandRow {
    const char* forms[3];   // "until-scene NAME [TIMEOUT]"; a command with several forms lists each
    const char* help;       // README's "what it does"
    Check check;
    Action action;
};

// Declared ahead of Run because play looks commands up, while the table behind it holds pointers
// to Run's members and so has to follow the class.
const CommandRow* findCommand(std::string_view name);

// Plays one script once, line by line, and counts the results. It keeps references to the game,
// the services, the output and the script's name, so it must not outlive them. Its public methods
// are the actions of the command rows. An expectation that fails is counted and the script goes
// on; abort makes an action return false, which ends the run.
class Run {
public:
    Run(Game& game, const ScriptServices& services, std::ostream& out, const std::string& name)
        : game_(game), services_(services), out_(out), name_(name) {}

    ScriptOutcome play(const std::vector<ScriptLine>& lines) {
        for (const ScriptLine& line : lines) {
            // Set before the action runs, because fail prints the number and text of this line.
            line_ = &line;
            const Words& w = line.words;
            Words args(w.begin() + 1, w.end());
            // The lookup is dereferenced without a null test and w is taken to hold a first word:
            // parse stores no empty line and no line whose command is unknown.
            if (!(this->*findCommand(w[0])->action)(args)) break;
            // Tested after the action, so the line that asks for the end has been carried out. A
            // quit requested by the game stops the script in the same way.
            if (quit_ || game_.world().quitRequested()) break;
        }
        // Only abort clears this. A run with failed expectations, or one ended by quit, still
        // counts as completed, so a caller has to look at the failed count as well.
        outcome_.completed = !aborted_;
        out_ << outcome_.passed << " passed, " << outcome_.failed << " failed\n";
        return outcome_;
    }

    // --- waiting ----------------------------------------------------------------------------------------
    bool wait(const Words& a) {
        // The time is rounded to whole frames. At 1/60 s a frame, 0.25 s is 15 frames, 0.01 s
        // rounds up to one and 0.005 s rounds down to none.
        frames(std::lround(*parseNumber(a[0]) / kHeadlessFrameTime));
        return true;
    }
    bool untilScene(const Words& a) {
        return until([&] { return world().activeSceneName() == a[0]; }, timeoutOf(a), "scene \"" + a[0] + "\"",
                     [&] { return "scene \"" + world().activeSceneName() + "\""; });
    }
    bool untilActive(const Words& a) {
        // Each try overwrites this text, so when the time runs out the message gives the reason
        // the last try failed.
        std::string problem;
        return until([&] { return resolve(a[0], &problem) != nullptr; }, timeoutOf(a), "active " + a[0],
                     [&] { return problem; });
    }

    // --- acting -----------------------------------------------------------------------------------------
    bool click(const Words& a) { return pointer("click", a[0]); }
    // Nothing in Run ends the press by itself: it is up to a later release line, which names its
    // object again.
    bool press(const Words& a) { return pointer("press", a[0]); }
    bool release(const Words& a) { return pointer("release", a[0]); }
    bool stick(const Words& a) {
        std::string problem;
        GameObject* g = resolve(a[0], &problem);
        // A missing object or joystick ends the run, where an expectation in the same position
        // would just be counted as failed.
        if (!g) return abort("a joystick at " + a[0], problem);
        auto* stick = g->getComponent<platform::Joystick>();
        if (!stick) return abort("a joystick at " + a[0], "\"" + g->path() + "\" has no Joystick");
        stick->setAxes(static_cast<float>(*parseNumber(a[1])), static_cast<float>(*parseNumber(a[2])));
        return true;
    }
    bool key(const Words& a) {
        const bool down = a[1] == "down";
        platform::Input::setKey(a[0], down);
        // The key also reaches the on-screen controls the window's keyboard presses; a press and release with
        // no frame between still counts once, as in the window.
        const std::uint16_t control = platform::controlKeyNamed(a[0]);
        // A key without an on-screen control has the mask 0, which leaves both sets of bits as
        // they were. platform::Input has been told of the key in either case.
        if (down) {
            heldKeys_ |= control;
            tappedKeys_ |= control;
        } else {
            // tappedKeys_ is left alone here. After "key w down" and "key w up" with no frame
            // between, a bit set for w is gone from heldKeys_ but still reaches the next frame
            // through tappedKeys_. The cast is needed because ~ widens its operand to int.
            heldKeys_ &= static_cast<std::uint16_t>(~control);
        }
        // Never lowered again during the run, so the frames after a release still go through
        // controls_, which then sees the keys as up.
        if (control) keysUsed_ = true;
        return true;
    }
    bool teleport(const Words& a) {
        std::string problem;
        GameObject* g = resolve(a[0], &problem);
        if (!g) return abort("an object to move at " + a[0], problem);
        GameObject* target = resolve(a[1], &problem);
        if (!target) return abort("a target at " + a[1], problem);
        // Copies the target's position; the rotation, scale and parent of the moved object are not
        // touched here. If the stopBody service is not set, the body keeps the velocity it had.
        g->transform().setPosition(target->transform().position());
        if (services_.stopBody) services_.stopBody(*g);
        return true;
    }
    bool setSetting(const Words& a) {
        // checkSetting has accepted the value for this type, so the dereferences hold.
        if (a[0] == "int") platform::Settings::setInt(a[1], *parseInt(a[2]));
        else if (a[0] == "float") platform::Settings::setFloat(a[1], static_cast<float>(*parseNumber(a[2])));
        else platform::Settings::setString(a[1], a[2]);
        return true;
    }
    bool ads(const Words& a) {
        if (a[0] == "fill") {
            if (!services_.adsFill) return abort("an advert service to fill", "no scripted adverts in this build");
            services_.adsFill(a[1] == "on");
            return true;
        }
        // A missing hook ends the run, since no later advert command could work either. A hook
        // that returns false means no advert was showing; that is counted as a failure and the
        // script goes on.
        const auto& hook = a[0] == "finish" ? services_.adsFinish : services_.adsClose;
        if (!hook) return abort("an advert service", "no scripted adverts in this build");
        if (!hook()) fail("an advert showing to " + a[0], "no advert is showing");
        return true;
    }
    bool net(const Words& a) {
        if (!services_.setNetwork) return abort("network reachability to set", "no network service in this build");
        services_.setNetwork(a[0]);
        return true;
    }
    bool today(const Words& a) {
        // Nothing in Run puts the former date back, so the date holds for the lines that follow.
        platform::Clock::setToday(*platform::Clock::parseDate(a[0]));
        return true;
    }
    bool dump(const Words& a) {
        std::string problem;
        GameObject* g = resolve(a[0], &problem);
        // A path that does not resolve is counted as a failure without ending the run. A dump that
        // works is not counted as a pass.
        if (!g) fail("an object to dump at " + a[0], problem);
        else out_ << dumpObject(*g).dump(2) << "\n";
        return true;
    }
    bool load(const Words& a) {
        // The name is looked up first so that an unknown scene ends the run with a message of its
        // own.
        if (!world().sceneExists(a[0])) return abort("a scene \"" + a[0] + "\"", "no such scene");
        world().loadScene(a[0]);
        // One frame is run after the request, so the game has stepped once before the next command
        // looks at the world.
        frames(1);
        return true;
    }
    bool quit(const Words&) {
        quit_ = true;
        return true;
    }

    // --- expecting --------------------------------------------------------------------------------------
    bool expectScene(const Words& a) {
        // pass and fail both return nothing, so the conditional serves as a statement. Every
        // expect method returns true on each of its paths, which is what lets the script go on
        // after a failure.
        world().activeSceneName() == a[0]
            ? pass()
            : fail("scene \"" + a[0] + "\"", "scene \"" + world().activeSceneName() + "\"");
        return true;
    }
    bool expectActive(const Words& a) {
        std::string problem;
        resolve(a[0], &problem) ? pass() : fail("active " + a[0], problem);
        return true;
    }
    bool expectAbsent(const Words& a) {
        // A null result passes whatever kept the path from resolving, so the path needs the same
        // care as in expect-active.
        GameObject* g = resolve(a[0]);
        g ? fail("no active " + a[0], "\"" + g->path() + "\" is active") : pass();
        return true;
    }
    bool expectText(const Words& a) {
        const std::string& text = a[1];
        // Texts are printed through Json so that quotes and line breaks appear escaped and each
        // message stays on one line. The comparison itself uses the raw strings.
        if (GameObject* g = expectObject(a[0], "text " + Json(text).dump())) {
            auto* t = g->getComponent<platform::Text>();
            if (!t) fail("text " + Json(text).dump(), "\"" + g->path() + "\" has no Text");
            else t->text == text ? pass() : fail("text " + Json(text).dump(), "text " + Json(t->text).dump());
        }
        return true;
    }
    bool expectSprite(const Words& a) {
        const std::string& sprite = a[1];
        if (GameObject* g = expectObject(a[0], "sprite \"" + sprite + "\"")) {
            auto* image = g->getComponent<platform::Image>();
            if (!image) {
                fail("sprite \"" + sprite + "\"", "\"" + g->path() + "\" has no Image");
            } else {
                // An image without a sprite reads as "(none)", so a script can expect that state
                // by writing (none) as the name.
                std::string found = image->sprite ? image->sprite->name : "(none)";
                found == sprite ? pass() : fail("sprite \"" + sprite + "\"", "sprite \"" + found + "\"");
            }
        }
        return true;
    }
    bool expectSetting(const Words& a) {
        const std::string &type = a[0], &key = a[1], &value = a[2];
        std::string found;
        bool same = false;
        if (type == "int") {
            int v = platform::Settings::getInt(key);
            found = std::to_string(v);
            same = v == *parseInt(value);
        } else if (type == "float") {
            float v = platform::Settings::getFloat(key);
            std::ostringstream s;
            s << v;
            found = s.str();
            // Compared with the slack of jsonMatches because the stored value is single precision;
            // int and string settings must match exactly.
            same = jsonMatches(Json(v), Json(*parseNumber(value)));
        } else {
            found = Json(platform::Settings::getString(key)).dump();
            same = platform::Settings::getString(key) == value;
        }
        std::string expected = type == "string" ? Json(value).dump() : value;
        same ? pass() : fail(key + " = " + expected, key + " = " + found);
        return true;
    }
    bool expectField(const Words& a) {
        const std::string &typeName = a[1], &field = a[2], &value = a[3];
        std::string expectedText = typeName + "." + field + " = " + value;
        GameObject* g = expectObject(a[0], expectedText);
        if (!g) return true;
        const auto* type = platform::ComponentRegistry::instance().find(typeName);
        const platform::FieldDecl* decl = type ? type->field(field) : nullptr;
        // fail returns nothing, so the comma gives the statement the value true: the failure is
        // counted and the script goes on.
        if (!decl) return fail(expectedText, "no declared field " + typeName + "." + field), true;
        // The component is found by the same type name as the declaration, so decl->write below is
        // given an object of the type it was declared for.
        const platform::Component* c = componentOf(*g, typeName);
        if (!c) return fail(expectedText, "\"" + g->path() + "\" has no " + typeName), true;
        // With exceptions turned off, text that is not JSON gives a discarded value instead of
        // throwing. So 2 is a number, true a boolean and [1,2] an array, while red becomes the
        // string "red". To expect the string "2", the script writes "\"2\"", which the tokenizer
        // turns into "2" with its quotes.
        Json expected = Json::parse(value, nullptr, false);
        if (expected.is_discarded()) expected = value;   // a bare word reads as a string
        Json found = decl->write(*c);
        jsonMatches(found, expected) ? pass() : fail(expectedText, typeName + "." + field + " = " + found.dump());
        return true;
    }
    bool expectEnabled(const Words& a) {
        const std::string expected = a[1] + " " + (a[2] == "on" ? "enabled" : "disabled");
        GameObject* g = expectObject(a[0], expected);
        if (!g) return true;
        // The registry is not asked here, so a misspelt type name gives the same message as a
        // component the object does not have.
        const platform::Component* c = componentOf(*g, a[1]);
        if (!c) return fail(expected, "\"" + g->path() + "\" has no " + a[1]), true;
        c->enabled() == (a[2] == "on") ? pass() : fail(expected, a[1] + (c->enabled() ? " enabled" : " disabled"));
        return true;
    }
    bool expectPlaying(const Words& a) {
        const bool wanted = a[2] == "yes";
        const std::string expected = a[1] + (wanted ? " playing" : " not playing");
        GameObject* g = expectObject(a[0], expected);
        if (!g) return true;
        // Left empty when the object lacks the component. That case fails with its own message, so
        // expecting "no" is not met by an object that has nothing to play.
        std::optional<bool> playing;
        if (a[1] == "AudioSource") {
            if (auto* source = g->getComponent<platform::AudioSource>()) playing = source->isPlaying();
        } else if (auto* particles = g->getComponent<platform::ParticleSystem>()) {
            playing = particles->isPlaying();
        }
        if (!playing) return fail(expected, "\"" + g->path() + "\" has no " + a[1]), true;
        *playing == wanted ? pass() : fail(expected, a[1] + (*playing ? " playing" : " not playing"));
        return true;
    }
    bool expectVelocity(const Words& a) {
        const platform::Vec3 wanted = vectorOf(a);
        const double tolerance = a.size() > 4 ? *parseNumber(a[4]) : kDefaultVelocityTolerance;
        std::ostringstream expected;
        expected << "velocity " << vectorText(wanted) << " within " << tolerance;
        GameObject* g = expectObject(a[0], expected.str());
        if (!g) return true;
        auto* body = g->getComponent<platform::Rigidbody>();
        if (!body) return fail(expected.str(), "\"" + g->path() + "\" has no Rigidbody"), true;
        const platform::Vec3 v = body->velocity();
        // The tolerance is absolute, applies to each axis by itself and includes its limit, so at
        // the default 0.01 a body moving at 0.005 on every axis still passes for 0 0 0.
        const bool close = std::fabs(v.x - wanted.x) <= tolerance && std::fabs(v.y - wanted.y) <= tolerance &&
                           std::fabs(v.z - wanted.z) <= tolerance;
        close ? pass() : fail(expected.str(), "velocity " + vectorText(v));
        return true;
    }
    bool expectScale(const Words& a) {
        const platform::Vec3 wanted = vectorOf(a);
        const std::string expected = "local scale " + vectorText(wanted);
        GameObject* g = expectObject(a[0], expected);
        if (!g) return true;
        const platform::Vec3 s = g->transform().localScale();
        // Uses the slack of jsonMatches on each axis, so an expected scale of 2 allows 0.0002
        // either way. This is the object's own scale, without that of its parents.
        jsonMatches(Json::array({s.x, s.y, s.z}), Json::array({wanted.x, wanted.y, wanted.z}))
            ? pass()
            : fail(expected, "local scale " + vectorText(s));
        return true;
    }

private:
    platform::World& world() { return game_.world(); }

    platform::Controls controls_;
    // A held bit stays until the key's "up" line; a tapped bit stays until the next frame that is
    // run, even if the key is up by then.
    std::uint16_t heldKeys_ = 0, tappedKeys_ = 0;   // control keys (platform/input/ControlFrame.h)
    bool keysUsed_ = false;

    void frames(long n) {
        // Stops early once the world asks to quit, so fewer than n frames may run.
        for (long i = 0; i < n && !world().quitRequested(); ++i) {
            // Until a script uses a key, its frames are the bare game's (a click reaches the widgets directly).
            if (keysUsed_) {
                platform::ControlFrame frame;
                frame.dt = kHeadlessFrameTime;
                frame.keys = heldKeys_ | tappedKeys_;
                frame.screenSize = platform::WidgetSystem::of(world()).screenSize();
                // Cleared once its bits are in the frame, so a tap reaches exactly one frame:
                // after down, up and a wait of two frames, the first has the key and the second
                // does not. If a wait rounds to no frames, the tap stays pending.
                tappedKeys_ = 0;
                // Applied before the game's frame, so that frame already sees the keys.
                controls_.apply(world(), frame);
            }
            game_.frame(kHeadlessFrameTime);
        }
    }

    void pass() { ++outcome_.passed; }
    void fail(const std::string& expected, const std::string& found) {
        // Only counts and prints; ending the run is left to abort. It needs line_, so it must not
        // be called before play has set it.
        ++outcome_.failed;
        out_ << name_ << ":" << line_->number << ": " << line_->text << "\n    expected: " << expected
             << "\n    found:    " << found << "\n";
    }
    // Ends the run: a timeout or a command that cannot go on.
    bool abort(const std::string& expected, const std::string& found) {
        // An abort is counted as a failure too, so a run that ends this way never reports "0
        // failed".
        fail(expected, found);
        aborted_ = true;
        return false;
    }

    GameObject* resolve(const std::string& path, std::string* problem = nullptr) {
        PathResult r = resolveObjectPath(world(), path);
        // Overwritten on every call, whether or not the path resolved.
        if (problem) *problem = r.problem;
        return r.object;
    }
    // The object an expectation looks at; nothing, and the expectation failed, when the path matches none.
    GameObject* expectObject(const std::string& path, const std::string& expected) {
        std::string problem;
        GameObject* g = resolve(path, &problem);
        // The failure is recorded here, so a caller that gets null just returns; calling fail
        // again would count the same line twice.
        if (!g) fail(expected, problem);
        return g;
    }
    static const platform::Component* componentOf(const GameObject& g, const std::string& typeName) {
        // Finds a component by a name known only at run time, where getComponent needs a type at
        // compile time. The name must match exactly, and of several components with that name the
        // first one is taken.
        for (const auto& each : g.components())
            if (each->typeName() == typeName) return each.get();
        return nullptr;
    }
    static platform::Vec3 vectorOf(const Words& a) {
        return {static_cast<float>(*parseNumber(a[1])), static_cast<float>(*parseNumber(a[2])),
                static_cast<float>(*parseNumber(a[3]))};
    }

    bool pointer(const std::string& cmd, const std::string& path) {
        std::string problem;
        GameObject* g = resolve(path, &problem);
        if (!g) return abort(cmd + " on " + path, problem);
        auto& widgets = platform::WidgetSystem::of(world());
        // Any command word other than click and press is treated as a release.
        bool taken = cmd == "click"   ? widgets.clickObject(*g)
                     : cmd == "press" ? widgets.pressObject(*g)
                                      : widgets.releaseObject(*g);
        // The object exists but nothing took the event: that is counted as a failure and the run
        // goes on, while a path that does not resolve has already ended it above.
        if (!taken) fail(cmd + " taken by " + path, "no enabled handler took it");
        return true;
    }

    // Waits frame by frame until `ready` holds; false (the run ends) after `timeout` seconds.
    template <class Ready>
    bool until(Ready ready, double timeout, const std::string& expected, const std::function<std::string()>& found) {
        // The condition is tested before the first frame and after each one. At 1/60 s a frame, a
        // timeout of 10 s gives up to 600 frames and 601 tests. A condition that already holds
        // passes without running a frame.
        long limit = std::lround(timeout / kHeadlessFrameTime);
        for (long i = 0; i <= limit; ++i) {
            if (ready()) {
                pass();
                return true;
            }
            // The last turn runs no frame, since there would be no test after it. Once the world
            // asks to quit, frames does nothing and the remaining turns just repeat the test.
            if (i < limit) frames(1);
        }
        std::ostringstream within;
        within << expected << " within " << timeout << " s";
        // found is called here and not earlier, so the message describes the state when the time
        // ran out.
        return abort(within.str(), found());
    }

    // Relies on TIMEOUT being the second argument in both until commands.
    static double timeoutOf(const Words& a) { return a.size() > 1 ? *parseNumber(a[1]) : kDefaultTimeout; }

    Game& game_;
    const ScriptServices& services_;
    std::ostream& out_;
    const std::string& name_;
    // Points into the list given to play, which must stay unchanged while the script runs.
    const ScriptLine* line_ = nullptr;
    ScriptOutcome outcome_;
    bool aborted_ = false;
    bool quit_ = false;
};

// ======================================================================================= the command rows =====

// One row per command: its forms (the words README shows; the argument count comes from them, a word in
// brackets being optional), what it does, the check of its arguments before the run, and its action.
constexpr CommandRow kCommands[] = {
    {{"wait SECONDS"}, "advances frames of 1/60 s (at most 3600 s)", checkSeconds, &Run::wait},
    {{"until-scene NAME [TIMEOUT]"},
     "runs frames until that scene is loaded (default 10 s, at most 3600 s)",
     checkOptionalTimeout,
     &Run::untilScene},
    {{"until-active PATH [TIMEOUT]"},
     "runs frames until PATH names an active object",
     checkOptionalTimeout,
     &Run::untilActive},
    {{"click PATH"},
     "a tap on the object's handlers (a screen that has just loaded has its buttons bound)",
     noCheck,
     &Run::click},
    {{"press PATH"}, "a press held on the object's handlers", noCheck, &Run::press},
    {{"release PATH"}, "the release of that press", noCheck, &Run::release},
    {{"stick PATH X Y"}, "holds a joystick's axes until changed", checkStick, &Run::stick},
    {{"key NAME down|up"},
     "a key: `w a s d up down left right i j k l space \"left shift\" escape return`, `\"pad a\"`...",
     checkKey,
     &Run::key},
    {{"teleport PATH TARGET_PATH"},
     "a testing aid: moves an object onto another, its velocity zeroed",
     noCheck,
     &Run::teleport},
    {{"expect-scene NAME"}, "the loaded scene", noCheck, &Run::expectScene},
    {{"expect-active PATH"}, "an active object at PATH", noCheck, &Run::expectActive},
    {{"expect-absent PATH"}, "no active object at PATH", noCheck, &Run::expectAbsent},
    {{"expect-text PATH \"TEXT\""}, "a text widget's exact string", noCheck, &Run::expectText},
    {{"expect-sprite PATH NAME"}, "an image's sprite", noCheck, &Run::expectSprite},
    {{"expect-setting int|float|string KEY VALUE"},
     "a settings-store value (KEY one of the game's keys, of its type)",
     checkSetting,
     &Run::expectSetting},
    {{"expect-field PATH COMPONENT FIELD VALUE"},
     "a declared field of a component, VALUE as JSON (a bare word is a string)",
     noCheck,
     &Run::expectField},
    {{"expect-enabled PATH COMPONENT on|off"},
     "whether the object's component of that type is enabled",
     checkEnabled,
     &Run::expectEnabled},
    {{"expect-playing PATH AudioSource|ParticleSystem yes|no"},
     "whether the object's audio source or particle system is playing",
     checkPlaying,
     &Run::expectPlaying},
    {{"expect-velocity PATH X Y Z [TOLERANCE]"},
     "the velocity of the object's rigid body in m/s, each axis within TOLERANCE (default 0.01)",
     checkVector,
     &Run::expectVelocity},
    {{"expect-scale PATH X Y Z"}, "the object's local scale", checkVector, &Run::expectScale},
    {{"set-setting int|float|string KEY VALUE"},
     "writes a settings-store value (KEY as for expect-setting)",
     checkSetting,
     &Run::setSetting},
    {{"ads fill on|off", "ads finish", "ads close"},
     "scripted adverts: loads succeed or not; watch the shown one to the end; close it early",
     checkAds,
     &Run::ads},
    {{"net none|carrier|lan"}, "network reachability", checkNet, &Run::net},
    {{"today YYYY-MM-DD"}, "fixes the calendar date", checkDate, &Run::today},
    {{"dump PATH"}, "prints the object (components, fields, children) as JSON", noCheck, &Run::dump},
    {{"load NAME"}, "a testing aid: loads a scene directly", noCheck, &Run::load},
    {{"quit"}, "ends the script", noCheck, &Run::quit},
};

std::string_view commandName(const CommandRow& row) {
    // A form without a space, such as "quit", is its own name: find gives npos and substr then
    // takes the whole string.
    std::string_view form = row.forms[0];
    return form.substr(0, form.find(' '));
}

const CommandRow* findCommand(std::string_view name) {
    // The match is exact and the first row wins, so each name may stand in one row only. The
    // returned pointer stays valid, because the table is never destroyed while the program runs.
    for (const CommandRow& c : kCommands)
        if (name == commandName(c)) return &c;
    return nullptr;
}

// The fewest and the most arguments the forms of a row take.
std::pair<std::size_t, std::size_t> argumentCounts(const CommandRow& row) {
    // The command's name is one of the words, hence the "- 1". "until-scene NAME [TIMEOUT]" has
    // three words, one of them optional, and gives 1 to 2. The three ads forms take 2, 1 and 1
    // arguments and together also give 1 to 2.
    std::size_t fewest = SIZE_MAX, most = 0;
    for (const char* form : row.forms) {
        if (!form) break;
        std::string unused;
        // Forms are split like script lines, so a quoted "TEXT" is one argument. Each form must
        // yield at least the command's name, or the unsigned subtraction below would wrap round.
        std::vector<std::string> words = tokenizeScriptLine(form, unused).value_or(std::vector<std::string>{});
        std::size_t optional = 0;
        // The bracket is looked for at the start of each word, so an optional argument has to be
        // written as a single word without spaces.
        for (const std::string& w : words) optional += w.starts_with('[');
        fewest = std::min(fewest, words.size() - 1 - optional);
        most = std::max(most, words.size() - 1);
    }
    return {fewest, most};
}

}   // namespace

// ================================================================================================ parsing =====

std::optional<AutomationScript> AutomationScript::parse(std::string_view source, std::string name, std::string& error) {
    // The whole source is checked before any line runs, and the first mistake ends the parsing.
    // Paths and scene names are not looked up here, since they depend on the world at the time the
    // line is played.
    AutomationScript script;
    script.name_ = std::move(name);
    int number = 0;
    std::size_t pos = 0;
    // The comparison includes equality so that an empty source, or the empty piece after a final
    // line break, is handled as a blank line. The last line has end at the size of the source,
    // which ends the loop.
    while (pos <= source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view text = source.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines are counted too, so the numbers in messages match those in a
        // text editor.
        ++number;
        std::string why;
        auto words = tokenizeScriptLine(text, why);
        auto fail = [&](const std::string& message) {
            // Writes the message and nothing more; each caller returns nullopt itself.
            error = script.name_ + ":" + std::to_string(number) + ": " + message + "\n    " + std::string(text);
        };
        if (!words) {
            fail(why);
            return std::nullopt;
        }
        if (words->empty()) {
            if (end == source.size()) break;
            continue;
        }
        const CommandRow* row = findCommand((*words)[0]);
        if (!row) {
            fail("unknown command \"" + (*words)[0] + "\"");
            return std::nullopt;
        }
        Words args(words->begin() + 1, words->end());
        auto [fewest, most] = argumentCounts(*row);
        // Must come before the check below, which indexes the arguments without testing how many
        // there are.
        if (args.size() < fewest || args.size() > most) {
            fail(std::string(commandName(*row)) + " takes " + std::to_string(fewest) +
                 (most != fewest ? " to " + std::to_string(most) : "") + " argument(s), not " +
                 std::to_string(args.size()) + " (" + row->forms[0] + ")");
            return std::nullopt;
        }
        if (std::string problem = row->check(args); !problem.empty()) {
            fail(problem);
            return std::nullopt;
        }
        // The text is copied because it is a view into source, which need not outlive this call.
        // The words are moved last, after the lookup, the copied arguments and the messages have
        // used them.
        script.lines_.push_back({number, std::string(text), std::move(*words)});
        if (end == source.size()) break;
    }
    return script;
}

// =========================================================================================== README table =====

std::string scriptCommandTable() {
    // A bar would end the cell in a Markdown table, even between backquotes, so on|off is written
    // as on\|off.
    auto cell = [](std::string_view text) {
        std::string out;
        for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
        return out;
    };
    std::string table = "| command | what it does |\n|---|---|\n";
    // Built from the same rows that parse and play use, so a new command appears in the table
    // without further work.
    for (const CommandRow& row : kCommands) {
        std::string forms;
        for (const char* form : row.forms) {
            if (!form) break;
            // Several forms share one cell: the ads row shows its three, each in backquotes, with
            // a dot between them.
            forms += (forms.empty() ? "`" : " · `") + cell(form) + "`";
        }
        table += "| " + forms + " | " + cell(row.help) + " |\n";
    }
    return table;
}

ScriptOutcome AutomationScript::run(Game& game, const ScriptServices& services, std::ostream& out) const {
    // A new Run for each call, so the counts, the held keys and the flags start afresh and the
    // same parsed script can be played again.
    Run run(game, services, out, name_);
    return run.play(lines_);
}

}   // namespace tollivex
