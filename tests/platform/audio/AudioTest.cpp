// Audio: WAV clips, sources and the mixer's real-time clock and sample output.
//
// Index: WAV bytes in tests · clip reading (good files, refused files, the content folder, shipped sounds) ·
// sources and the clock (real-time end at any time scale, loop/mute/restart, activation) · the mixer (levels
// and channels, rate conversion, the device thread, interpolation).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <atomic>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

// ==================================================================================== WAV bytes in tests =====

void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so the whole number is little-endian: 8000 is 0x1F40 and becomes 40 1F 00 00.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Reads exactly four characters, so shorter names must be padded by the caller, as "fmt " is with
// its space.
void putTag(std::vector<std::uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}
// The size is passed apart from the body so that a test can write a size that is not true. A body
// of odd length gets a zero byte after it, which the size does not count: three bytes of body take
// 8 + 3 + 1 = 12 bytes in the file.
void putChunk(std::vector<std::uint8_t>& b, const char* tag, const std::vector<std::uint8_t>& body,
              std::uint32_t size) {
    putTag(b, tag);
    put32(b, size);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1u) b.push_back(0);
}

// The defaults describe a valid 16-bit mono file at 8000 Hz with no samples. A test changes just
// the fields it is about, and wav() works out the rest to match.
struct WavSpec {
    unsigned formatTag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    int blockAlign = -1;              // -1: the right value
    std::vector<std::uint8_t> data;   // raw sample bytes
    bool dataFirst = false;           // data chunk before the format chunk
    bool withFormat = true, withData = true;
    std::int64_t dataSizeField = -1;   // -1: the real size
    bool oddChunkBefore = false;       // an odd-sized "LIST" chunk before the format (padding)
    bool extensible = false;           // WAVE_FORMAT_EXTENSIBLE around `formatTag`
};

