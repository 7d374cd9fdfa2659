// tollivex-pilot: plays a level by a route of waypoints and records the play as a replay.
//
// A level's replay is the proof that the level can be finished by input alone. Hand-tuned stick timings break
// at the smallest change of a level, so the route is the thing we keep (tests/replays/<level>.route) and the
// pilot turns it into inputs: each frame it steers the movement stick towards the next waypoint, seen from the
// level camera, and presses jump where the route says. Only those inputs go into the replay; the game, its
// fixed frames and its seeded random source make the replay reach the same end without the pilot.
//
// Route file, one command a line, '#' starts a comment:
//   scene NAME...        the level to start in (first line)
//   via X Z              head for (X, Z) at full speed; reached within 0.8
//   go X Z               arrive at (X, Z) and settle there
//   jump X Z             press jump now and head for (X, Z) like via
//   wait S               leave the stick alone for S seconds
//   await NAME... X Z R  leave the stick alone until the object NAME (a moving platform) is within R of
//                        (X, Z) on the ground plane, at most 25 s: the ball boards a platform when it comes,
//                        whenever the ball got there
//   onto NAME... DX DZ H get onto the object NAME, a square floor of half side H around (DX, DZ) from its
//                        origin that stands about 5 m higher, wherever the level put it: a running jump
//                        (a run-up first when it is too near, a rush when far); reached standing on it
//                        within 1.5 of that point
//   fail                 the play is meant to fail (the time or the health runs out at its end): the pilot
//                        then waits for the result panel to say so, and a death on the way is no error
//
// A tutorial dialog is closed by a tap on its button, as a player would, before the route goes on.
//
// Usage: tollivex-pilot ROUTE OUTPUT.tvxr   (PILOT_TRACE=1 in the environment prints every frame of an onto step)
// Ends 0 when the result panel shows the level's success (with `fail`, its failure); 1, with the reason, when
// the ball dies before its time, a waypoint is not reached in time or the route is bad.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/ObjectPath.h"
#include "data/SettingsKeys.h"
#include "platform/ads/Ads.h"
#include "platform/ads/Reachability.h"
#include "platform/input/Controls.h"
#include "platform/input/Replay.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"
#include "play/CircleHealthbar.h"
#include "play/PlayerActionScript.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLegTimeout = 25;      // seconds for one waypoint
constexpr float kFinishTimeout = 15;   // seconds from the last waypoint to the result panel
constexpr float kBallTopSpeed = 5;     // the default ball's speed statistic

struct Step {
    enum Kind { Via, Go, Jump, Wait, Await, Onto } kind;
    float x = 0, z = 0, seconds = 0, radius = 0;
    std::string object;   // Await
    int line = 0;
};

struct Route {
    std::string scene;
    std::vector<Step> steps;
    bool fails = false;   // the play ends on the failure panel
};

bool readRoute(const std::filesystem::path& file, Route& route, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string verb;
        if (!(words >> verb)) continue;
        auto bad = [&](const char* what) {
            error = file.string() + ":" + std::to_string(line) + ": " + what;
            return false;
        };
        if (verb == "scene") {
            std::string rest;
            std::getline(words, rest);
            rest.erase(0, rest.find_first_not_of(' '));
            if (rest.empty()) return bad("scene needs a name");
            route.scene = rest;
            continue;
        }
        if (verb == "fail") {
            route.fails = true;
            continue;
        }
        Step s;
        s.line = line;
        if (verb == "wait") {
            s.kind = Step::Wait;
            if (!(words >> s.seconds) || s.seconds < 0) return bad("wait needs seconds");
        } else if (verb == "await" || verb == "onto") {
            // An object's name may hold blanks: it is every word before the numbers.
            s.kind = verb == "await" ? Step::Await : Step::Onto;
            const std::size_t numbers = 3;
            std::vector<std::string> rest;
            for (std::string w; words >> w;) rest.push_back(w);
            const char* usage = s.kind == Step::Await ? "await needs NAME X Z R" : "onto needs NAME DX DZ HALF";
            if (rest.size() < numbers + 1) return bad(usage);
            float v[3] = {};
            try {
                for (std::size_t i = 0; i < numbers; ++i) v[i] = std::stof(rest[rest.size() - numbers + i]);
            } catch (const std::exception&) { return bad(usage); }
            s.x = v[0], s.z = v[1], s.radius = v[2];
            if (s.radius <= 0) return bad(usage);
            for (std::size_t i = 0; i + numbers < rest.size(); ++i) s.object += (i ? " " : "") + rest[i];
        } else if (verb == "via" || verb == "go" || verb == "jump") {
            s.kind = verb == "via" ? Step::Via : verb == "go" ? Step::Go : Step::Jump;
            if (!(words >> s.x >> s.z)) return bad("needs X Z");
        } else {
            return bad("unknown command");
        }
        route.steps.push_back(s);
    }
    if (route.scene.empty()) {
        error = file.string() + ": no scene";
        return false;
    }
    return true;
}

