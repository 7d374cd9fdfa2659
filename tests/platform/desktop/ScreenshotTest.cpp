// The window driver's pictures: runs the game under Xvfb (Mesa's software renderer) with --screenshot and
// checks the PNG against the widget layout of the same scene computed headless.
//
// Each scene row lists regions of widgets (fractions of the widget's rectangle, y down; no widget: of the
// whole picture) and what must be seen there. A scene from the game's own content brings no files; the
// fixture scenes below are written by the test so that every drawing feature has a place with a known answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/fx/Camera.h"
#include "platform/fx/Light.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Renderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/input/Controls.h"
#include "platform/input/Replay.h"
#include "platform/widgets/WidgetSystem.h"
#include "app/HeadlessDriver.h"
#include "support/HeadlessWorld.h"

namespace {

using platform::Color;

constexpr int kWidth = 1280, kHeight = 720;

// A full-screen backdrop, a plain panel, a tinted sprite, a quarter radial fill, a 30 % horizontal fill, a
// title, a dark notice ringed on a ground of its own colour, and a second canvas drawn over the panel's right
// half.
const char* const kFixtureScene = R"({"objects": [
 {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
  "children": [
   {"name": "Backdrop", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
     {"type": "Image", "fields": {"color": [0.2, 0.3, 0.5, 1]}}]},
   {"name": "Panel", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                          "anchoredPosition": [80, 80], "sizeDelta": [300, 200]}},
     {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]},
   {"name": "Badge", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [0, -100], "sizeDelta": [160, 160]}},
     {"type": "Image", "fields": {"sprite": "badge", "color": [1, 1, 0, 1]}}]},
   {"name": "Ring", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [350, 0], "sizeDelta": [200, 200]}},
     {"type": "Image", "fields": {"color": [0, 1, 0, 1], "type": "Filled", "fillMethod": "Radial360",
                                  "fillOrigin": 0, "fillClockwise": true, "fillAmount": 0.25}}]},
   {"name": "Bar", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [350, 250], "sizeDelta": [400, 40]}},
     {"type": "Image", "fields": {"color": [1, 1, 1, 1], "type": "Filled", "fillMethod": "Horizontal",
                                  "fillAmount": 0.3}}]},
   {"name": "Title", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                          "sizeDelta": [0, 120]}},
     {"type": "Text", "fields": {"text": "Welcome to Tollivex World!", "fontSize": 60,
                                 "alignment": "MiddleCenter", "color": [1, 1, 0, 1]}}]},
   {"name": "Ground", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                          "anchoredPosition": [-40, 40], "sizeDelta": [500, 120]}},
     {"type": "Image", "fields": {"color": [0, 0.321, 0.452, 1]}}]},
   {"name": "Notice", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                          "anchoredPosition": [-40, 40], "sizeDelta": [500, 120]}},
     {"type": "Text", "fields": {"text": "Checkpoint..", "fontSize": 60, "alignment": "MiddleCenter",
                                 "color": [0, 0.321, 0.452, 1], "outline": 3}}]}
  ]},
 {"name": "Overlay", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720],
                                                                  "sortingOrder": 5}}],
  "children": [
   {"name": "Cover", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                          "anchoredPosition": [230, 80], "sizeDelta": [150, 200]}},
     {"type": "Image", "fields": {"color": [0, 0, 0, 1]}}]}
  ]}
]})";

// 3D: a camera 5 units in front of the origin looking at it; no sun and no reflections, full white ambient,
// so a lit surface shows exactly its material's colour. A whole red ball in the middle, a ball dissolved
// away on the right, one half dissolved on the left, a yellow particle above, a sky behind.
const char* const kWorldScene = R"({"objects": [
 {"name": "Settings", "components": [{"type": "RenderSettings", "fields": {
     "skybox": "sky", "ambientColor": [1, 1, 1, 1], "ambientIntensity": 1, "reflectionIntensity": 0}}]},
 {"name": "Sun", "components": [{"type": "Light", "fields": {"intensity": 0}}]},
 {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5],
  "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
 {"name": "Ball", "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "red"}}]},
 {"name": "Gone", "position": [2.5, 0, 0], "scale": [2, 2, 2],
  "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "gone"}}]},
 {"name": "Half", "position": [-2.5, 0, 0], "scale": [2, 2, 2],
  "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "half"}}]},
 {"name": "Spark", "position": [0, 2, 0], "components": [{"type": "ParticleSystem", "fields": {
     "shape": "Point", "startSpeed": 0, "startSize": 1, "startLifetime": 100, "rateOverTime": 0, "burstCount": 1,
     "loop": false, "duration": 100, "startColor": [1, 1, 0, 1]}}]}
]})";

// Sun shadows: a camera looking straight down on a white floor and a red ball above it; the sun comes in at
// 45° from the side, so the ball's shadow falls beside it, one and a half units away.
const char* const kShadowScene = R"({"objects": [
 {"name": "Settings", "components": [{"type": "RenderSettings", "fields": {
     "skybox": "sky", "ambientColor": [0.3, 0.3, 0.3, 1], "ambientIntensity": 1, "reflectionIntensity": 0}}]},
 {"name": "Sun", "rotation": [45, 90, 0], "components": [{"type": "Light", "fields": {"intensity": 0.7, "color": [1, 1, 1, 1]}}]},
 {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
  "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
 {"name": "Floor", "position": [0, -0.5, 0], "scale": [30, 1, 30],
  "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "white"}}]},
 {"name": "Ball", "position": [0, 1.5, 0], "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "red"}}]}
]})";