// Builds the format block first, then the chunks in the chosen order, then the RIFF header, whose
// size can only be known last. With the defaults and four samples the body is 4 + 24 + 16 = 44
// bytes, and the file is 52.
std::vector<std::uint8_t> wav(const WavSpec& s) {
    std::vector<std::uint8_t> fmt;
    put16(fmt, s.extensible ? 0xFFFE : s.formatTag);
    put16(fmt, s.channels);
    put32(fmt, s.rate);
    // Bytes per second follow from the other fields: 44100 * 2 * 16 / 8 = 176400 for 16-bit
    // stereo.
    put32(fmt, s.rate * s.channels * s.bits / 8);
    put16(fmt, s.blockAlign >= 0 ? static_cast<unsigned>(s.blockAlign) : s.channels * s.bits / 8);
    put16(fmt, s.bits);
    // The extension adds its own size field and 22 bytes: 2 for valid bits, 4 for the channel mask
    // and 16 for the sub-format. The outer tag says only that the format is wrapped, and the real
    // one is in the sub-format.
    if (s.extensible) {
        put16(fmt, 22);       // extension size
        put16(fmt, s.bits);   // valid bits
        // The mask has one bit per speaker: 1 + 2 for front left and right, or 4 for the centre
        // speaker.
        put32(fmt, s.channels == 2 ? 3 : 4);
        put16(fmt, s.formatTag);   // sub-format GUID, first two bytes
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    std::vector<std::uint8_t> body;
    putTag(body, "WAVE");
    if (s.oddChunkBefore) putChunk(body, "LIST", {1, 2, 3}, 3);
    // Written as a local function because the chunk can go before or after the format, but at most
    // once. The size field is 64 bits wide in WavSpec so that 0xFFFFFFFF stays a size to write and
    // is not taken for the -1 default.
    auto data = [&] {
        putChunk(body, "data", s.data,
                 s.dataSizeField >= 0 ? static_cast<std::uint32_t>(s.dataSizeField)
                                      : static_cast<std::uint32_t>(s.data.size()));
    };
    if (s.withData && s.dataFirst) data();
    if (s.withFormat) putChunk(body, "fmt ", fmt, static_cast<std::uint32_t>(fmt.size()));
    if (s.withData && !s.dataFirst) data();
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The casts through 16 bits keep the two's complement pattern of negative samples: -32768 becomes
// 0x8000, stored as 00 80.
std::vector<std::uint8_t> pcm16(std::initializer_list<int> values) {
    std::vector<std::uint8_t> b;
    for (int v : values) put16(b, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    return b;
}

// ========================================================================================= clip reading =====

TEST(AudioClipTest, ReadsPcmWavFiles) {
    struct Row {
        const char* what;
        WavSpec spec;
        int rate, channels;
        std::vector<float> samples;
    };
    // 8-bit samples are unsigned with silence at 128, so a value v reads as (v - 128) / 128: 0
    // gives -1, 128 gives 0 and 255 gives 127/128.
    WavSpec mono8;
    mono8.bits = 8;
    mono8.rate = 11025;
    mono8.data = {0, 128, 255};
    // 16-bit samples are divided by 32768, so -32768 gives exactly -1 and 16384 gives 0.5, while
    // the largest value stays just under 1.
    WavSpec stereo16;
    stereo16.channels = 2;
    stereo16.rate = 44100;
    stereo16.data = pcm16({-32768, 16384, 0, 32767});
    // The extra chunk has three bytes and a pad byte. A reader that forgot the pad would look for
    // the next tag one byte too early and miss the format.
    WavSpec padded = stereo16;
    padded.oddChunkBefore = true;
    WavSpec ext = stereo16;
    ext.extensible = true;
    WavSpec partial;   // a last frame cut in half by the writer is dropped
    partial.channels = 2;
    // Three 16-bit values are 6 bytes, but a stereo frame takes 4. One frame is whole and the
    // third value is left over.
    partial.data = pcm16({100, 200, 300});
    const Row rows[] = {
        {"8-bit mono, unsigned samples", mono8, 11025, 1, {-1.0f, 0.0f, 127.0f / 128.0f}},
        {"16-bit stereo, interleaved", stereo16, 44100, 2, {-1.0f, 0.5f, 0.0f, 32767.0f / 32768.0f}},
        {"odd-sized chunk before the format", padded, 44100, 2, {-1.0f, 0.5f, 0.0f, 32767.0f / 32768.0f}},
        {"extensible format wrapping PCM", ext, 44100, 2, {-1.0f, 0.5f, 0.0f, 32767.0f / 32768.0f}},
        {"partial last frame", partial, 8000, 2, {100.0f / 32768.0f, 200.0f / 32768.0f}},
    };
    for (const Row& r : rows) {
        std::string error;
        auto bytes = wav(r.spec);
        auto clip = AudioClip::fromWavBytes("c", bytes, "c.wav", error);
        ASSERT_TRUE(clip) << r.what << ": " << error;
        EXPECT_EQ(clip->sampleRate, r.rate) << r.what;
        EXPECT_EQ(clip->channels, r.channels) << r.what;
        ASSERT_EQ(clip->samples.size(), r.samples.size()) << r.what;
        for (std::size_t i = 0; i < r.samples.size(); ++i)
            EXPECT_FLOAT_EQ(clip->samples[i], r.samples[i]) << r.what << " #" << i;
        // Length counts frames, not samples: four stereo samples are two frames, so the clip lasts
        // 2 / 44100 s.
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(r.samples.size() / r.channels) / r.rate) << r.what;
    }
}

TEST(AudioClipTest, RefusesMalformedFilesNamingThem) {
    // Starts from a file that would be accepted and makes one change, so each refusal has a single
    // cause. Block size and byte rate are worked out again after the change, which keeps the
    // 24-bit and three-channel rows consistent in themselves.
    auto with = [](auto change) {
        WavSpec s;
        s.data = pcm16({1, 2, 3, 4});
        change(s);
        return wav(s);
    };
    std::vector<std::uint8_t> notRiff = {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    std::vector<std::uint8_t> cutShort = with([](WavSpec&) {});
    cutShort.resize(cutShort.size() - 3);   // the data chunk says 8 bytes, 5 are there
    struct Row {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* expected;
    };
    const Row rows[] = {
        {"not RIFF", notRiff, "not a RIFF/WAVE file"},
        {"empty", {}, "not a RIFF/WAVE file"},
        {"truncated data", cutShort, "\"data\" chunk runs past the end"},
        {"size field of a stream", with([](WavSpec& s) { s.dataSizeField = 0xFFFFFFFF; }), "runs past the end"},
        {"float samples", with([](WavSpec& s) {
             // The sample width goes to 32 bits along with the tag, so the file is a consistent
             // float file and the format itself is what gets refused.
             s.formatTag = 3;
             s.bits = 32;
         }),
         "not uncompressed PCM"},
        {"24-bit", with([](WavSpec& s) { s.bits = 24; }), "24-bit samples"},
        {"three channels", with([](WavSpec& s) { s.channels = 3; }), "3 channels"},
        {"rate 0", with([](WavSpec& s) { s.rate = 0; }), "sample rate of 0"},
        {"block size lies", with([](WavSpec& s) { s.blockAlign = 3; }), "block size"},
        {"data before format", with([](WavSpec& s) { s.dataFirst = true; }), "before its format chunk"},
        {"no format", with([](WavSpec& s) { s.withFormat = false; }), "before its format chunk"},
        {"no data", with([](WavSpec& s) { s.withData = false; }), "no sound data chunk"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_FALSE(AudioClip::fromWavBytes("x", r.bytes, "sounds/x.wav", error)) << r.what;
        // The message must name the file as it was passed in, not just the clip's name, so that a
        // log line leads to the bad file.
        EXPECT_NE(error.find("sounds/x.wav"), std::string::npos) << r.what << ": " << error;
        EXPECT_NE(error.find(r.expected), std::string::npos) << r.what << ": " << error;
    }
}

TEST(AudioClipTest, EncodedWavReadsBack) {
    std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    auto bytes = encodeWav16(22050, 2, in);
    std::string error;
    auto clip = AudioClip::fromWavBytes("round", bytes, "round", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->channels, 2);
    ASSERT_EQ(clip->samples.size(), in.size());
    // The tolerance is about two 16-bit steps. It is needed because 1.0 has no exact 16-bit value:
    // the nearest below it is 32767/32768, which is off by about 0.00003.
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(clip->samples[i], in[i], 1.0 / 16000) << i;
}

// Ogg Vorbis, as the shipped sounds are stored: a tone comes back at its rate, channels, length and loudness,
// the same samples always encode to the same bytes, and what is not a Vorbis stream is refused by name.
TEST(OggVorbisTest, ATonePassesThroughAndBadBytesAreRefused) {
    struct Row {
        int rate, channels;
    };
    for (const Row r : {Row{44100, 1}, Row{22050, 2}}) {
        std::vector<float> tone;
        // Half a second of sound, which at 440 Hz is 220 whole cycles. The loudness check below
        // can then use the plain formula for a sine.
        const int frames = r.rate / 2;
        for (int f = 0; f < frames; ++f) {
            for (int ch = 0; ch < r.channels; ++ch)
                tone.push_back(0.5f * std::sin(2 * kPi * 440.0f * float(f) / float(r.rate)));
        }
        const auto bytes = encodeOggVorbis(r.rate, r.channels, tone);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, encodeOggVorbis(r.rate, r.channels, tone)) << "deterministic";
        // Two bytes per sample divided by four: the mono tone has 22050 samples, so the encoded
        // form must stay below 11025 bytes.
        EXPECT_LT(bytes.size(), tone.size() * 2 / 4) << "a quarter of 16-bit PCM at most";
        std::string error;
        auto clip = AudioClip::fromOggBytes("tone", bytes, "tone.ogg", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sampleRate, r.rate);
        EXPECT_EQ(clip->channels, r.channels);
        // The frame count must match exactly, with no padding left over from the codec's blocks,
        // or lengths and loops would drift.
        EXPECT_EQ(clip->frames(), frames);
        double energy = 0;
        for (float v : clip->samples) energy += double(v) * v;
        // A sine of height 0.5 has a root mean square of 0.5 / sqrt(2), about 0.354. The
        // comparison allows for what lossy coding changes, where single samples could not be
        // compared exactly.
        EXPECT_NEAR(std::sqrt(energy / double(clip->samples.size())), 0.5 / std::sqrt(2.0), 0.02) << "loudness kept";
    }
    const std::vector<std::uint8_t> wav = encodeWav16(8000, 1, std::vector<float>(80, 0.1f));
    // No bytes at all, a stream that starts with the right marker but ends after six bytes, and a
    // valid file of another format.
    const std::vector<std::uint8_t> bad[] = {{}, {'O', 'g', 'g', 'S', 0, 2}, wav};
    for (const auto& bytes : bad) {
        std::string error;
        EXPECT_FALSE(AudioClip::fromOggBytes("x", bytes, "sounds/x.ogg", error));
        EXPECT_NE(error.find("sounds/x.ogg"), std::string::npos) << error;
    }
}

/// Clips are named assets read from <content>/sounds/<name>.ogg or <name>.wav.
class ClipAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAudioComponents();
        std::filesystem::create_directories(dir.path() / "sounds");
        const char* old = std::getenv("TOLLIVEX_CONTENT_DIR");
        // Copied into a string at once, because the pointer from getenv() may no longer be valid
        // after the setenv() below.
        if (old) oldContent = old;
        ::setenv("TOLLIVEX_CONTENT_DIR", dir.path().c_str(), 1);
        // Clips cached under the previous content folder must go once the variable points to the
        // temporary one, or a test could be handed them.
        Assets::clearCache();
        // The sink writes into this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Log::setSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        Log::setSink({});
        // With nothing saved by SetUp the variable is removed, otherwise the saved folder is put
        // back. The cache is cleared after that, so later tests do not get clips from the
        // temporary folder.
        if (oldContent.empty()) {
            ::unsetenv("TOLLIVEX_CONTENT_DIR");
        } else {
            ::setenv("TOLLIVEX_CONTENT_DIR", oldContent.c_str(), 1);
        }
        Assets::clearCache();
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and can be read straight away.
        std::ofstream(dir.path() / "sounds" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    testsupport::TempDir dir;
    std::string oldContent;
    std::vector<std::string> errors;
};

TEST_F(ClipAssetTest, SameNameSameClipAndBadFilesAreLogged) {
    std::vector<float> beep(800, 0.25f);
    write("beep.wav", encodeWav16(8000, 1, beep));
    // Fourteen bytes: a proper RIFF/WAVE start and then a chunk header that breaks off after two
    // letters.
    write("broken.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm'});

    auto a = Assets::get<AudioClip>("beep");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, Assets::get<AudioClip>("beep"));   // identity: sources compare clips by pointer
    EXPECT_EQ(a->name, "beep");
    EXPECT_DOUBLE_EQ(a->length(), 0.1);

    EXPECT_FALSE(Assets::get<AudioClip>("missing"));
    EXPECT_FALSE(Assets::get<AudioClip>("../sounds/beep"));   // names stay inside the sounds folder
    // A missing file and a name that leaves the folder give an empty result with no error logged.
    // Only a file that is there but cannot be read is an error, so this check must come before the
    // broken one.
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Assets::get<AudioClip>("broken"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.wav"), std::string::npos) << errors[0];
}

// A sound is decoded once per process: a cleared cache (a new game) gets the very clip again while its file is
// unchanged, a changed file is read afresh, and an Ogg Vorbis file wins over a WAV file of the same name.
TEST_F(ClipAssetTest, OggIsPreferredAndAFileIsDecodedOncePerProcess) {
    std::vector<float> beep(800, 0.25f);
    write("beep.wav", encodeWav16(8000, 1, beep));
    // Twice as many samples as the WAV file, so the length tells which of the two was read: 0.2 s
    // for this one, 0.1 s for the other.
    write("beep.ogg", encodeOggVorbis(8000, 1, std::vector<float>(1600, 0.25f)));
    auto first = Assets::get<AudioClip>("beep");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->file.extension(), ".ogg");
    EXPECT_NEAR(first->length(), 0.2, 1e-3);
    Assets::clearCache();
    EXPECT_EQ(Assets::get<AudioClip>("beep"), first) << "not decoded again";
    // 2400 samples at 8000 Hz make 0.3 s, so the new content shows in the length. The test still
    // holds the first clip, so the new one cannot happen to share its address.
    write("beep.ogg", encodeOggVorbis(8000, 1, std::vector<float>(2400, 0.25f)));
    Assets::clearCache();
    auto changed = Assets::get<AudioClip>("beep");
    ASSERT_TRUE(changed);
    EXPECT_NE(changed, first);
    EXPECT_NEAR(changed->length(), 0.3, 1e-3);
    EXPECT_TRUE(errors.empty());
}

TEST(ShippedSoundsTest, EverySoundInTheContentFolderPlays) {
    const auto folder = std::filesystem::path(TOLLIVEX_SOURCE_DIR) / "content" / "sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Only Ogg Vorbis files are decoded and counted, and other files in the folder are passed
        // over. Subfolders are not searched.
        if (entry.path().extension() != ".ogg") continue;
        std::string error;
        auto clip = AudioClip::fromOgg(entry.path().stem().string(), entry.path(), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GT(clip->length(), 0.0) << entry.path();
        ++count;
    }
    // Without this count an empty folder would let the test pass with nothing tried.
    EXPECT_GT(count, 0) << "no sounds in " << folder;
}

// ================================================================================ sources and the clock =====

class PlayInUpdate : public Component {
public:
    Handle<AudioSource> source;
    int atFrame = 0;
    void update() override {
        if (Time::frameCount() == atFrame) source->play();
    }
};

TEST(AudioSourceTest, ClipEndsAfterItsLengthInRealTimeWhateverTheTimeScale) {
    for (float scale : {0.0f, 0.1f, 1.0f}) {
        testsupport::HeadlessWorld hw;   // the game's own world: the mixer comes installed
        World& world = hw.world();
        GameObject& player = world.createObject("player");
        auto& source = player.addComponent<AudioSource>();
        // Turned off so that the only start is the one made by PlayInUpdate in frame 1.
        source.playOnAwake = false;
        source.clip = AudioClip::silence("jingle", 1.0);
        auto& starter = player.addComponent<PlayInUpdate>();
        starter.source = source;
        starter.atFrame = 1;
        Time::setTimeScale(scale);

        hw.frames(1);   // played during this frame: the clock starts at its end
        EXPECT_TRUE(source.isPlaying()) << scale;
        EXPECT_DOUBLE_EQ(source.time(), 0.0) << scale;
        // 59 frames of 1/60 s leave the 1 s clip one frame short of its end. The next single frame
        // then has to stop it, at each of the three time scales.
        hw.frames(59);
        EXPECT_TRUE(source.isPlaying()) << "59/60 s in, scale " << scale;
        EXPECT_NEAR(source.time(), 59.0 / 60.0, 1e-5) << scale;
        hw.frames(1);
        EXPECT_FALSE(source.isPlaying()) << "1 s in, scale " << scale;
        EXPECT_DOUBLE_EQ(source.time(), 0.0);
        // 1 + 59 + 1 = 61 frames have passed in all. At scale 0.1 the game clock shows about 0.102
        // s and at scale 0 it has not moved, yet the clip ended at the same frame.
        EXPECT_NEAR(Time::time(), 61.0 / 60.0 * scale, 1e-4) << "the game clock ran at the scale";
    }
}

// A bare world with the mixer installed by hand and one silent half-second source that does not
// start by itself. The pointers refer to things living in the world, so they are good only while
// those exist.
class SourceWorld : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = &installAudio(world);
        object = &world.createObject("speaker");
        source = &object->addComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = AudioClip::silence("half", 0.5);
    }
    // Steps of 1/60 s, so 30 frames play the fixture's clip to its end.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0f / 60.0f);
    }
    World world;
    AudioMixer* mixer = nullptr;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SourceWorld, LoopMuteRestartAndStop) {
    source->loop = true;
    source->play();
    frames(45);   // 0.75 s of a 0.5 s loop
    EXPECT_TRUE(source->isPlaying());
    // 45 / 60 = 0.75 s, and less one round of 0.5 s the play-head stands at 0.25 s.
    EXPECT_NEAR(source->time(), 0.25, 1e-5);

    source->loop = false;
    source->mute = true;   // muted sources keep time
    source->play();        // from the start again
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    // 29 frames are about 0.483 s, still inside the clip, and the 30th reaches 0.5 s. The count
    // starts from the second play(), so time from the earlier loop must not be carried over.
    frames(29);
    EXPECT_TRUE(source->isPlaying());
    frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer->playingCount(), 0u);

    source->play();
    frames(3);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