Vec2 flat(Vec3 v) { return {v.x, v.z}; }

/// The stick deflection that pushes the ball from velocity `vel` towards `want` (both on the ground plane),
/// turned into the camera's frame: the stick's up is the camera's flattened forward.
Vec2 stickFor(Vec2 want, Vec2 vel, const Transform& camera, bool fullThrottle) {
    Vec2 push = (want - vel) * 0.6f;
    if (fullThrottle && push.magnitude() > 1e-3f) push = push * (1.0f / push.magnitude());
    if (push.magnitude() > 1) push = push * (1.0f / push.magnitude());
    Vec2 fwd = flat(camera.forward()), right = flat(camera.right());
    if (fwd.magnitude() < 1e-3f) fwd = {0, 1};
    fwd = fwd * (1.0f / fwd.magnitude());
    right = right.magnitude() < 1e-3f ? Vec2{fwd.y, -fwd.x} : right * (1.0f / right.magnitude());
    return {push.x * right.x + push.y * right.y, push.x * fwd.x + push.y * fwd.y};
}

std::string textAt(const World& world, const std::string& path) {
    GameObject* g = tollivex::resolveObjectPath(world, path).object;
    Text* t = g ? g->getComponent<Text>() : nullptr;
    return t ? t->text : std::string();
}

