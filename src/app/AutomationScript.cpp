// Index: tokenizer · command table and checks · the run (waiting, acting, expecting) · dump
#include "app/AutomationScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "app/ObjectPath.h"
#include "data/SettingsKeys.h"
#include "platform/ads/Reachability.h"
#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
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
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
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

// ============================================================================== command table and checks =====

namespace {

std::optional<double> parseNumber(const std::string& s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

using Words = std::vector<std::string>;
// Checks a command's arguments (the words after the command); returns an error or "".
using Check = std::string (*)(const Words&);

std::string noCheck(const Words&) { return {}; }

std::string checkSeconds(const Words& w) {
    auto s = parseNumber(w[0]);
    return s && *s >= 0 ? "" : "SECONDS must be a number of seconds, not \"" + w[0] + "\"";
}

std::string checkOptionalTimeout(const Words& w) {
    if (w.size() < 2) return {};
    auto s = parseNumber(w[1]);
    return s && *s > 0 ? "" : "TIMEOUT must be a positive number of seconds, not \"" + w[1] + "\"";
}

std::string checkStick(const Words& w) {
    return parseNumber(w[1]) && parseNumber(w[2]) ? "" : "X and Y must be numbers";
}

std::string checkKey(const Words& w) {
    if (!platform::Input::isKnownKey(w[0])) return "unknown key \"" + w[0] + "\"";
    return w[1] == "down" || w[1] == "up" ? "" : "key state must be down or up";
}

// A setting's key must be one of the game's, of the type the game stores under it: a script that spells a key
// wrong would otherwise set or read a key the game never looks at.
std::string checkSetting(const Words& w) {
    const settings::KeyRow* row = settings::findKey(w[1]);
    if (!row) return "\"" + w[1] + "\" is not a settings key of the game";
    const char* stored = row->type == settings::KeyType::Int ? "int" : row->type == settings::KeyType::Float ? "float" : "string";
    if (w[0] != stored && (w[0] == "int" || w[0] == "float" || w[0] == "string"))
        return "\"" + w[1] + "\" holds " + (row->type == settings::KeyType::Int ? "an " : "a ") + stored + ", not " +
               (w[0] == "int" ? "an " : "a ") + w[0];
    if (w[0] == "int") return parseInt(w[2]) ? "" : "\"" + w[2] + "\" is not a whole number";
    if (w[0] == "float") return parseNumber(w[2]) ? "" : "\"" + w[2] + "\" is not a number";
    if (w[0] == "string") return {};
    return "setting type must be int, float or string";
}

std::string checkAds(const Words& w) {
    if (w[0] == "fill") return w.size() == 2 && (w[1] == "on" || w[1] == "off") ? "" : "ads fill takes on or off";
    if (w[0] == "finish" || w[0] == "close") return w.size() == 1 ? "" : "ads " + w[0] + " takes nothing more";
    return "ads takes fill, finish or close";
}

std::string checkNet(const Words& w) {
    return platform::parseReachability(w[0]) ? "" : "net takes none, carrier or lan";
}

std::string checkDate(const Words& w) {
    return platform::Clock::parseDate(w[0]) ? "" : "\"" + w[0] + "\" is not a date YYYY-MM-DD";
}

struct CommandSpec {
    const char* name;
    std::size_t minArgs, maxArgs;
    Check check;
};

constexpr CommandSpec kCommands[] = {
    {"wait", 1, 1, checkSeconds},
    {"until-scene", 1, 2, checkOptionalTimeout},
    {"until-active", 1, 2, checkOptionalTimeout},
    {"click", 1, 1, noCheck},
    {"press", 1, 1, noCheck},
    {"release", 1, 1, noCheck},
    {"stick", 3, 3, checkStick},
    {"key", 2, 2, checkKey},
    {"teleport", 2, 2, noCheck},
    {"expect-scene", 1, 1, noCheck},
    {"expect-text", 2, 2, noCheck},
    {"expect-active", 1, 1, noCheck},
    {"expect-absent", 1, 1, noCheck},
    {"expect-sprite", 2, 2, noCheck},
    {"expect-setting", 3, 3, checkSetting},
    {"expect-field", 4, 4, noCheck},
    {"set-setting", 3, 3, checkSetting},
    {"ads", 1, 2, checkAds},
    {"net", 1, 1, checkNet},
    {"today", 1, 1, checkDate},
    {"dump", 1, 1, noCheck},
    {"load", 1, 1, noCheck},
    {"quit", 0, 0, noCheck},
};

const CommandSpec* findCommand(std::string_view name) {
    for (const CommandSpec& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

constexpr double kDefaultTimeout = 10.0;

} // namespace

std::optional<AutomationScript> AutomationScript::parse(std::string_view source, std::string name, std::string& error) {
    AutomationScript script;
    script.name_ = std::move(name);
    int number = 0;
    std::size_t pos = 0;
    while (pos <= source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view text = source.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        std::string why;
        auto words = tokenizeScriptLine(text, why);
        auto fail = [&](const std::string& message) {
            error = script.name_ + ":" + std::to_string(number) + ": " + message + "\n    " + std::string(text);
        };
        if (!words) {
            fail(why);
            return std::nullopt;
        }
        if (words->empty() || (*words)[0][0] == '#') continue;
        const CommandSpec* spec = findCommand((*words)[0]);
        if (!spec) {
            fail("unknown command \"" + (*words)[0] + "\"");
            return std::nullopt;
        }
        Words args(words->begin() + 1, words->end());
        if (args.size() < spec->minArgs || args.size() > spec->maxArgs) {
            fail(std::string(spec->name) + " takes " + std::to_string(spec->minArgs) +
                 (spec->maxArgs != spec->minArgs ? " to " + std::to_string(spec->maxArgs) : "") + " argument(s), not " +
                 std::to_string(args.size()));
            return std::nullopt;
        }
        if (std::string problem = spec->check(args); !problem.empty()) {
            fail(problem);
            return std::nullopt;
        }
        script.lines_.push_back({number, std::string(text), std::move(*words)});
        if (end == source.size()) break;
    }
    return script;
}

// ================================================================================================ the run =====

namespace {

// Numbers compare with a little slack (stored floats are single precision); everything else exactly.
bool jsonMatches(const Json& found, const Json& expected) {
    if (found.is_number() && expected.is_number()) {
        double a = found.get<double>(), b = expected.get<double>();
        return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
    }
    if (found.is_array() && expected.is_array()) {
        if (found.size() != expected.size()) return false;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!jsonMatches(found[i], expected[i])) return false;
        return true;
    }
    return found == expected;
}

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
        const GameObject& child = t.child(i).gameObject();
        children.push_back({{"name", child.name}, {"active", child.activeSelf()}});
    }
    platform::Vec3 p = t.position();
    return {{"name", g.name},         {"tag", g.tag},
            {"active", g.activeInHierarchy()}, {"position", Json::array({p.x, p.y, p.z})},
            {"components", components}, {"children", children}};
}

class Run {
public:
    Run(Game& game, const ScriptServices& services, std::ostream& out, const std::string& name)
        : game_(game), services_(services), out_(out), name_(name) {}