TEST_F(SourceWorld, ActivationDrivesPlayback) {
    source->clip = nullptr;
    source->play();
    EXPECT_FALSE(source->isPlaying()) << "nothing to play";

    source->clip = AudioClip::silence("half", 0.5);
    object->setActive(false);
    source->play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive object plays nothing";

    // Set while the object is inactive, so that the activation on the next line finds it. The
    // play() refused above is not what starts the sound here.
    source->playOnAwake = true;
    object->setActive(true);
    EXPECT_TRUE(source->isPlaying()) << "play on awake when activated";
    frames(10);
    object->setActive(false);
    EXPECT_FALSE(source->isPlaying()) << "deactivating stops";
    object->setActive(true);
    EXPECT_DOUBLE_EQ(source->time(), 0.0) << "and a new activation starts over";

    // The playing source goes with its object, and the mixer must let go of it. The fixture's
    // object and source pointers must not be used after this.
    world.destroy(*object);
    frames(2);
    EXPECT_EQ(mixer->playingCount(), 0u);
}

// ============================================================================================ the mixer =====

std::shared_ptr<AudioClip> constantClip(float value, double seconds, int rate, int channels = 1) {
    auto frames = static_cast<std::size_t>(seconds * rate);
    return AudioClip::create("const", rate, channels, std::vector<float>(frames * channels, value));
}

