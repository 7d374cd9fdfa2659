// Audio cost: the device callback mixing many voices with rate conversion, and the per-frame play-head advance.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

std::shared_ptr<AudioClip> tone(int rate, int channels) {
    std::vector<float> s(static_cast<std::size_t>(rate * channels * 2));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    return AudioClip::create("tone", rate, channels, std::move(s));
}

// `range(0)` looping voices of 22.05 kHz clips (half mono, half stereo) into a 512-frame stereo 48 kHz buffer.
void BM_MixerMix(benchmark::State& state) {
    World world;
    AudioMixer& mixer = installAudio(world);
    auto mono = tone(22050, 1), stereo = tone(22050, 2);
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = world.createObject("voice").addComponent<AudioSource>();
        s.playOnAwake = false;
        s.loop = true;
        s.clip = i % 2 ? stereo : mono;
        s.play();
    }
    mixer.advance(world, 0, 0);
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), 512, 48000, 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);   // output frames
}
BENCHMARK(BM_MixerMix)->Arg(1)->Arg(8)->Arg(32);

// One frame's play-head advance and snapshot for `range(0)` playing sources.
void BM_MixerAdvance(benchmark::State& state) {
    World world;
    AudioMixer& mixer = installAudio(world);
    auto clip = tone(22050, 1);
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = world.createObject("voice").addComponent<AudioSource>();
        s.playOnAwake = false;
        s.loop = true;
        s.clip = clip;
        s.play();
    }
    for (auto _ : state) mixer.advance(world, 1.0f / 60.0f, 1.0f / 60.0f);
}
BENCHMARK(BM_MixerAdvance)->Arg(32)->Arg(1000);

}   // namespace