// A pickup's burst going off on the ball: the game's own burst (its template copied in) around a red ball lit
// so that it shows exactly its colour.
const char* const kBurstScene = R"({"objects": [
 {"name": "Settings", "components": [{"type": "RenderSettings", "fields": {
     "skybox": "sky", "ambientColor": [1, 1, 1, 1], "ambientIntensity": 1, "reflectionIntensity": 0}}]},
 {"name": "Sun", "components": [{"type": "Light", "fields": {"intensity": 0}}]},
 {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0.6, -6], "rotation": [6, 0, 0],
  "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
 {"name": "Ball", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "red"}}]},
 {"prefab": "yellowstar", "position": [0, 0, 0]}
]})";

std::string gameFile(const char* path) {
    std::ifstream in(std::string(TOLLIVEX_SOURCE_DIR) + "/content/" + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The badge sprite: white on the left half, black on the right.
void writeBadge(const std::filesystem::path& file) {
    constexpr int n = 32;
    std::vector<unsigned char> rgba(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            unsigned char v = x < n / 2 ? 255 : 0;
            unsigned char* p = &rgba[(y * n + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), n, n, 4, rgba.data(), n * 4));
}

// Every sampled pixel, at least 2 % of the pixels, not one pixel, not every sampled pixel, or at least three
// quarters of the sampled pixels are near the colour; or the sampled pixels are not all alike (a sky with
// gradient and clouds, not a flat fill: the colour is not used).
enum class Expect { All, Some, None, NotAll, Most, Varied };

struct Region {
    const char* widget;     // path of the widget object
    float x0, y0, x1, y1;   // part of its rectangle, fractions, y down
    Expect expect;
    Color color;
    const char* why;
};

struct SceneShot {
    const char* scene;
    const char* quality;                                      // --quality: "low" (the plain look) or "high"
    std::vector<std::pair<std::string, std::string>> files;   // fixture content: path, text; none: the game's
    double seconds;
    std::vector<Region> regions;
};

const Color kBackdrop{0.2f, 0.3f, 0.5f};
const Color kYellow{1, 1, 0}, kRed{1, 0, 0}, kGreen{0, 1, 0}, kWhite{1, 1, 1}, kBlack{0, 0, 0};

const std::vector<SceneShot> kShots = {
    {"shot",
     "high",
     {{"scenes/shot.json", kFixtureScene}},
     0.5,
     {
         {"Canvas/Panel", 0.05f, 0.05f, 0.45f, 0.95f, Expect::All, kRed, "a plain image fills its rectangle"},
         {"Canvas/Panel", 0.55f, 0.05f, 0.95f, 0.95f, Expect::All, kBlack, "a canvas of higher order covers it"},
         {"Canvas/Badge", 0.05f, 0.05f, 0.45f, 0.95f, Expect::All, kYellow, "a sprite's white half, tinted"},
         {"Canvas/Badge", 0.55f, 0.05f, 0.95f, 0.95f, Expect::All, kBlack, "a sprite's black half"},
         {"Canvas/Ring", 0.05f, 0.55f, 0.45f, 0.95f, Expect::All, kGreen, "a quarter fill from the bottom, clockwise"},
         {"Canvas/Ring", 0.55f, 0.05f, 0.95f, 0.95f, Expect::All, kBackdrop, "the rest of the ring is empty"},
         {"Canvas/Ring", 0.05f, 0.05f, 0.45f, 0.45f, Expect::All, kBackdrop, "the top-left quarter is empty"},
         {"Canvas/Bar", 0.02f, 0.1f, 0.28f, 0.9f, Expect::All, kWhite, "30 % from the left is filled"},
         {"Canvas/Bar", 0.32f, 0.1f, 0.98f, 0.9f, Expect::All, kBackdrop, "the rest of the bar is empty"},
         {"Canvas/Title", 0.2f, 0.2f, 0.8f, 0.8f, Expect::Some, kYellow, "the title's letters are drawn"},
         {"Canvas/Title", 0.0f, 0.0f, 0.1f, 1.0f, Expect::None, kYellow, "a centred title leaves the edge free"},
         {"Canvas/Notice", 0.1f, 0.2f, 0.9f, 0.8f, Expect::Some, kWhite, "a dark text's ring reads on dark ground"},
         {"Canvas/Notice", 0.0f, 0.0f, 0.03f, 1.0f, Expect::None, kWhite, "and rings only the letters"},
     }},
    {"world",
     "high",
     {{"scenes/world.json", kWorldScene},
      {"materials/sky.json", R"({"shader": "Skybox/Procedural", "color": [0.2, 0.4, 0.9, 1]})"},
      {"materials/red.json", R"({"shader": "Standard", "color": [1, 0, 0, 1], "floats": {"_Glossiness": 0}})"},
      {"materials/gone.json", R"({"shader": "Custom/Dissolve", "color": [1, 0, 1, 1], "floats": {"_cutoff": 1}})"},
      {"materials/half.json", R"({"shader": "Custom/Dissolve", "color": [0, 1, 0, 1], "floats": {"_cutoff": 0.5}})"}},
     0.25,
     {
         {nullptr, 0.47f, 0.45f, 0.53f, 0.55f, Expect::All, kRed, "a lit ball in front of the camera"},
         {nullptr, 0.73f, 0.45f, 0.76f, 0.55f, Expect::None, {1, 0, 1}, "a ball dissolved with _cutoff 1 is gone"},
         {nullptr, 0.22f, 0.40f, 0.29f, 0.60f, Expect::Some, kGreen, "half dissolved: partly there"},
         {nullptr, 0.22f, 0.40f, 0.29f, 0.60f, Expect::NotAll, kGreen, "half dissolved: partly cut away"},
         {nullptr, 0.49f, 0.13f, 0.51f, 0.17f, Expect::Some, kYellow, "the particle faces the camera above the ball"},
         {nullptr, 0.0f, 0.0f, 1.0f, 0.05f, Expect::None, kWhite, "the sky, not the ambient colour, is behind"},
     }},
    // The game's own first scene once its curtain has opened (half a second, then about a second of fading).
    {"shadow",
     "high",
     {{"scenes/shadow.json", kShadowScene},
      {"materials/sky.json", R"({"shader": "Skybox", "color": [0.2, 0.4, 0.9, 1]})"},
      {"materials/red.json", R"({"shader": "Standard", "color": [1, 0, 0, 1], "floats": {"_Glossiness": 0}})"},
      {"materials/white.json", R"({"shader": "Standard", "color": [1, 1, 1, 1], "floats": {"_Glossiness": 0}})"}},
     0.25,
     {
         // Floor in the sun: ambient 0.3 (a floor faces the sky: 1.2 times) plus 0.7 at 45°; in the shadow the
         // ambient alone.
         {nullptr, 0.56f, 0.48f, 0.585f, 0.52f, Expect::All, {0.36f, 0.36f, 0.36f}, "the ball's shadow beside it"},
         {nullptr,
          0.415f,
          0.48f,
          0.44f,
          0.52f,
          Expect::All,
          {0.855f, 0.855f, 0.855f},
          "sunlit floor on the other side"},
         {nullptr, 0.05f, 0.05f, 0.3f, 0.3f, Expect::All, {0.855f, 0.855f, 0.855f}, "and all round"},
     }},
    {"burst",
     "high",
     {{"scenes/burst.json", kBurstScene},
      {"prefabs/yellowstar.json", gameFile("prefabs/yellowstar.json")},
      {"materials/sky.json", R"({"shader": "Skybox", "color": [0.2, 0.4, 0.9, 1]})"},
      {"materials/red.json", R"({"shader": "Standard", "color": [1, 0, 0, 1], "floats": {"_Glossiness": 0}})"}},
     0.2,
     {
         {nullptr, 0.48f, 0.45f, 0.52f, 0.55f, Expect::Most, kRed, "right after a pickup the ball is still seen"},
     }},
    {"startup",
     "high",
     {},
     2.5,
     {
         {"CurtainCanvas/Backdrop", 0.02f, 0.02f, 0.25f, 0.25f, Expect::All, {0.09f, 0.2f, 0.36f}, "the backdrop"},
         {"CurtainCanvas/Title", 0.3f, 0.4f, 0.7f, 0.6f, Expect::Some, {1, 0.85f, 0.3f}, "the title in the middle"},
         {"CurtainCanvas/Title", 0.0f, 0.0f, 0.2f, 1.0f, Expect::None, {1, 0.85f, 0.3f}, "and nowhere else"},
     }},
    // The main menu: the gold title, the gold Play button over its blue row of buttons.
    {"mainpage",
     "high",
     {},
     1.0,
     {
         {"Canvas/Title", 0.3f, 0.3f, 0.7f, 0.7f, Expect::Some, {1, 0.85f, 0.3f}, "the title's letters"},
         {"Canvas/Title", 0.0f, 0.0f, 0.1f, 1.0f, Expect::None, {1, 0.85f, 0.3f}, "a centred title"},
         {"Canvas/Start Button", 0.1f, 0.15f, 0.9f, 0.4f, Expect::Some, {1, 0.88f, 0.42f}, "the gold Play button"},
         {"Canvas/Shop Button", 0.1f, 0.3f, 0.9f, 0.7f, Expect::None, {1, 0.88f, 0.42f}, "the others are blue"},
         {"Canvas/Start Button/Label", 0.3f, 0.2f, 0.7f, 0.8f, Expect::Some, {0.11f, 0.15f, 0.27f}, "its navy caption"},
         {"Canvas/Start Button/Label", 0.3f, 0.2f, 0.7f, 0.8f, Expect::None, {1, 1, 1}, "not white on gold"},
     }},
    // The shop: the gold title, the ball pictures on their cards, the prices in gold, the way on to the upgrades.
    {"shop",
     "high",
     {},
     0.5,
     {
         {"Canvas/Title", 0.3f, 0.3f, 0.7f, 0.7f, Expect::Some, {1, 0.85f, 0.3f}, "the title's letters"},
         {"Canvas/RedMetallicBallBtn/Picture",
          0.3f,
          0.3f,
          0.7f,
          0.7f,
          Expect::Some,
          {0.75f, 0.25f, 0.22f},
          "the red ball"},
         {"Canvas/SmallHealBtn/Price", 0.3f, 0.1f, 0.9f, 0.9f, Expect::Some, {1, 0.85f, 0.3f}, "a price in gold"},
         {"Canvas/Upgrade Button", 0.1f, 0.15f, 0.9f, 0.4f, Expect::Some, {1, 0.88f, 0.42f}, "the gold upgrade button"},
     }},
    // The upgrades: the viewed ball in 3D through the open middle of the left half, the statistics on the right.
    {"upgrade",
     "high",
     {},
     0.5,
     {
         {"Canvas/Viewed Ball", 0.4f, 0.2f, 0.6f, 0.4f, Expect::Some, {1, 1, 1}, "the lit white ball"},
         {"Canvas/Viewed Ball", 0.0f, 0.0f, 0.05f, 0.05f, Expect::None, {1, 1, 1}, "and only there"},
         {"Canvas/Stats/Stat speed/Line", 0.0f, 0.1f, 0.6f, 0.9f, Expect::Some, {1, 1, 1}, "the speed line"},
         {"Canvas/Stats/Stat speed/Upgrade Button",
          0.1f,
          0.15f,
          0.9f,
          0.4f,
          Expect::Some,
          {1, 0.88f, 0.42f},
          "its button"},
     }},
    // The offers: a coin and a diamond on their cards.
    {"purchase",
     "high",
     {},
     0.5,
     {
         {"Canvas/Coin Offer/Icon", 0.3f, 0.3f, 0.7f, 0.7f, Expect::Some, {1, 0.75f, 0.25f}, "the coin"},
         {"Canvas/Diamond Offer/Icon", 0.3f, 0.3f, 0.7f, 0.7f, Expect::Some, {0.6f, 0.85f, 1}, "the diamond"},
         {"Canvas/Coin Offer/Watch Button", 0.1f, 0.15f, 0.9f, 0.4f, Expect::Some, {1, 0.88f, 0.42f}, "its button"},
     }},
    // The daily reward on a first day: the first day ready in gold, the others not, the reward's message.
    {"rewardpage",
     "high",
     {},
     0.5,
     {
         {"Canvas/Days/Day 1/State", 0.2f, 0.1f, 0.8f, 0.9f, Expect::Some, {1, 0.85f, 0.3f}, "\"Ready\" in gold"},
         {"Canvas/Days/Day 3/State", 0.0f, 0.0f, 1.0f, 1.0f, Expect::None, {1, 0.85f, 0.3f}, "\"Later\" is not"},
         {"Canvas/Taken Reward", 0.2f, 0.1f, 0.8f, 0.9f, Expect::Some, {1, 0.85f, 0.3f}, "the reward's message"},
         {"Canvas/Days/Day 1/Icon", 0.3f, 0.3f, 0.7f, 0.7f, Expect::Some, {1, 0.75f, 0.25f}, "its coin"},
     }},
    // The achievements: the title on its band, the entries' gold headers, the band at the foot over the list.
    {"achievement",
     "high",
     {},
     0.5,
     {
         {"Canvas/Header/Title", 0.3f, 0.3f, 0.7f, 0.7f, Expect::Some, {1, 0.85f, 0.3f}, "the title's letters"},
         {"Canvas/List/Content/achievementItem(Clone)/Header",
          0.0f,
          0.1f,
          0.5f,
          0.9f,
          Expect::Some,
          {1, 0.85f, 0.3f},
          "the first entry's header"},
         {"Canvas/Footer",
          0.0f,
          0.0f,
          0.03f,
          0.2f,
          Expect::All,
          {0.09f, 0.2f, 0.36f},
          "the foot's band hides the list"},
     }},
    // The options: the slow camera speed chosen in green, the others white; the master volume in gold.
    {"options",
     "high",
     {},
     0.5,
     {
         {"Canvas/Camera Panel/Slow Button/Label", 0.2f, 0.2f, 0.8f, 0.8f, Expect::Some, {0.16f, 0.66f, 0.16f}, "slow"},
         {"Canvas/Camera Panel/Fast Button/Label", 0.0f, 0.0f, 1.0f, 1.0f, Expect::None, {0.16f, 0.66f, 0.16f}, "fast"},
         {"Canvas/Volume Panel/Value", 0.2f, 0.2f, 0.8f, 0.8f, Expect::Some, {1, 0.85f, 0.3f}, "the volume"},
     }},
    // The simple menu's level list: the title, the gold quick level.
    {"levelspage",
     "high",
     {},
     0.5,
     {
         {"Canvas/Title", 0.3f, 0.3f, 0.7f, 0.7f, Expect::Some, {1, 0.85f, 0.3f}, "the title's letters"},
         {"Canvas/level 1", 0.1f, 0.15f, 0.9f, 0.4f, Expect::Some, {1, 0.88f, 0.42f}, "the gold quick level"},
     }},
    // The quick level: the Valley's first level with its bars, no tutorial over it.
    {"level 1",
     "low",
     {},
     1.0,
     {
         {"Canvas/Health/Health", 0.0f, 0.0f, 1.0f, 1.0f, Expect::Some, {0.15f, 0.87f, 0.29f}, "a full health ring"},
     }},
    // The first level as a new player sees it: the level under its sky, the tutorial open, the bars full; in
    // both looks (the path is textured in the finer one, within the tolerance).
    {"level 1-1",
     "low",
     {},
     2.0,
     {
         {nullptr, 0.45f, 0.95f, 0.55f, 1.0f, Expect::All, {0.96f, 0.84f, 0.57f}, "the sunlit path at the ball's feet"},
         {nullptr, 0.36f, 0.0f, 0.39f, 0.03f, Expect::All, {0.57f, 0.73f, 0.96f}, "the sky above the level"},
         {"Canvas/alertDialog(Clone)/Header", 0.2f, 0.2f, 0.8f, 0.8f, Expect::Some, {1, 0.85f, 0.3f}, "the welcome"},
     }},
    {"level 1-1",
     "high",
     {},
     2.0,
     {
         {nullptr,
          0.45f,
          0.95f,
          0.55f,
          1.0f,
          Expect::Most,
          {0.96f, 0.84f, 0.57f},
          "the sunlit path at the ball's feet"},
         {nullptr, 0.36f, 0.0f, 0.39f, 0.03f, Expect::All, {0.57f, 0.73f, 0.96f}, "the sky above the level"},
         {nullptr, 0.31f, 0.0f, 0.35f, 0.18f, Expect::Varied, {}, "the sky is not one flat colour"},
         {"Canvas/alertDialog(Clone)/Header", 0.2f, 0.2f, 0.8f, 0.8f, Expect::Some, {1, 0.85f, 0.3f}, "the welcome"},
         {"Canvas/alertDialog(Clone)",
          0.1f,
          0.72f,
          0.2f,
          0.85f,
          Expect::All,
          {0.11f, 0.15f, 0.27f},
          "an opaque dialog"},
         {"Canvas/Controls Help/Keys 3", 0.3f, 0.1f, 1.0f, 0.9f, Expect::Some, {1, 0.85f, 0.3f}, "the keys' help"},
         {"Canvas/Health/Health", 0.0f, 0.0f, 1.0f, 1.0f, Expect::Some, {0.15f, 0.87f, 0.29f}, "a full health ring"},
     }},
    // The first levels of the Dungeon and of Space in the finished look.
    {"level 2-1",
     "high",
     {},
     2.0,
     {
         {nullptr, 0.3f, 0.78f, 0.4f, 0.95f, Expect::Varied, {}, "the stone floor is not one flat colour"},
         {"Canvas/Health/Health", 0.0f, 0.0f, 1.0f, 1.0f, Expect::Some, {0.15f, 0.87f, 0.29f}, "a full health ring"},
         {"Canvas/Controls Help/Keys 3", 0.3f, 0.1f, 1.0f, 0.9f, Expect::Some, {1, 0.85f, 0.3f}, "the keys' help"},
     }},
    {"level 3-1",
     "high",
     {},
     2.0,
     {
         {nullptr, 0.48f, 0.65f, 0.52f, 0.72f, Expect::Some, {0.9f, 0.9f, 0.92f}, "the white ball before the camera"},
         {"Canvas/Health/Health", 0.0f, 0.0f, 1.0f, 1.0f, Expect::Some, {0.15f, 0.87f, 0.29f}, "a full health ring"},
     }},
};

bool near(const unsigned char* p, Color c, float tolerance = 0.08f) {
    return std::abs(p[0] / 255.0f - c.r) <= tolerance && std::abs(p[1] / 255.0f - c.g) <= tolerance &&
           std::abs(p[2] / 255.0f - c.b) <= tolerance;
}

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

Picture readPng(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return p;
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

/// The command that has the game draw `seconds` of frames in a window under Xvfb and write the last as `png`;
/// `start` is "--scene 'NAME'" or "--replay 'FILE'".
std::string windowCommand(const std::string& env, const char* api, const std::filesystem::path& data,
                          const std::string& start, double seconds, const char* quality,
                          const std::filesystem::path& png) {
    return env + "TOLLIVEX_GL=" + api + " xvfb-run -a -s '-screen 0 " + std::to_string(kWidth) + "x" +
           std::to_string(kHeight) + "x24' " + TOLLIVEX_BINARY_DIR "/tollivex --data-dir '" + data.string() +
           "' --fresh " + start + " --window " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
           " --seconds " + std::to_string(seconds) + " --quality " + quality + " --screenshot '" + png.string() + "'";
}

/// Share of pixels that differ from the most common colour: 0 for a blank picture.
double varietyOf(const Picture& p) {
    std::map<std::uint32_t, std::size_t> counts;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        ++counts[p.rgba[i] | p.rgba[i + 1] << 8 | p.rgba[i + 2] << 16];
    }
    std::size_t most = 0;
    for (auto& [colour, n] : counts) most = std::max(most, n);
    std::size_t total = p.rgba.size() / 4;
    return total ? 1.0 - static_cast<double>(most) / total : 0.0;
}

}   // namespace

TEST(ScreenshotTest, ScenesLookAsTheirLayoutSays) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    // Every scene twice: OpenGL 3.3 core, and OpenGL ES 3.0 as phones have it, from the same shaders.
    const std::vector<std::pair<const char*, const SceneShot*>> runs = [] {
        std::vector<std::pair<const char*, const SceneShot*>> all;
        for (const char* api : {"core", "es"})
            for (const SceneShot& shot : kShots) all.emplace_back(api, &shot);
        return all;
    }();
    for (const auto& [api, shotPtr] : runs) {
        const SceneShot& shot = *shotPtr;
        SCOPED_TRACE(std::string(shot.scene) + " on " + api + ", " + shot.quality + " quality");
        testsupport::TempDir dir;
        std::filesystem::path content = dir.path() / "content";
        std::string contentEnv;
        const bool fixture = !shot.files.empty();
        if (fixture) {
            for (const auto& [path, text] : shot.files) {
                std::filesystem::create_directories((content / path).parent_path());
                std::ofstream(content / path) << text;
            }
            std::filesystem::create_directories(content / "sprites");
            writeBadge(content / "sprites" / "badge.png");
            contentEnv = "TOLLIVEX_CONTENT_DIR='" + content.string() + "' ";
        }
        std::filesystem::path png = dir.path() / "shot.png";
        std::string command =
            windowCommand(contentEnv, api, dir.path() / "data", std::string("--scene '") + shot.scene + "'",
                          shot.seconds, shot.quality, png);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        Picture picture = readPng(png);
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
        EXPECT_GT(varietyOf(picture), 0.005)
            << "the picture is (nearly) one colour";   // a title screen is mostly backdrop

        // The same scene, headless, for the same time on a screen of the same size: where the widgets are.
        if (fixture) ::setenv("TOLLIVEX_CONTENT_DIR", content.string().c_str(), 1);
        {
            testsupport::HeadlessWorld game({.firstScene = shot.scene});
            platform::WidgetSystem::of(game.world()).setScreenSize({kWidth, kHeight});
            platform::Application::setHasWindow(true);   // as the window driver says: the keys' help shows
            ASSERT_TRUE(game.game().boot());
            game.seconds(shot.seconds);
            for (const Region& r : shot.regions) {
                SCOPED_TRACE(std::string(r.widget ? r.widget : "picture") + ": " + r.why);
                std::optional<platform::Rect> rect = platform::Rect{0, 0, kWidth, kHeight};
                if (r.widget) {
                    platform::GameObject* widget = game.find(r.widget);
                    ASSERT_NE(widget, nullptr);
                    rect = platform::widgetScreenRect(*widget);
                    ASSERT_TRUE(rect);
                }
                int near_ = 0, samples = 0;
                float darkest = 3, brightest = 0;
                for (int j = 0; j <= 8; ++j) {
                    for (int i = 0; i <= 8; ++i) {
                        float fx = r.x0 + (r.x1 - r.x0) * i / 8.0f, fy = r.y0 + (r.y1 - r.y0) * j / 8.0f;
                        int x = std::clamp(static_cast<int>(rect->x + fx * rect->width), 0, kWidth - 1);
                        int y = std::clamp(static_cast<int>(rect->y + fy * rect->height), 0, kHeight - 1);
                        ++samples;
                        near_ += near(picture.at(x, y), r.color);
                        const unsigned char* p = picture.at(x, y);
                        float light = (p[0] + p[1] + p[2]) / 765.0f;
                        darkest = std::min(darkest, light);
                        brightest = std::max(brightest, light);
                    }
                }
                // Text is thin: look at every pixel rather than a grid.
                int ink = 0, pixels = 0;
                for (int y = static_cast<int>(rect->y + r.y0 * rect->height); y < rect->y + r.y1 * rect->height; ++y) {
                    for (int x = static_cast<int>(rect->x + r.x0 * rect->width); x < rect->x + r.x1 * rect->width;
                         ++x) {
                        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                        ++pixels;
                        ink += near(picture.at(x, y), r.color, 0.2f);
                    }
                }
                switch (r.expect) {
                    case Expect::All:
                        EXPECT_EQ(near_, samples);
                        break;
                    case Expect::Some:
                        EXPECT_GT(ink, pixels / 50);
                        break;
                    case Expect::None:
                        EXPECT_EQ(ink, 0);
                        break;
                    case Expect::NotAll:
                        EXPECT_LT(near_, samples);
                        break;
                    case Expect::Most:
                        EXPECT_GE(near_ * 4, samples * 3);
                        break;
                    case Expect::Varied:
                        EXPECT_GT(brightest - darkest, 0.03f);
                        break;
                }
            }
        }
        if (fixture) ::unsetenv("TOLLIVEX_CONTENT_DIR");
        platform::Application::reset();
    }
}