/// A data folder of its own that goes when the pilot ends, however it ends.
class ScratchFolder {
public:
    ScratchFolder() {
        char name[] = "/tmp/tollivex-pilot-XXXXXX";
        if (mkdtemp(name)) path_ = name;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// One play of a route: every frame it makes goes through the controls, into the game and into the replay.
class Pilot {
public:
    Pilot(tollivex::Game& game, ReplayWriter& writer) : game_(game), world_(game.world()), writer_(writer) {}

    /// Plays one frame of `f`; while a dialog is open the frame taps it instead of steering.
    void play(ControlFrame f) {
        if (tapDialog(f)) f.moveAxes = {}, f.keys = 0;   // hands off the controls while reading
        controls_.apply(world_, f);
        game_.frame(f.dt);
        writer_.write(f);
        clock_ += f.dt;
    }

    /// Steers to the step's waypoint; false, with the reason printed, when the ball dies or does not get there.
    bool fly(const Step& s) {
        int jumpFrames = s.kind == Step::Jump ? 9 : 0;   // 0.15 s of the jump button, from a grounded ball
        for (float t = 0;; t += kFrame) {
            GameObject* ball = world_.find("Player");
            GameObject* camera = world_.findWithTag("MainCamera");
            if (!ball || !camera || dead()) {
                std::fprintf(stderr, "tollivex-pilot: line %d: the ball is gone or dead at %.2f s\n", s.line, clock_);
                return false;
            }
            if (t > kLegTimeout) {
                Vec3 p = ball->transform().position();
                std::fprintf(stderr,
                             "tollivex-pilot: line %d: (%g, %g) not reached; the ball is at (%.2f, %.2f, %.2f)\n",
                             s.line, s.x, s.z, p.x, p.y, p.z);
                return false;
            }
            auto* body = ball->getComponent<Rigidbody>();
            Vec2 vel = body ? flat(body->velocity()) : Vec2{};
            Vec2 to = Vec2{s.x, s.z} - flat(ball->transform().position());
            float dist = to.magnitude();
            bool settle = s.kind == Step::Go;
            if (settle ? dist < 0.3f && vel.magnitude() < 0.6f : dist < 0.8f) return true;
            Vec2 dir = dist > 1e-4f ? to * (1.0f / dist) : Vec2{};
            float speed = settle ? std::min(kBallTopSpeed, 1.6f * dist) : kBallTopSpeed + 1;
            ControlFrame f;
            f.moveAxes = stickFor(dir * speed, vel, camera->transform(), !settle);
            if (jumpFrames > 0) {
                f.keys = kKeyJump;
                --jumpFrames;
            }
            play(f);
        }
    }

    /// Runs and jumps onto the step's object, a square floor of half side `radius` around its point; false,
    /// with the reason printed, when the ball dies, the object goes or it is not reached in time.
    ///
    /// A ball of speed 5 with the tower's jump is above a floor 5 m up from about 2.6 m to 8.6 m of its run, so
    /// it jumps when the floor's edge is 3 to 6 m ahead (or its own ground ends), backs up first when the edge
    /// is nearer than that, and rushes while the edge is further.
    bool onto(const Step& s) {
        constexpr float kNearest = 3, kFurthest = 6, kBackTo = 4;
        const Vec3 down{0, -1, 0};
        bool backing = false;
        for (float t = 0;; t += kFrame) {
            GameObject* ball = world_.find("Player");
            GameObject* camera = world_.findWithTag("MainCamera");
            GameObject* target = world_.find(s.object);
            if (!ball || !camera || dead() || !target) {
                std::fprintf(stderr,
                             "tollivex-pilot: line %d: the ball is gone or dead, or there is no %s, at %.2f s\n",
                             s.line, s.object.c_str(), clock_);
                return false;
            }
            const Vec3 p = ball->transform().position();
            const Vec3 goal = target->transform().position() + Vec3{s.x, 0, s.z};
            if (t > kLegTimeout) {
                std::fprintf(stderr, "tollivex-pilot: line %d: %s not reached; the ball is at (%.2f, %.2f, %.2f)\n",
                             s.line, s.object.c_str(), p.x, p.y, p.z);
                return false;
            }
            auto* body = ball->getComponent<Rigidbody>();
            const Vec2 vel = body ? flat(body->velocity()) : Vec2{};
            const Vec2 to = flat(goal) - flat(p);
            const float dist = to.magnitude();
            const bool grounded = Physics::raycast(p, down, 0.6f);
            const bool above = p.y > goal.y + 0.2f;
            if (above && grounded && dist < 1.5f) return true;
            const Vec2 dir = dist > 1e-4f ? to * (1.0f / dist) : Vec2{0, 1};
            // How far ahead the floor's edge is on the way to its point.
            float edge = 0;
            {
                const float c[2] = {to.x, to.y}, dd[2] = {dir.x, dir.y};
                for (int i = 0; i < 2; ++i) {
                    if (std::fabs(dd[i]) > 1e-4f)
                        edge = std::max(edge, (std::fabs(c[i]) - s.radius) / std::fabs(dd[i]));
                }
            }
            const Vec3 ahead{p.x + vel.x * 0.12f, p.y, p.z + vel.y * 0.12f};
            const bool groundEnds = !Physics::raycast(ahead, down, 0.8f);
            if (above) backing = false;
            if (!above && grounded && edge < kNearest) backing = true;
            if (backing && edge >= kBackTo) backing = false;
            ControlFrame f;
            if (above) {
                f.moveAxes = stickFor(dir * std::min(kBallTopSpeed, 1.6f * dist), vel, camera->transform(), false);
            } else if (backing) {
                f.moveAxes = stickFor(dir * -kBallTopSpeed, vel, camera->transform(), true);
            } else {
                f.moveAxes = stickFor(dir * (kBallTopSpeed + 1), vel, camera->transform(), true);
                if (grounded && ((edge >= kNearest && edge <= kFurthest) || groundEnds)) f.keys = kKeyJump;
                if (edge > kFurthest) f.keys |= kKeyRush;
            }
            if (std::getenv("PILOT_TRACE"))
                std::printf("  %.2f ball (%.2f %.2f %.2f) goal (%.2f %.2f %.2f) edge %.2f g%d a%d b%d e%d k%u\n",
                            clock_, p.x, p.y, p.z, goal.x, goal.y, goal.z, edge, grounded, above, backing, groundEnds,
                            f.keys);
            play(f);
        }
    }

    /// Idle frames until the step's object is within its radius of the step's point; false, with the reason
    /// printed, when it never comes or the ball dies meanwhile.
    bool await(const Step& s) {
        for (float t = 0; t < kLegTimeout; t += kFrame) {
            if (dead()) break;
            if (GameObject* o = world_.find(s.object)) {
                if ((flat(o->transform().position()) - Vec2{s.x, s.z}).magnitude() < s.radius) return true;
            }
            play(ControlFrame{});
        }
        std::fprintf(stderr, "tollivex-pilot: line %d: %s did not come to (%g, %g)\n", s.line, s.object.c_str(), s.x,
                     s.z);
        return false;
    }

    /// After the portal: frames until the success jingle has ended and the result panel is up, then half a
    /// second on the panel. A play meant to fail waits for the panel alone.
    void waitForPanel(bool fails) {
        for (float t = 0; t < kFinishTimeout; t += kFrame) {
            GameObject* panel = tollivex::resolveObjectPath(world_, "Canvas/gameCompletePanel").object;
            if (panel && (fails || tollivex::settings::LevelSuccess.get() == 1)) break;
            play(ControlFrame{});
        }
        for (int i = 0; i < 30; ++i) play(ControlFrame{});
    }

    void report(const Step& s) const {
        std::printf("line %3d  %7.2f s  score %5d  health %5.1f\n", s.line, clock_, score(), health());
    }
    float clock() const { return clock_; }
    World& world() { return world_; }

private:
    // A tap is a finger down in one frame and up in the next, on the dialog's confirming button.
    bool tapDialog(ControlFrame& f) {
        if (fingerDown_) {
            f.pointers.push_back({PointerReport::Up, 0, *fingerDown_});
            fingerDown_.reset();
            return true;
        }
        GameObject* yes = tollivex::resolveObjectPath(world_, "Canvas/alertDialog(Clone)/#2/#2").object;
        auto rect = yes ? widgetScreenRect(*yes) : std::nullopt;
        if (!rect) return false;
        fingerDown_ = rect->center();
        f.pointers.push_back({PointerReport::Down, 0, *fingerDown_});
        std::printf("tap on the dialog \"%s\" at %.2f s\n", textAt(world_, "Canvas/alertDialog(Clone)/#0").c_str(),
                    clock_);
        return true;
    }
    const tollivex::CircleHealthbar* healthBar() const {
        GameObject* ball = world_.find("Player");
        return ball ? ball->getComponent<tollivex::CircleHealthbar>() : nullptr;
    }
    bool dead() const { return !healthBar() || healthBar()->isDead; }
    float health() const { return healthBar() ? healthBar()->currentHP : 0.0f; }
    int score() const {
        GameObject* ball = world_.find("Player");
        auto* rules = ball ? ball->getComponent<tollivex::PlayerActionScript>() : nullptr;
        return rules ? rules->score : -1;
    }

    tollivex::Game& game_;
    World& world_;
    ReplayWriter& writer_;
    Controls controls_;
    float clock_ = 0;
    std::optional<Vec2> fingerDown_;
};

}   // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tollivex-pilot ROUTE OUTPUT.tvxr\n");
        return 2;
    }
    Route route;
    std::string error;
    if (!readRoute(argv[1], route, error)) {
        std::fprintf(stderr, "tollivex-pilot: %s\n", error.c_str());
        return 2;
    }

    // A fresh data folder, as the replay tests play it.
    ScratchFolder data;
    if (data.path().empty()) {
        std::fprintf(stderr, "tollivex-pilot: cannot make a data folder\n");
        return 1;
    }
    tollivex::GameOptions options;
    options.dataDir = data.path();
    options.firstScene = route.scene;
    tollivex::Game game(options);
    // The same services as a headless replay: house adverts and a fixed network.
    AdService::of(game.world()).setProvider("house");
    Network::setReachability(Reachability::LocalNetwork);
    if (!game.boot()) return 1;
    ReplayWriter writer;
    if (!writer.open(argv[2], {options.seed, options.today, options.firstScene}, error)) {
        std::fprintf(stderr, "tollivex-pilot: %s\n", error.c_str());
        return 1;
    }

    Pilot pilot(game, writer);
    pilot.play(ControlFrame{});   // the level starts: the ball exists from the second frame
    for (const Step& s : route.steps) {
        if (s.kind == Step::Wait) {
            for (float t = 0; t < s.seconds; t += kFrame) pilot.play(ControlFrame{});
        } else if (s.kind == Step::Await) {
            if (!pilot.await(s)) return 1;
        } else if (s.kind == Step::Onto) {
            if (!pilot.onto(s)) return 1;
        } else if (!pilot.fly(s)) {
            return 1;
        }
        pilot.report(s);
    }
    pilot.waitForPanel(route.fails);   // the portal is the route's last waypoint, or the failure its end
    writer.finish();

    const std::string window = "Canvas/gameCompletePanel/Window/";
    std::string shown = textAt(pilot.world(), window + "Title");
    std::printf("%s after %.2f s: \"%s\", LevelScore %d, LevelHealth %d, %s\n", route.scene.c_str(), pilot.clock(),
                shown.c_str(), tollivex::settings::LevelScore.get(), tollivex::settings::LevelHealth.get(),
                textAt(pilot.world(), window + "Total").c_str());
    if (route.fails)
        return tollivex::settings::LevelSuccess.get() != 1 && shown.find("Fail") != std::string::npos ? 0 : 1;
    return tollivex::settings::LevelSuccess.get() == 1 && shown.find("Success") != std::string::npos ? 0 : 1;
}