TEST_F(SourceWorld, MixesVolumeMuteChannelsAndClamps) {
    struct Row {
        const char* what;
        std::vector<float> left, right;   // per source: constant value (mono) or L/R (stereo)
        std::vector<float> volume;
        std::vector<bool> muted;
        int outChannels;
        std::vector<float> expected;   // one output frame
    };
    // Volume is held to at most 1, so 3.0 leaves 0.5 as it is. Stereo into one channel averages,
    // (0.25 - 0.5) / 2 = -0.125, and the two sources add up to 1.5, which is cut to 1.
    const Row rows[] = {
        {"mono at half volume to both sides", {0.5f}, {}, {0.5f}, {false}, 2, {0.25f, 0.25f}},
        {"muted", {0.5f}, {}, {1.0f}, {true}, 2, {0.0f, 0.0f}},
        {"volume above 1 clamped", {0.5f}, {}, {3.0f}, {false}, 1, {0.5f}},
        {"stereo keeps sides", {0.25f}, {-0.5f}, {1.0f}, {false}, 2, {0.25f, -0.5f}},
        {"stereo into mono averages", {0.25f}, {-0.5f}, {1.0f}, {false}, 1, {-0.125f}},
        {"two sources sum and clip", {0.8f, 0.7f}, {}, {1.0f, 1.0f}, {false, false}, 2, {1.0f, 1.0f}},
    };
    for (const Row& r : rows) {
        // Each row gets its own world and mixer, so sources from earlier rows are not in the sum.
        World w;
        AudioMixer& m = installAudio(w);
        for (std::size_t i = 0; i < r.left.size(); ++i) {
            auto& s = w.createObject("s").addComponent<AudioSource>();
            s.playOnAwake = false;
            if (r.right.empty()) {
                s.clip = constantClip(r.left[i], 1.0, 8000);
            } else {
                s.clip = AudioClip::create("lr", 8000, 2, {r.left[i], r.right[i], r.left[i], r.right[i]});
                // The stereo clip has only two frames and four are mixed, so it has to loop to
                // fill the output.
                s.loop = true;
            }
            s.volume = r.volume[i];
            s.mute = r.muted[i];
            s.play();
        }
        m.advance(w, 0, 0);   // publish what plays, play-heads still at 0
        // Filled with 9, a level that no row expects. mix() must therefore write each sample,
        // silence included, and not add to what the buffer held.
        std::vector<float> out(static_cast<std::size_t>(4 * r.outChannels), 9.0f);
        m.mix(out.data(), 4, 8000, r.outChannels);
        for (int f = 0; f < 4; ++f) {
            for (int ch = 0; ch < r.outChannels; ++ch) {
                EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(f * r.outChannels + ch)],
                                r.expected[static_cast<std::size_t>(ch)])
                    << r.what << " frame " << f << " channel " << ch;
            }
        }
    }
}

