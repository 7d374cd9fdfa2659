// Authored curves: values at and between keys, clamped ends, and curves written in content.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/fx/AnimationCurve.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

using namespace platform;

namespace {

// Curves name no objects or assets; a context that resolves nothing is enough.
struct NoContext : FieldContext {
    GameObject* object(const std::string&) override { return nullptr; }
    GameObject* prefab(const std::string&) override { return nullptr; }
    std::shared_ptr<void> asset(std::string_view, const std::string&) override { return nullptr; }
};

AnimationCurve readCurve(const char* json) {
    NoContext ctx;
    AnimationCurve c;
    FieldTraits<AnimationCurve>::read(Json::parse(json), c, ctx);
    return c;
}

}   // namespace

TEST(AnimationCurveTest, ValuesAtAndBetweenKeys) {
    struct Row {
        const char* what;
        AnimationCurve curve;
        float t;
        float expected;
    };
    const AnimationCurve flat01({{0, 0, 0, 0}, {1, 1, 0, 0}});
    const Row rows[] = {
        {"at the first key", flat01, 0, 0},
        {"at the last key", flat01, 1, 1},
        {"flat tangents, midpoint", flat01, 0.5f, 0.5f},
        {"flat tangents, quarter: smoothstep 3s^2 - 2s^3", flat01, 0.25f, 0.15625f},
        {"before the first key holds its value", flat01, -3, 0},
        {"after the last key holds its value", flat01, 7, 1},
        // A line written as Hermite keys stays a line; over a span of 2 the slopes must be scaled by the span.
        {"line of slope 2 over a span of 2", AnimationCurve({{0, 0, 2, 2}, {2, 4, 2, 2}}), 0.5f, 1},
        {"line helper", AnimationCurve::linear(1, 10, 3, 20), 2.5f, 17.5f},
        // Only the first key's OUT tangent and the second key's IN tangent shape the segment.
        {"out tangent of the left key", AnimationCurve({{0, 0, 9, 4}, {1, 0, 0, 9}}), 0.5f, 0.5f},
        {"in tangent of the right key", AnimationCurve({{0, 0, 9, 0}, {1, 0, 4, 9}}), 0.5f, -0.5f},
        // Three keys: the middle one is reached exactly and each side uses its own segment.
        {"middle key of three", AnimationCurve({{0, 0, 0, 0}, {1, 3, 0, 0}, {3, -1, 0, 0}}), 1, 3},
        {"second segment of three", AnimationCurve({{0, 0, 0, 0}, {1, 3, 0, 0}, {3, -1, 0, 0}}), 2, 1},
        {"one key is a constant", AnimationCurve({{0.5f, 0.7f, 1, 1}}), 0.1f, 0.7f},
        {"an empty curve reads 0", AnimationCurve(), 0.5f, 0},
        {"NaN reads as the first key", flat01, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.curve.evaluate(r.t), r.expected, 1e-5f) << r.what;
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesATakenTime) {
    AnimationCurve c;
    EXPECT_EQ(c.addKey({1, 10}), 0);
    EXPECT_EQ(c.addKey({0, 5}), 0);
    EXPECT_EQ(c.addKey({2, 20}), 2);
    EXPECT_EQ(c.addKey({1, 11}), 1);   // same time: replaced, not duplicated
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.evaluate(1), 11);
    EXPECT_FLOAT_EQ(c.evaluate(0), 5);
}

TEST(AnimationCurveTest, ReadsAndWritesContentForm) {
    AnimationCurve c = readCurve(R"({"keys": [[0, 0, 0, 1.5], [0.5, 1], [1, 0.25, -1, 0]]})");
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0], (Keyframe{0, 0, 0, 1.5f}));
    EXPECT_EQ(c.keys()[1], (Keyframe{0.5f, 1, 0, 0}));   // tangents left out are flat
    EXPECT_EQ(c.keys()[2], (Keyframe{1, 0.25f, -1, 0}));

    NoContext ctx;
    AnimationCurve back;
    FieldTraits<AnimationCurve>::read(FieldTraits<AnimationCurve>::write(c), back, ctx);
    EXPECT_EQ(back, c);
    EXPECT_EQ(readCurve(R"({"keys": []})").length(), 0);
}

TEST(AnimationCurveTest, RefusesBadContentNamingTheKey) {
    struct Row {
        const char* json;
        const char* mentions;
    };
    const Row rows[] = {
        {R"([[0, 0]])", "keys"},                              // the bare list, not an object
        {R"({"key": [[0, 0]]})", "keys"},                     // misspelt member
        {R"({"keys": [[0, 0], [1, 1, 0]]})", "key 1"},        // three numbers
        {R"({"keys": [[0, 0], [1, "a"]]})", "key 1"},         // not a number
        {R"({"keys": [[0, 0], [2, 1], [1, 0]]})", "key 2"},   // out of time order
        {R"({"keys": [[0, 0], [0, 1]]})", "key 1"},           // two keys at one time
        {R"({"keys": [[0, 0], 5]})", "key 1"},                // not a key at all
    };
    for (const Row& r : rows) {
        try {
            readCurve(r.json);
            ADD_FAILURE() << "accepted " << r.json;
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(r.mentions), std::string::npos) << r.json << ": " << e.what();
        }
    }
}