// ---------------------------------------------------- the ball in the chapters' first levels, as played -----
//
// Where the ball and its shadow are comes from the game itself: the same start (or the same replay) played
// headless for the same frames gives the ball's place, its size, the camera and the sun; the window's picture
// of that frame is then read where they project. Replays are the levels' own (tests/replays), so a level that
// changes moves the checks with it.

namespace {

using platform::Vec2;
using platform::Vec3;

/// What the window drew the frame from: the camera, the ball, the sun's direction.
struct BallView {
    Vec3 eye, right, up, forward;
    float tanHalfFov = 1;
    Vec3 ball;
    float radius = 0.5f;
    Vec3 sun;
};

std::optional<BallView> ballViewOf(platform::World& world) {
    platform::GameObject* ball = world.findWithTag("Player");
    platform::Camera* camera = platform::Camera::mainOf(world);
    const platform::Light* sun = nullptr;
    for (platform::Light* l : world.findObjectsOfType<platform::Light>())
        if (l->isActiveAndEnabled() && (!sun || l->intensity > sun->intensity)) sun = l;
    if (!ball || !camera || !sun) return std::nullopt;
    const platform::Transform& c = camera->transform();
    BallView v;
    v.eye = c.position();
    v.right = c.right();
    v.up = c.up();
    v.forward = c.forward();
    v.tanHalfFov = std::tan(camera->fieldOfView * 3.14159265f / 360.0f);
    v.ball = ball->transform().position();
    v.radius = 0.5f * ball->transform().lossyScale().x;   // the ball is a Sphere, one unit across
    v.sun = sun->transform().forward();
    return v;
}

/// A world point on the picture, in pixels (y down); nothing behind the camera.
std::optional<Vec2> project(const BallView& v, Vec3 p) {
    Vec3 d = p - v.eye;
    float z = Vec3::dot(d, v.forward);
    if (z < 1e-3f) return std::nullopt;
    float x = Vec3::dot(d, v.right) / (z * v.tanHalfFov * kWidth / kHeight);
    float y = Vec3::dot(d, v.up) / (z * v.tanHalfFov);
    return Vec2{(x + 1) * 0.5f * kWidth, (1 - y) * 0.5f * kHeight};
}

/// The ball's outline on the picture: its centre and radius in pixels.
struct Disc {
    Vec2 centre;
    float radius = 0;
};

Disc ballDisc(const BallView& v) {
    Vec2 c = *project(v, v.ball);
    Vec2 top = *project(v, v.ball + v.up * v.radius);
    return {c, std::hypot(top.x - c.x, top.y - c.y)};
}

float lightAt(const Picture& p, Vec2 at) {
    const unsigned char* px = p.at(static_cast<int>(at.x), static_cast<int>(at.y));
    return (px[0] + px[1] + px[2]) / 765.0f;
}

bool onPicture(Vec2 at) { return at.x >= 0 && at.y >= 0 && at.x < kWidth && at.y < kHeight; }

/// Mean light of the ground over an ellipse at the ball's foot level (centre, two half axes along the ground),
/// leaving out what the ball itself covers on the picture; with the number of pixels read.
std::pair<float, int> groundLight(const Picture& p, const BallView& v, Vec3 centre, Vec3 axisA, Vec3 axisB) {
    Disc ball = ballDisc(v);
    float sum = 0;
    int n = 0;
    constexpr int k = 8;
    for (int j = -k; j <= k; ++j)
        for (int i = -k; i <= k; ++i) {
            if (i * i + j * j > k * k) continue;
            auto at = project(v, centre + axisA * (static_cast<float>(i) / k) + axisB * (static_cast<float>(j) / k));
            if (!at || !onPicture(*at)) continue;
            if (std::hypot(at->x - ball.centre.x, at->y - ball.centre.y) < ball.radius * 1.06f) continue;
            sum += lightAt(p, *at);
            ++n;
        }
    return {n ? sum / n : 0, n};
}

/// The ball's shadow on the ground at its foot (where the sun's line through the ball's centre meets it, the
/// ellipse the ball throws, its core), and the same ground on either side of it across the sun's way.
struct ShadowLight {
    float under = 0, left = 0, right = 0;
    int underSamples = 0, besideSamples = 0;
};

ShadowLight shadowLight(const Picture& p, const BallView& v) {
    Vec3 sunWay = Vec3(v.sun.x, 0, v.sun.z);
    const float flat = sunWay.magnitude();
    sunWay = flat > 1e-3f ? sunWay / flat : v.forward;
    const Vec3 across = Vec3::cross(Vec3(0, 1, 0), sunWay).normalized();
    const float drop = std::max(-v.sun.y, 0.1f);   // the sun's height: the shadow stretches as it sinks
    Vec3 shadow = v.ball + v.sun * (v.radius / drop);
    // The shadow is an ellipse r across and r / sin(height) along the sun's way; read its core.
    const Vec3 along = sunWay * (0.85f * v.radius / drop), side = across * (0.85f * v.radius);
    const Vec3 offset = across * (2.6f * v.radius);
    ShadowLight s;
    std::tie(s.under, s.underSamples) = groundLight(p, v, shadow, along, side);
    auto [left, nl] = groundLight(p, v, shadow - offset, along, side);
    auto [right, nr] = groundLight(p, v, shadow + offset, along, side);
    s.left = left;
    s.right = right;
    s.besideSamples = std::min(nl, nr);
    return s;
}

/// Mean colour of the middle of the ball's outline.
Color ballColour(const Picture& p, const BallView& v) {
    Disc d = ballDisc(v);
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int j = -5; j <= 5; ++j)
        for (int i = -5; i <= 5; ++i) {
            if (i * i + j * j > 25) continue;
            Vec2 at{d.centre.x + i * d.radius * 0.65f / 5, d.centre.y + j * d.radius * 0.65f / 5};
            if (!onPicture(at)) continue;
            const unsigned char* px = p.at(static_cast<int>(at.x), static_cast<int>(at.y));
            r += px[0] / 255.0f;
            g += px[1] / 255.0f;
            b += px[2] / 255.0f;
            ++n;
        }
    return n ? Color{r / n, g / n, b / n} : Color{};
}

}   // namespace