    ScriptOutcome play(const std::vector<ScriptLine>& lines) {
        for (const ScriptLine& line : lines) {
            line_ = &line;
            const Words& w = line.words;
            Words args(w.begin() + 1, w.end());
            if (!perform(w[0], args)) break;
            if (quit_ || game_.world().quitRequested()) break;
        }
        outcome_.completed = !aborted_;
        out_ << outcome_.passed << " passed, " << outcome_.failed << " failed\n";
        return outcome_;
    }

private:
    platform::World& world() { return game_.world(); }

    void frames(long n) {
        for (long i = 0; i < n && !world().quitRequested(); ++i) game_.frame(kHeadlessFrameTime);
    }

    void pass() { ++outcome_.passed; }
    void fail(const std::string& expected, const std::string& found) {
        ++outcome_.failed;
        out_ << name_ << ":" << line_->number << ": " << line_->text << "\n    expected: " << expected
             << "\n    found:    " << found << "\n";
    }
    // Ends the run: a timeout or a command that cannot go on.
    bool abort(const std::string& expected, const std::string& found) {
        fail(expected, found);
        aborted_ = true;
        return false;
    }

    GameObject* resolve(const std::string& path, std::string* problem = nullptr) {
        PathResult r = resolveObjectPath(world(), path);
        if (problem) *problem = r.problem;
        return r.object;
    }

