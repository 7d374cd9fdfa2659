// tollivex-synth: writes the game's sounds as content/sounds/<name>.ogg (Ogg Vorbis, mono, 44.1 kHz).
//
//   tollivex-synth OUT_DIR            every sound
//   tollivex-synth OUT_DIR NAME...    only these
//   tollivex-synth --list             the names
//
// The output is deterministic, so running it again after a change shows in git only what changed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Sounds.h"
#include "platform/audio/AudioClip.h"

namespace {

// Vorbis quality 0.4 (about 110 kbit/s for music): no difference a player hears in these synthesised sounds.
constexpr float kQuality = 0.4f;
constexpr float kPeakLimit = 0.97f;

bool writeSound(const synth::SoundRecipe& r, const std::filesystem::path& dir) {
    const synth::Buffer b = r.make();
    std::vector<float> samples(b.samples().begin(), b.samples().end());
    std::vector<std::uint8_t> bytes = platform::encodeOggVorbis(synth::kRate, 1, samples, kQuality);
    // The codec's ringing can lift a peak close to full scale over it: such a sound is turned down just enough
    // to keep its decoded peak below clipping (a fraction of a decibel).
    std::string error;
    if (auto decoded = platform::AudioClip::fromOggBytes(std::string(r.name), bytes, "encoded", error)) {
        float peak = 0;
        for (float v : decoded->samples) peak = std::max(peak, std::abs(v));
        if (peak > kPeakLimit) {
            for (float& v : samples) v *= kPeakLimit / peak * 0.99f;
            bytes = platform::encodeOggVorbis(synth::kRate, 1, samples, kQuality);
        }
    }
    if (bytes.empty()) {
        std::fprintf(stderr, "tollivex-synth: the encoder refused %s\n", std::string(r.name).c_str());
        return false;
    }
    const std::filesystem::path file = dir / (std::string(r.name) + ".ogg");
    const std::filesystem::path temp = dir / (std::string(r.name) + ".ogg.tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "tollivex-synth: cannot write %s\n", temp.string().c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::fprintf(stderr, "tollivex-synth: cannot replace %s: %s\n", file.string().c_str(), ec.message().c_str());
        return false;
    }
    std::printf("%-14s %6.2f s  %8zu bytes\n", std::string(r.name).c_str(), b.seconds(), bytes.size());
    return true;
}

}   // namespace

int main(int argc, char** argv) {
    std::size_t count = 0;
    const synth::SoundRecipe* recipes = synth::soundRecipes(count);
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        for (std::size_t i = 0; i < count; ++i) std::printf("%s\n", std::string(recipes[i].name).c_str());
        return 0;
    }
    // A leading dash is refused here, before create_directories, so a mistyped option doesn't
    // become a directory name.
    if (argc < 2 || std::string_view(argv[1]).starts_with("-")) {
        std::fprintf(stderr, "usage: tollivex-synth OUT_DIR [NAME...] | --list\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "tollivex-synth: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<std::string_view> wanted(argv + 2, argv + argc);
    bool ok = true;
    // Checks every requested name before anything is rendered, so one unknown name means no file
    // is written, and all the unknown ones are reported in a single run.
    for (std::string_view name : wanted) {
        bool known = false;
        for (std::size_t i = 0; i < count; ++i) known = known || recipes[i].name == name;
        if (!known) {
            std::fprintf(stderr, "tollivex-synth: no sound named \"%s\" (see --list)\n", std::string(name).c_str());
            ok = false;
        }
    }
    if (!ok) return 2;
    for (std::size_t i = 0; i < count; ++i) {
        // No names means every sound. Walking the table rather than the request writes a name
        // given twice only once, in table order.
        bool chosen = wanted.empty();
        for (std::string_view name : wanted) chosen = chosen || recipes[i].name == name;
        // writeSound stands left of && so that it still runs after an earlier sound has failed;
        // one failure is enough for exit code 1.
        if (chosen) ok = writeSound(recipes[i], dir) && ok;
    }
    return ok ? 0 : 1;
}