namespace {

/// The bursts of pickups going off (the level controller's star-burst templates, copied where a pickup was).
int burstsGoingOff(platform::World& world) {
    int n = 0;
    for (platform::ParticleSystem* ps : world.findObjectsOfType<platform::ParticleSystem>()) {
        const std::string& name = ps->gameObject().name;
        n += name.ends_with("star(Clone)");
    }
    return n;
}

/// The frames before a pickup at which the ball rolls on towards it with its shadow beside it; the frames after
/// it at which the burst is at its thickest and when it has spread.
constexpr int kBeforePickup = 12;
constexpr int kAfterPickup[] = {1, 6};

struct Moment {
    int frame = 0;
    BallView view;
};

struct PlayedLevel {
    std::filesystem::path replay;
    Moment before;
    std::vector<Moment> after;
};

/// Plays the level's replay headless, as the window will, up to the first pickup taken by a ball that is
/// wholly there (not fading in) and rolling on the ground, under no dialog; notes the moments to look at.
void playLevel(const std::string& level, PlayedLevel& out) {
    out.replay = std::string(TOLLIVEX_SOURCE_DIR) + "/tests/replays/level-" + level + ".tvxr";
    std::string error;
    auto replay = platform::readReplayFile(out.replay, error);
    ASSERT_TRUE(replay) << error;
    // A replay without a date plays on the day it is played; a level does not look at the calendar.
    testsupport::HeadlessWorld game({.seed = replay->header.seed,
                                     .today = replay->header.today.value_or(platform::Date{2026, 6, 15}),
                                     .firstScene = replay->header.firstScene});
    platform::Application::setHasWindow(true);
    ASSERT_TRUE(game.game().boot());
    platform::Controls controls;
    std::vector<BallView> views;
    std::vector<bool> clear;   // by frame: the ball whole, on the ground, no dialog over the level
    int bursts = 0, pickup = -1;
    for (std::size_t f = 0; f < replay->frames.size(); ++f) {
        controls.apply(game.world(), replay->frames[f]);
        game.game().frame(replay->frames[f].dt);
        auto view = ballViewOf(game.world());
        ASSERT_TRUE(view) << "frame " << f + 1 << ": a ball, a camera and a sun";
        views.push_back(*view);
        platform::GameObject* ball = game.world().findWithTag("Player");
        auto* mesh = ball->getComponent<platform::MeshRenderer>();
        auto* body = ball->getComponent<platform::Rigidbody>();
        clear.push_back(mesh && mesh->material().getFloat("_cutoff") <= 0.001f && body &&
                        std::abs(body->velocity().y) < 0.2f && !game.find("Canvas/alertDialog(Clone)"));
        const int frame = static_cast<int>(f) + 1, now = burstsGoingOff(game.world());
        if (pickup < 0 && now > bursts && frame > kBeforePickup && clear[frame - kBeforePickup - 1]) pickup = frame;
        bursts = now;
        if (pickup > 0 && frame == pickup + kAfterPickup[std::size(kAfterPickup) - 1]) break;
    }
    platform::Application::reset();
    ASSERT_GT(pickup, 0) << "the replay takes a pickup with the ball in the clear";
    ASSERT_EQ(static_cast<int>(views.size()), pickup + kAfterPickup[std::size(kAfterPickup) - 1]);
    out.before = {pickup - kBeforePickup, views[pickup - kBeforePickup - 1]};
    for (int after : kAfterPickup) out.after.push_back({pickup + after, views[pickup + after - 1]});
}

Picture shootReplay(const PlayedLevel& level, const char* api, const char* quality, int frame) {
    testsupport::TempDir dir;
    std::filesystem::path png = dir.path() / "shot.png";
    std::string command = windowCommand("", api, dir.path() / "data", "--replay '" + level.replay.string() + "'",
                                        frame * static_cast<double>(tollivex::kHeadlessFrameTime), quality, png);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readPng(png);
}

class FirstLevel : public ::testing::TestWithParam<const char*> {};

}   // namespace

