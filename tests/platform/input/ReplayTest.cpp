// The replay format (round trip, golden file, refusal of bad data) and replays reproducing a play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include "platform/core/Random.h"
#include "platform/input/Controls.h"
#include "platform/input/ControlsFixture.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayText.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace controlstest;

namespace {

// Pointers, focus and dt are left at the ControlFrame defaults. The default dt is the 1/60 s step:
// ReplayTextTest compares its compiled frames with frames built here and sees them described as dt
// 0.016667.
ControlFrame frameWith(std::uint16_t keys, Vec2 move = {}, Vec2 look = {}) {
    ControlFrame f;
    f.keys = keys;
    f.moveAxes = move;
    f.lookAxes = look;
    f.screenSize = {1920, 1080};
    return f;
}

/// Every kind of record and value: quiet runs (repeats), fingers, focus changes, a resize, odd frame times.
Replay sampleReplay() {
    // The golden file holds the encoding of exactly these frames, so any edit here makes
    // GoldenFileOfVersionOne fail against the stored bytes.
    Replay r;
    r.header = {0x0123456789abcdefULL, Date{2026, 2, 28}, "level 1-1"};
    for (int i = 0; i < 5; ++i) r.frames.push_back(frameWith(0));
    ControlFrame touch = frameWith(kKeyMoveUp);
    // The values sit at edges on purpose: fractions of a pixel, the origin, and the last pixel of
    // a 1920x1080 screen. The order of the reports within the frame matters too, since the vectors
    // are compared element by element.
    touch.pointers = {{PointerReport::Down, 1, {300.5f, 780}},
                      {PointerReport::Move, 1, {250, 790.25f}},
                      {PointerReport::Down, 0, {0, 0}},
                      {PointerReport::Up, 0, {1919, 1079}}};
    r.frames.push_back(touch);
    for (int i = 0; i < 3; ++i) r.frames.push_back(frameWith(kKeyJump | kKeyRush, {0.5f, -1}, {-0.25f, 1}));
    ControlFrame lost = frameWith(0);
    lost.focus = FocusChange::Lost;
    r.frames.push_back(lost);
    r.frames.push_back(lost);   // not a repeat of quiet frames: written again
    ControlFrame resized = frameWith(kKeyBack);
    resized.screenSize = {800, 600};
    // A third has no exact binary or short decimal form, so the frame compares equal after a round
    // trip only if the frame time is stored without rounding.
    resized.dt = 1.0f / 3.0f;
    resized.focus = FocusChange::Gained;
    r.frames.push_back(resized);
    // The last frame must differ from the one before it. The writer holds back a run of equal
    // frames, and the cut-file test expects every frame to be on disk before finish().
    ControlFrame slow = frameWith(0);
    slow.dt = 0.0125f;
    r.frames.push_back(slow);
    return r;
}

std::string readFile(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as they are on every platform. A file that can't be opened gives
    // an empty string, which the golden test checks for before comparing.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kGolden = std::filesystem::path(TOLLIVEX_SOURCE_DIR) / "tests/replays/format-v1.tvxr";

}   // namespace

TEST(ReplayFormatTest, RoundTripKeepsEveryFrameAndCollapsesQuietRuns) {
    Replay r = sampleReplay();
    std::string bytes = encodeReplay(r);
    std::string error;
    auto back = decodeReplay(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->header, r.header);
    EXPECT_EQ(back->frames, r.frames);
    // complete tells that the end mark was read; a file cut off between records still gives its
    // frames, but with this false.
    EXPECT_TRUE(back->complete);

    Replay quiet;
    quiet.frames.assign(3600, frameWith(kKeyMoveUp));   // a minute of holding W
    // Even one byte per frame would take 3600 bytes, so staying under 100 proves that the run is
    // stored as a frame and a count.
    EXPECT_LT(encodeReplay(quiet).size(), 100u);
    EXPECT_EQ(decodeReplay(encodeReplay(quiet), error)->frames.size(), 3600u);
}

TEST(ReplayFormatTest, GoldenFileOfVersionOne) {
    // Version 1 is fixed for good: this file must keep reading back, and the writer must keep writing it.
    // (To create it for a new version only: TOLLIVEX_WRITE_GOLDEN=1.)
    if (std::getenv("TOLLIVEX_WRITE_GOLDEN") && !std::filesystem::exists(kGolden)) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read back below.
        std::ofstream(kGolden, std::ios::binary) << encodeReplay(sampleReplay());
    }
    std::string golden = readFile(kGolden);
    ASSERT_FALSE(golden.empty()) << kGolden;
    // The length is given because the version's high byte is zero and would otherwise end the
    // literal. The version is stored low byte first: 01 00 is 1.
    EXPECT_EQ(golden.substr(0, 6), std::string("TVXR\x01\x00", 6));
    // This checks the writer against the stored bytes; the reading below checks the reader. A
    // format change made to both at once would pass a round trip but fails here.
    EXPECT_EQ(encodeReplay(sampleReplay()), golden);
    std::string error;
    auto r = readReplayFile(kGolden, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->frames, sampleReplay().frames);
    EXPECT_EQ(r->header, sampleReplay().header);
}

