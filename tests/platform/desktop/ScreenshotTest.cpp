// The window driver's pictures: runs the game under Xvfb (Mesa's software renderer) with --screenshot and
// checks the PNG against the widget layout of the same scene computed headless.
//
// Each scene row lists regions of widgets (fractions of the widget's rectangle, y down; no widget: of the
// whole picture) and what must be seen there. A scene from the game's own content brings no files; the
// fixture scenes below are written by the test so that every drawing feature has a place with a known answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/widgets/WidgetSystem.h"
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
        std::string command = contentEnv + "TOLLIVEX_GL=" + api + " xvfb-run -a -s '-screen 0 " +
                              std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24' " +
                              TOLLIVEX_BINARY_DIR "/tollivex --data-dir '" + (dir.path() / "data").string() +
                              "' --fresh --scene '" + shot.scene + "' --window " + std::to_string(kWidth) + "x" +
                              std::to_string(kHeight) + " --seconds " + std::to_string(shot.seconds) + " --quality " +
                              shot.quality + " --screenshot '" + png.string() + "'";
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
    }
}