    // Waits frame by frame until `ready` holds; false (the run ends) after `timeout` seconds.
    template <class Ready>
    bool until(Ready ready, double timeout, const std::string& expected, const std::function<std::string()>& found) {
        long limit = std::lround(timeout / kHeadlessFrameTime);
        for (long i = 0; i <= limit; ++i) {
            if (ready()) {
                pass();
                return true;
            }
            if (i < limit) frames(1);
        }
        std::ostringstream within;
        within << expected << " within " << timeout << " s";
        return abort(within.str(), found());
    }

    bool perform(const std::string& cmd, const Words& a) {
        if (cmd == "wait") {
            frames(std::lround(*parseNumber(a[0]) / kHeadlessFrameTime));
        } else if (cmd == "until-scene") {
            return until([&] { return world().activeSceneName() == a[0]; }, timeoutOf(a), "scene \"" + a[0] + "\"",
                         [&] { return "scene \"" + world().activeSceneName() + "\""; });
        } else if (cmd == "until-active") {
            std::string problem;
            return until([&] { return resolve(a[0], &problem) != nullptr; }, timeoutOf(a), "active " + a[0],
                         [&] { return problem; });
        } else if (cmd == "click" || cmd == "press" || cmd == "release") {
            std::string problem;
            GameObject* g = resolve(a[0], &problem);
            if (!g) return abort(cmd + " on " + a[0], problem);
            auto& widgets = platform::WidgetSystem::of(world());
            bool taken = cmd == "click" ? widgets.clickObject(*g)
                         : cmd == "press" ? widgets.pressObject(*g)
                                          : widgets.releaseObject(*g);
            if (!taken) fail(cmd + " taken by " + a[0], "no enabled handler took it");
        } else if (cmd == "stick") {
            std::string problem;
            GameObject* g = resolve(a[0], &problem);
            if (!g) return abort("a joystick at " + a[0], problem);
            auto* stick = g->getComponent<platform::Joystick>();
            if (!stick) return abort("a joystick at " + a[0], "\"" + g->path() + "\" has no Joystick");
            stick->setAxes(static_cast<float>(*parseNumber(a[1])), static_cast<float>(*parseNumber(a[2])));
        } else if (cmd == "key") {
            platform::Input::setKey(a[0], a[1] == "down");
        } else if (cmd == "teleport") {
            return teleport(a[0], a[1]);
        } else if (cmd == "expect-scene") {
            world().activeSceneName() == a[0] ? pass() : fail("scene \"" + a[0] + "\"", "scene \"" + world().activeSceneName() + "\"");
        } else if (cmd == "expect-text") {
            expectText(a[0], a[1]);
        } else if (cmd == "expect-active") {
            std::string problem;
            resolve(a[0], &problem) ? pass() : fail("active " + a[0], problem);
        } else if (cmd == "expect-absent") {
            GameObject* g = resolve(a[0]);
            g ? fail("no active " + a[0], "\"" + g->path() + "\" is active") : pass();
        } else if (cmd == "expect-sprite") {
            expectSprite(a[0], a[1]);
        } else if (cmd == "expect-setting") {
            expectSetting(a[0], a[1], a[2]);
        } else if (cmd == "expect-field") {
            expectField(a[0], a[1], a[2], a[3]);
        } else if (cmd == "set-setting") {
            if (a[0] == "int") platform::Settings::setInt(a[1], *parseInt(a[2]));
            else if (a[0] == "float") platform::Settings::setFloat(a[1], static_cast<float>(*parseNumber(a[2])));
            else platform::Settings::setString(a[1], a[2]);
        } else if (cmd == "ads") {
            return ads(a);
        } else if (cmd == "net") {
            if (!services_.setNetwork) return abort("network reachability to set", "no network service in this build");
            services_.setNetwork(a[0]);
        } else if (cmd == "today") {
            platform::Clock::setToday(*platform::Clock::parseDate(a[0]));
        } else if (cmd == "dump") {
            std::string problem;
            GameObject* g = resolve(a[0], &problem);
            if (!g) fail("an object to dump at " + a[0], problem);
            else out_ << dumpObject(*g).dump(2) << "\n";
        } else if (cmd == "load") {
            if (!world().sceneExists(a[0])) return abort("a scene \"" + a[0] + "\"", "no such scene");
            world().loadScene(a[0]);
            frames(1);
        } else if (cmd == "quit") {
            quit_ = true;
        }
        return true;
    }