// Each chapter's first level as its replay plays it, in the finished look: the ground in the ball's shadow is
// darker than the same ground beside it, and darker than in the plain look, which casts no shadows, by far more
// than the ground beside it is (so it is the shadow, not a darker surface, that is seen); right after the first
// pickup, while its burst is at its thickest and once it has spread, the ball is seen as it was just before.
TEST_P(FirstLevel, TheBallCastsAShadowAndAPickupLeavesItSeen) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    PlayedLevel level;
    ASSERT_NO_FATAL_FAILURE(playLevel(GetParam(), level));
    const BallView& view = level.before.view;

    SCOPED_TRACE("frame " + std::to_string(level.before.frame) + ", before the pickup");
    Picture finished = shootReplay(level, "core", "high", level.before.frame);
    Picture plain = shootReplay(level, "core", "low", level.before.frame);
    ASSERT_EQ(finished.width, kWidth);
    ASSERT_EQ(plain.width, kWidth);
    const ShadowLight high = shadowLight(finished, view), low = shadowLight(plain, view);
    ASSERT_GE(high.underSamples, 10) << "the shadow is seen past the ball";
    ASSERT_GE(high.besideSamples, 10);
    EXPECT_LT(high.under, std::min(high.left, high.right)) << "darker than the ground on either side";
    EXPECT_LT(high.under, 0.8f * std::max(high.left, high.right)) << "and clearly so";
    ASSERT_GT(low.under, 0.02f);
    ASSERT_GT(low.left, 0.02f);
    ASSERT_GT(low.right, 0.02f);
    const float shadowed = high.under / low.under;
    const float beside = 0.5f * (high.left / low.left + high.right / low.right);
    EXPECT_LT(shadowed, 0.75f * beside) << "the finished look darkens the shadow's ground, not the ground beside it";

    // OpenGL ES draws the same shadow from the same shaders.
    Picture es = shootReplay(level, "es", "high", level.before.frame);
    ASSERT_EQ(es.width, kWidth);
    EXPECT_NEAR(shadowLight(es, view).under, high.under, 0.05f) << "on OpenGL ES";

    const Color seen = ballColour(finished, view);
    for (const Moment& m : level.after) {
        SCOPED_TRACE("frame " + std::to_string(m.frame) + ", after the pickup");
        Picture after = shootReplay(level, "core", "high", m.frame);
        ASSERT_EQ(after.width, kWidth);
        const Color c = ballColour(after, m.view);
        EXPECT_NEAR(c.r, seen.r, 0.08f) << "the ball's middle is not covered";
        EXPECT_NEAR(c.g, seen.g, 0.08f);
        EXPECT_NEAR(c.b, seen.b, 0.08f);
    }
}

INSTANTIATE_TEST_SUITE_P(EachChapter, FirstLevel, ::testing::Values("1-1", "2-1", "3-1"),
                         [](const auto& info) { return std::string("level_") + info.param[0] + "_1"; });