TEST(ReplayFormatTest, BadFilesAreRefusedSayingWhatAndWhere) {
    const std::string good = encodeReplay(sampleReplay());
    // Magic, version, seed, five bytes for the date, name length, then the name: 21 + 9 = 30, the
    // offset of the first record's tag.
    const std::size_t headerEnd = 4 + 2 + 8 + 1 + 4 + 2 + std::string("level 1-1").size();
    // Overwrites as many bytes as it is given, so the length and all later offsets stay the same.
    // It works on a copy, leaving good intact for the other rows.
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    std::string oneFrame = encodeReplay({{1, std::nullopt, "startup"}, {frameWith(0)}});
    // The date takes its five bytes even when there is none, so this is 21 + 7 = 28. From here the
    // record runs: tag at +0, frame time at +1, keys at +5, four stick axes at +7 to +22, four
    // more bytes, and the focus change at +27.
    const std::size_t frameAt = 4 + 2 + 8 + 1 + 4 + 2 + 7;   // the tag of the first record
    struct Row {
        std::string bytes;
        const char* mention;
    };
    // Each row damages one thing so that the decoder reaches the check it names. Numbers are
    // little-endian: 00 00 00 40 is the float 2.0, just a wrong axis value, and tag 02 with 05 00
    // 00 00 repeats a frame five times. The last row swaps the one-byte end mark for a repeat of
    // 4294967295 frames and puts the mark back.
    const Row rows[] = {
        {"", "not a replay file"},
        {"PNG\x89....", "not a replay file"},
        {patched(4, std::string("\x02\x00", 2)), "version 2 is not supported"},
        {good.substr(0, headerEnd + 10), "ends in the middle of a record"},
        {patched(headerEnd, "\x07"), "unknown record 7"},
        {oneFrame.substr(0, frameAt + 1) + std::string("\x00\x00\xc0\x7f", 4) + oneFrame.substr(frameAt + 5),
         "frame time out of range"},   // NaN
        {oneFrame.substr(0, frameAt + 1 + 4 + 2) + std::string("\x00\x00\x00\x40", 4) + oneFrame.substr(frameAt + 11),
         "stick axis outside -1 to 1"},
        {oneFrame.substr(0, frameAt) + std::string("\x02\x05\x00\x00\x00", 5) + oneFrame.substr(frameAt),
         "repeat record after no repeatable frame"},
        {oneFrame + "x", "bytes after the end mark"},
        {oneFrame.substr(0, frameAt + 1 + 4 + 2 + 16 + 4) + "\x09" + oneFrame.substr(frameAt + 1 + 4 + 2 + 16 + 5),
         "unknown focus change 9"},
        {oneFrame.substr(0, oneFrame.size() - 1) + std::string("\x02\xff\xff\xff\xff\x00", 6),
         "replay longer than four hours"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_FALSE(decodeReplay(r.bytes, error)) << r.mention;
        // Only a part of the message is matched, so the decoder is free to add more, such as the
        // position.
        EXPECT_NE(error.find(r.mention), std::string::npos) << "wanted \"" << r.mention << "\", got: " << error;
    }
}

TEST(ReplayFormatTest, TheWriterStreamsTheSameBytesAndACutFileKeepsItsFrames) {
    testsupport::TempDir dir;
    Replay r = sampleReplay();
    std::string error;
    {
        ReplayWriter w;
        ASSERT_TRUE(w.open(dir.path() / "play.tvxr", r.header, error)) << error;
        // The writer is still open when the copy below is taken, so the copy holds what has really
        // reached the file, not what a close would flush.
        for (const ControlFrame& f : r.frames) w.write(f);
        // The game is killed here: everything written so far is on disk, without the end mark.
        std::filesystem::copy_file(dir.path() / "play.tvxr", dir.path() / "cut.tvxr");
        EXPECT_TRUE(w.finish());
    }
    EXPECT_EQ(readFile(dir.path() / "play.tvxr"), encodeReplay(r));
    auto cut = readReplayFile(dir.path() / "cut.tvxr", error);
    ASSERT_TRUE(cut) << error;
    // Missing the end mark is no error as long as the last record is whole; a cut inside a record
    // is refused, as the row "ends in the middle of a record" shows.
    EXPECT_FALSE(cut->complete);
    EXPECT_EQ(cut->frames, r.frames) << "the last frame carried a change, so nothing was held back";

    ReplayWriter nowhere;
    // The folder "missing" does not exist and open() does not create it.
    EXPECT_FALSE(nowhere.open(dir.path() / "missing" / "x.tvxr", r.header, error));
    EXPECT_NE(error.find("cannot write replay"), std::string::npos);
}

// A recording killed during a long idle stretch loses at most a second of it: the held run of equal frames reaches
// the file at least once a second, and the file reads back to the same frames.
TEST(ReplayFormatTest, ALongRunOfEqualFramesReachesTheFileEverySecond) {
    testsupport::TempDir dir;
    Replay r = sampleReplay();
    const ControlFrame idle = frameWith(0);
    std::string error;
    ReplayWriter w;
    ASSERT_TRUE(w.open(dir.path() / "play.tvxr", r.header, error)) << error;
    std::vector<ControlFrame> written;
    for (int i = 0; i < 10 * 60; ++i) {   // ten seconds of 1/60 s frames with the stick at rest
        ControlFrame f = idle;
        f.dt = 1.0f / 60.0f;
        w.write(f);
        written.push_back(f);
        // 97 is no multiple of 60, so the seven cuts (frames 0, 97, 194 and so on to 582) fall at
        // different points of the one-second holding period: 0, 37, 14, 51, 28, 5 and 42 frames
        // into it.
        if (i % 97 != 0) continue;
        // The game is killed here.
        const auto cut = readReplayFile(dir.path() / "play.tvxr", error);
        ASSERT_TRUE(cut) << error;
        EXPECT_FALSE(cut->complete);
        // The allowance is 60 held frames plus one. At i = 97, 98 frames are written and the file
        // must have at least 37. The sum is on the left so that the unsigned sizes never go below
        // zero.
        EXPECT_GE(cut->frames.size() + 61, written.size()) << "at most a second held back, at frame " << i;
        // The length compared is that of the cut, so this asks whether it is a prefix of what was
        // written.
        EXPECT_TRUE(std::equal(cut->frames.begin(), cut->frames.end(), written.begin()));
    }
    // finish() brings out the run still held back, which is why the whole file can be compared
    // without an allowance.
    ASSERT_TRUE(w.finish());
    const auto whole = readReplayFile(dir.path() / "play.tvxr", error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->frames, written);
}

// ============================================================================================ reproduction =====

namespace {

/// Where a play ends: everything input and the random source decide.
struct PlayState {
    Vec3 ball;
    int jumps = 0;
    float heading = 0;
    // Drawn after the last frame. It matches between two plays only if both started from the same
    // seed and drew equally often, so it catches a stray draw that leaves the ball untouched.
    std::uint64_t nextRandom = 0;
    // Floats are compared exactly, with no tolerance: a replay has to give the same bits, not a
    // similar result.
    bool operator==(const PlayState&) const = default;
};

/// A play of the control pad: a thumb drags the movement stick in a circle, W and D steer, Space jumps
/// three times, the camera stick turns, focus goes and comes back.
std::vector<ControlFrame> scriptedPlay() {
    std::vector<ControlFrame> frames;
    // Pointer reports measure y from the opposite edge of the screen to kMoveCentre, hence the
    // flip by the 1080 height that frameWith sets.
    Vec2 centre{kMoveCentre.x, 1080 - kMoveCentre.y};
    for (int i = 0; i < 240; ++i) {
        ControlFrame f = frameWith(0);
        // By frame 119 the angle is 5.95 radians, so the drag covers nearly a full circle before
        // the finger lifts at frame 120.
        float a = i * 0.05f;
        Vec2 at{centre.x + std::cos(a) * 120, centre.y + std::sin(a) * 120};
        // Frame 0 carries both the press and the first move, and the press has to come first in
        // the list.
        if (i == 0) f.pointers.push_back({PointerReport::Down, 1, centre});
        if (i < 120) f.pointers.push_back({PointerReport::Move, 1, at});
        if (i == 120) f.pointers.push_back({PointerReport::Up, 1, at});
        if (i >= 130 && i < 200) f.keys |= (i < 160 ? kKeyMoveUp : kKeyMoveRight);
        // Holds of ten frames start at 10, 70 and 130. The limit of 180 drops a fourth at 190,
        // which keeps the count at the three jumps the test expects.
        if (i % 60 >= 10 && i % 60 < 20 && i < 180) f.keys |= kKeyJump;
        if (i >= 60 && i < 90) f.lookAxes = {0.5f, 0};
        if (i == 200) f.focus = FocusChange::Lost;
        if (i == 210) f.focus = FocusChange::Gained;
        f.dt = (i % 7 == 0) ? 0.02f : 1.0f / 60.0f;   // uneven frames, as a real window has
        frames.push_back(f);
    }
    return frames;
}

PlayState play(const ReplayHeader& header, const std::vector<ControlFrame>& frames, ReplayWriter* recorder) {
    testsupport::HeadlessWorld game({.seed = header.seed});
    game.world().registerScene(kSceneName, buildControlPad);
    game.load(header.firstScene);
    Controls controls;
    for (const ControlFrame& f : frames) {
        // The frame is recorded before anything uses it, and applied before the game steps, so
        // each step sees its own input. Live play and replay share this loop, so that order is the
        // same in both.
        if (recorder) recorder->write(f);
        controls.apply(game.world(), f);
        game.game().frame(f.dt);
    }
    auto* ball = game.find("Ball")->getComponent<TestBall>();
    return {ball->transform().position(), ball->jumps, ball->heading, Random::next()};
}

}   // namespace

TEST(ReplayPlaybackTest, AReplayedPlayEndsInTheSameState) {
    testsupport::TempDir dir;
    ReplayHeader header{42, Date{2026, 6, 15}, kSceneName};
    std::string error;
    ReplayWriter recorder;
    ASSERT_TRUE(recorder.open(dir.path() / "play.tvxr", header, error)) << error;
    PlayState live = play(header, scriptedPlay(), &recorder);
    ASSERT_TRUE(recorder.finish());

    // The play really was steered by its input.
    EXPECT_EQ(live.jumps, 3);
    // These checks guard the final comparison: if input were ignored, two plays would match
    // without proving anything.
    EXPECT_GT(live.heading, 1.0f);
    PlayState idle = play(header, std::vector<ControlFrame>(240, frameWith(0)), nullptr);
    EXPECT_GT(Vec3::distance(live.ball, idle.ball), 1.0f);

    auto replay = readReplayFile(dir.path() / "play.tvxr", error);
    ASSERT_TRUE(replay) << error;
    // Header and frames both come from the file, so the seed, the scene name and the uneven frame
    // times must all have survived the recording.
    PlayState again = play(replay->header, replay->frames, nullptr);
    EXPECT_EQ(again, live) << "same seed and inputs: exactly the same place, jumps, heading and random state";
}

TEST(ReplayPlaybackTest, TheGameRecordsAndReplaysFromTheCommandLine) {
    testsupport::TempDir dir;
    auto run = [&](const std::string& args, std::string& output) {
        // Standard error is merged into the output because the messages are checked there too. The
        // quotes keep paths with spaces whole, and the data folder lies in the temporary directory
        // so that runs don't touch a real one.
        std::string command = std::string(TOLLIVEX_BINARY_DIR "/tollivex --headless --data-dir '") +
                              (dir.path() / "data").string() + "' --fresh " + args + " 2>&1";
        FILE* p = ::popen(command.c_str(), "r");
        output.clear();
        char buffer[512];
        while (p && std::fgets(buffer, sizeof buffer, p)) output += buffer;
        // pclose waits for the program and returns a wait status, not an exit code. A failed popen
        // or a death by signal gives -1, which can't be mistaken for the codes 0 and 2 expected
        // below.
        int status = p ? ::pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    std::string file = (dir.path() / "boot.tvxr").string();
    ASSERT_EQ(run("--seed 9 --frames 30 --record '" + file + "'", out), 0) << out;
    // No seed, frame count or scene is passed: the replay has to take them from the file.
    ASSERT_EQ(run("--replay '" + file + "'", out), 0) << out;
    EXPECT_NE(out.find("replayed 30 of 30 frames, scene \"startup\""), std::string::npos) << out;

    // The temporary stream closes at the semicolon, so the text is on disk before the program
    // starts.
    std::ofstream(dir.path() / "bad.tvxr") << "not a replay";
    EXPECT_EQ(run("--replay '" + (dir.path() / "bad.tvxr").string() + "'", out), 2);
    EXPECT_NE(out.find("bad.tvxr: not a replay file"), std::string::npos) << out;
}

// ================================================================================================ text form =====

TEST(ReplayTextTest, HoldsAndTapsBecomeFrames) {
    std::string error;
    auto r = compileReplayText(R"(# a short play
seed 7
today 2026-02-28
scene control pad
wait 0.5
hold 1 move 0 1 look -0.5 0 keys rush jump   # steer up while rushing
screen 800 600
tap 400 300
focus lost
hold 0.001 keys back
)",
                               error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->header, (ReplayHeader{7, Date{2026, 2, 28}, "control pad"}));
    // At 60 frames a second, wait 0.5 gives frames 0 to 29 and hold 1 gives 30 to 89. The tap is
    // frame 90, the focus change 91 and the short hold 92. The screen line adds no frame; it
    // changes the size for those after it.
    ASSERT_EQ(r->frames.size(), 30u + 60u + 1u + 1u + 1u);
    EXPECT_EQ(r->frames[0], frameWith(0));
    EXPECT_EQ(r->frames[30], frameWith(kKeyRush | kKeyJump, {0, 1}, {-0.5f, 0}));
    const ControlFrame& tap = r->frames[90];
    EXPECT_EQ(tap.screenSize, Vec2(800, 600));
    // A tap presses and lifts finger 1 at the same point within a single frame.
    EXPECT_EQ(tap.pointers,
              (std::vector<PointerReport>{{PointerReport::Down, 1, {400, 300}}, {PointerReport::Up, 1, {400, 300}}}));
    EXPECT_EQ(r->frames[91].focus, FocusChange::Lost);
    EXPECT_EQ(r->frames[92].keys, kKeyBack) << "a short hold is still one frame";
    // The keys are listed in the description's own order, not the script's "rush jump". The screen
    // is still 1920x1080 since the resize comes later.
    EXPECT_NE(describeReplay(*r).find("frame 30 dt 0.016667 move 0 1 look -0.5 0 screen 1920x1080 keys jump rush"),
              std::string::npos);

    // And it plays: the control pad's ball rolls up and jumps once.
    PlayState end = play(r->header, r->frames, nullptr);
    // Jump is held for 60 frames yet counts once: a jump needs a new press.
    EXPECT_EQ(end.jumps, 1);
    EXPECT_GT(end.ball.z, 3.0f);
}

TEST(ReplayTextTest, BadLinesAreNamed) {
    struct Row {
        const char* text;
        const char* mention;
    };
    // Lines count from 1, and a good line before the bad one shows that the number is the bad
    // line's own. The values lie just past a rule: 30 February, a name of blanks, 4000 s against
    // an hour's 3600, and hold 0 where 0.001 is accepted above.
    const Row rows[] = {
        {"wait 1\nfly 2", "line 2: unknown command \"fly\""},
        {"hold 1 move 2 0", "line 1: move needs x and y between -1 and 1"},
        {"hold 1 keys jump hop", "line 1: unknown key \"hop\""},
        {"hold 0", "line 1: hold needs a number of seconds above 0"},
        {"wait 1 keys jump", "wait takes only seconds"},
        {"today 2026-02-30", "today needs a real date"},
        {"seed -1", "seed needs a whole number"},
        {"scene   ", "scene needs a name"},
        {"wait 4000", "longer than an hour"},
        {"focus away", "focus is lost or gained"},
        {"tap 10", "tap needs a screen point"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_FALSE(compileReplayText(r.text, error)) << r.text;
        EXPECT_NE(error.find(r.mention), std::string::npos) << "wanted \"" << r.mention << "\", got: " << error;
    }
}