TEST_F(SourceWorld, ResamplesToTheDeviceRateAndContinuesAcrossCalls) {
    source->clip = constantClip(1.0f, 0.25, 8000);   // 2000 frames, 12000 at 48 kHz
    source->play();
    mixer->advance(world, 0, 0);
    std::vector<float> all;
    std::vector<float> chunk(512);
    for (int i = 0; i < 25; ++i) {   // 12800 frames in device-sized pieces
        // 12000 is not a multiple of 512: the sound ends inside the 24th piece, after 23 * 512 =
        // 11776 frames. The play position must carry over between calls, and the rest of that
        // piece must be silent.
        mixer->mix(chunk.data(), 512, 48000, 1);
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
    int sounding = 0;
    for (float s : all) sounding += s > 0.5f ? 1 : 0;
    EXPECT_EQ(sounding, 12000);
    // Output frame 11999 lies at 11999 / 6 = 1999.83 in the clip, past its last sample. The level
    // is held there instead of fading, and the next frame is silent.
    EXPECT_FLOAT_EQ(all[11999], 1.0f);
    EXPECT_FLOAT_EQ(all[12000], 0.0f);

    // A restart is a new sound: the device starts it from its beginning again.
    source->play();
    mixer->advance(world, 0, 0);
    std::vector<std::int16_t> pcm(4);
    mixer->mix(pcm.data(), 2, 8000, 2);
    // The 16-bit form of mix() turns full level into 32767, the largest value it can hold. The
    // first and last of the four values are checked, so the mono clip reached both channels and
    // both frames.
    EXPECT_EQ(pcm[0], 32767);
    EXPECT_EQ(pcm[3], 32767);

    source->stop();
    // The mixer learns of the stop only through advance(), as it did of the start, so this call
    // has to come before the next mix().
    mixer->advance(world, 0, 0);
    mixer->mix(pcm.data(), 2, 8000, 2);
    EXPECT_EQ(pcm[0], 0) << "a stopped source leaves the mix";
}

// The desktop driver's audio device calls mix() on its own thread while the game plays and stops sounds.
TEST_F(SourceWorld, DeviceThreadMixesWhileTheGameChangesWhatPlays) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        auto& s = world.createObject("s" + std::to_string(i)).addComponent<AudioSource>();
        s.playOnAwake = false;
        // Lengths run from 0.05 s to 0.4 s, so some sounds end by themselves while others are
        // stopped or restarted.
        s.clip = constantClip(0.1f, 0.05 * (i + 1), 8000);
        sources.push_back(&s);
    }
    std::atomic<bool> done{false};
    std::atomic<int> loud{0}, mixes{0};
    std::thread device([&] {
        // Room for 256 frames of two channels, allocated once and used again for each call.
        std::vector<float> out(256 * 2);
        while (!done) {
            mixer->mix(out.data(), 256, 48000, 2);
            for (float v : out) {
                // Levels out of range are only counted on this thread, and the test checks the
                // total after the join.
                if (v < -1.0f || v > 1.0f) ++loud;
            }
            ++mixes;
        }
    });
    // Until the device has mixed often enough to overlap many frames (bounded in case it never gets to run).
    for (int frame = 0; frame < 300 || (mixes < 200 && frame < 2000000); ++frame) {
        AudioSource* s = sources[static_cast<std::size_t>(frame) % sources.size()];
        // Two frames in three start a sound and the third stops one. As 3 and 8 share no factor,
        // each source is started twice and stopped once in any 24 frames.
        if (frame % 3) {
            s->play();
        } else {
            s->stop();
        }
        world.step(1.0f / 60.0f);
    }
    // The flag must be set before join(), since the device loop ends only when it sees it. The
    // thread has to finish before the fixture's mixer goes away.
    done = true;
    device.join();
    EXPECT_GE(mixes.load(), 200);
    EXPECT_EQ(loud.load(), 0);
}

TEST_F(SourceWorld, InterpolatesBetweenSamples) {
    source->clip = AudioClip::create("ramp", 100, 1, {0.0f, 0.5f, 1.0f, 1.0f});
    source->play();
    mixer->advance(world, 0, 0);
    std::vector<float> out(4);
    mixer->mix(out.data(), 4, 200, 1);   // twice the clip's rate: half-way points in between
    // Each output frame moves half a clip sample, to positions 0, 0.5, 1 and 1.5. The odd ones are
    // midway between neighbours: (0 + 0.5) / 2 = 0.25 and (0.5 + 1) / 2 = 0.75.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[3], 0.75f);
}

}   // namespace