    static double timeoutOf(const Words& a) { return a.size() > 1 ? *parseNumber(a[1]) : kDefaultTimeout; }

    bool teleport(const std::string& what, const std::string& where) {
        std::string problem;
        GameObject* g = resolve(what, &problem);
        if (!g) return abort("an object to move at " + what, problem);
        GameObject* target = resolve(where, &problem);
        if (!target) return abort("a target at " + where, problem);
        g->transform().setPosition(target->transform().position());
        if (services_.stopBody) services_.stopBody(*g);
        return true;
    }

    void expectText(const std::string& path, const std::string& text) {
        std::string problem;
        GameObject* g = resolve(path, &problem);
        if (!g) return fail("text " + Json(text).dump(), problem);
        auto* t = g->getComponent<platform::Text>();
        if (!t) return fail("text " + Json(text).dump(), "\"" + g->path() + "\" has no Text");
        t->text == text ? pass() : fail("text " + Json(text).dump(), "text " + Json(t->text).dump());
    }

    void expectSprite(const std::string& path, const std::string& sprite) {
        std::string problem;
        GameObject* g = resolve(path, &problem);
        if (!g) return fail("sprite \"" + sprite + "\"", problem);
        auto* image = g->getComponent<platform::Image>();
        if (!image) return fail("sprite \"" + sprite + "\"", "\"" + g->path() + "\" has no Image");
        std::string found = image->sprite ? image->sprite->name : "(none)";
        found == sprite ? pass() : fail("sprite \"" + sprite + "\"", "sprite \"" + found + "\"");
    }

    void expectSetting(const std::string& type, const std::string& key, const std::string& value) {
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
            same = jsonMatches(Json(v), Json(*parseNumber(value)));
        } else {
            found = Json(platform::Settings::getString(key)).dump();
            same = platform::Settings::getString(key) == value;
        }
        std::string expected = type == "string" ? Json(value).dump() : value;
        same ? pass() : fail(key + " = " + expected, key + " = " + found);
    }

    void expectField(const std::string& path, const std::string& typeName, const std::string& field,
                     const std::string& value) {
        std::string problem;
        GameObject* g = resolve(path, &problem);
        std::string expectedText = typeName + "." + field + " = " + value;
        if (!g) return fail(expectedText, problem);
        const auto* type = platform::ComponentRegistry::instance().find(typeName);
        const platform::FieldDecl* decl = type ? type->field(field) : nullptr;
        if (!decl) return fail(expectedText, "no declared field " + typeName + "." + field);
        const platform::Component* c = nullptr;
        for (const auto& each : g->components())
            if (each->typeName() == typeName) {
                c = each.get();
                break;
            }
        if (!c) return fail(expectedText, "\"" + g->path() + "\" has no " + typeName);
        Json expected = Json::parse(value, nullptr, false);
        if (expected.is_discarded()) expected = value;   // a bare word reads as a string
        Json found = decl->write(*c);
        jsonMatches(found, expected) ? pass() : fail(expectedText, typeName + "." + field + " = " + found.dump());
    }

    bool ads(const Words& a) {
        if (a[0] == "fill") {
            if (!services_.adsFill) return abort("an advert service to fill", "no scripted adverts in this build");
            services_.adsFill(a[1] == "on");
            return true;
        }
        const auto& hook = a[0] == "finish" ? services_.adsFinish : services_.adsClose;
        if (!hook) return abort("an advert service", "no scripted adverts in this build");
        if (!hook()) fail("an advert showing to " + a[0], "no advert is showing");
        return true;
    }

    Game& game_;
    const ScriptServices& services_;
    std::ostream& out_;
    const std::string& name_;
    const ScriptLine* line_ = nullptr;
    ScriptOutcome outcome_;
    bool aborted_ = false;
    bool quit_ = false;
};

} // namespace

ScriptOutcome AutomationScript::run(Game& game, const ScriptServices& services, std::ostream& out) const {
    Run run(game, services, out, name_);
    return run.play(lines_);
}

} // namespace tollivex
