/*
 * Turns playing sources into samples, in two halves joined by one snapshot. Once a frame advance()
 * moves the play-heads, drops the sources that have ended and publishes a list of voices. mix()
 * copies that list and matches each voice by id to a cursor kept from the call before, so the
 * sound runs on smoothly between frames. The id is the play serial, which changes on a restart or
 * a seek and so makes mix() take up the published position. Clip files are loaded here too,
 * through a cache that lasts as long as the process.
 */
#include "platform/audio/AudioMixer.h"

#include <filesystem>
#include <map>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "platform/widgets/Sprite.h"

namespace platform {

namespace {

/// Clips decoded in this process, by file: a file that has not changed since is not decoded again.
struct DecodedClip {
    std::uintmax_t size;
    std::filesystem::file_time_type written;
    std::shared_ptr<AudioClip> clip;
};

std::shared_ptr<void> loadClip(const std::string& name) {
    static std::map<std::filesystem::path, DecodedClip> decoded;
    if (!isSafeAssetName(name)) return nullptr;
    const auto folder = contentFolder() / "sounds";
    bool ogg = true;
    auto file = folder / (name + ".ogg");
    if (!std::filesystem::is_regular_file(file)) {
        ogg = false;
        file = folder / (name + ".wav");
        if (!std::filesystem::is_regular_file(file)) return nullptr;
    }
    // Size and time are taken before decoding, so a file rewritten meanwhile no longer matches its
    // entry and is decoded again next time. If either query fails, the cache is neither trusted
    // nor filled.
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const auto written = std::filesystem::last_write_time(file, timeError);
    auto known = decoded.find(file);
    if (!sizeError && !timeError && known != decoded.end() && known->second.size == size &&
        known->second.written == written && known->second.clip->name == name) {
        return known->second.clip;
    }
    std::string error;
    auto clip = ogg ? AudioClip::fromOgg(name, file, error) : AudioClip::fromWav(name, file, error);
    if (!clip) {
        Log::error(error);
        return nullptr;
    }
    if (!sizeError && !timeError) decoded[file] = {size, written, clip};
    return clip;
}

// One sample of `clip` at fractional frame `pos` and channel `ch`, linearly interpolated.
float sampleAt(const AudioClip& clip, double pos, int ch, bool loop) {
    const std::int64_t frames = clip.frames();
    auto i0 = static_cast<std::int64_t>(pos);
    std::int64_t i1 = i0 + 1;
    // The last frame has no right neighbour: a loop blends into frame 0, a single play holds the
    // last frame. At pos 2.25, between values 0.4 and 0.8, the result is 0.4 + 0.4 * 0.25 = 0.5.
    if (i1 >= frames) i1 = loop ? 0 : frames - 1;
    auto frac = static_cast<float>(pos - static_cast<double>(i0));
    float a = clip.samples[static_cast<std::size_t>(i0 * clip.channels + ch)];
    float b = clip.samples[static_cast<std::size_t>(i1 * clip.channels + ch)];
    return a + (b - a) * frac;
}

}   // namespace

AudioMixer& AudioMixer::of(World& world) {
    AudioMixer* m = world.system<AudioMixer>();
    if (!m) m = &world.addSystem<AudioMixer>();
    m->world_ = &world;
    return *m;
}

void AudioMixer::track(AudioSource& source) {
    // A restart tracks the source again; a second entry would advance its play-head twice a frame
    // and double its sound.
    for (const auto& h : playing_) {
        if (h.get() == &source) return;
    }
    playing_.emplace_back(source);
}

std::size_t AudioMixer::playingCount() const {
    return static_cast<std::size_t>(std::count_if(playing_.begin(), playing_.end(),
                                                  [](const Handle<AudioSource>& h) { return h && h->isPlaying(); }));
}

void AudioMixer::advance(World& world, float realDt, float) {
    const std::int64_t frame = world.time().frameCount;
    for (const auto& h : playing_) {
        if (AudioSource* s = h.get()) s->advancePlayhead(realDt, frame);
    }
    // Must come before publish(), which uses each handle and its clip unchecked: what is left here
    // is alive, playing and has a clip.
    std::erase_if(playing_, [](const Handle<AudioSource>& h) { return !h || !h->isPlaying(); });
    publish();
}

void AudioMixer::publish() {
    std::vector<Voice> voices;
    voices.reserve(playing_.size());
    for (const auto& h : playing_) {
        AudioSource& s = *h;
        voices.push_back(
            {s.playSerial(), s.clip, s.effectiveVolume() * std::clamp(masterVolume, 0.0f, 1.0f), s.loop, s.time()});
    }
    // The new list is built before the lock and the old one freed after it, so the device thread
    // waits for a swap at most.
    std::lock_guard lock(snapshotLock_);
    snapshot_.swap(voices);
}

void AudioMixer::mix(float* out, int frames, int rate, int channels) {
    assert(frames >= 0 && rate > 0 && (channels == 1 || channels == 2) &&
           "mix needs frames >= 0, a rate, 1 or 2 channels");
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    std::vector<Voice> voices;
    {
        std::lock_guard lock(snapshotLock_);
        // The copy shares ownership of the clips, which keeps them alive while they are mixed.
        voices = snapshot_;
    }
    // A voice the main thread no longer publishes has stopped; a new id is a new sound, from its published spot.
    std::vector<Cursor> next;
    next.reserve(voices.size());
    for (const Voice& v : voices) {
        auto it = std::find_if(cursors_.begin(), cursors_.end(), [&](const Cursor& c) { return c.id == v.id; });
        // Pushed in the order of `voices`, so cursors_[k] belongs to voices[k] below.
        next.push_back({v.id, it != cursors_.end() ? it->position : v.position});
    }
    cursors_.swap(next);

    for (std::size_t k = 0; k < voices.size(); ++k) {
        const Voice& v = voices[k];
        Cursor& cursor = cursors_[k];
        const AudioClip& clip = *v.clip;
        const auto clipFrames = static_cast<double>(clip.frames());
        if (clipFrames <= 0) continue;
        // Clip frames per output frame: a 22050 Hz clip at 44100 moves by 0.5, so 512 output
        // frames use 256.
        const double step = static_cast<double>(clip.sampleRate) / rate;
        double pos = cursor.position * clip.sampleRate;
        for (int i = 0; i < frames; ++i) {
            if (pos >= clipFrames) {
                if (!v.loop) break;
                // Keeps the overshoot so the loop stays in time: 100.5 in a clip of 100 frames
                // becomes 0.5.
                pos = std::fmod(pos, clipFrames);
            }
            if (v.volume > 0) {
                float* o = out + static_cast<std::ptrdiff_t>(i) * channels;
                if (clip.channels == 1) {
                    float s = sampleAt(clip, pos, 0, v.loop) * v.volume;
                    for (int ch = 0; ch < channels; ++ch) o[ch] += s;
                } else if (channels == 2) {
                    o[0] += sampleAt(clip, pos, 0, v.loop) * v.volume;
                    o[1] += sampleAt(clip, pos, 1, v.loop) * v.volume;
                } else {
                    o[0] += 0.5f * (sampleAt(clip, pos, 0, v.loop) + sampleAt(clip, pos, 1, v.loop)) * v.volume;
                }
            }
            // Moves on at volume 0 too, so a muted sound comes back at the right place.
            pos += step;
        }
        if (v.loop && pos >= clipFrames) pos = std::fmod(pos, clipFrames);
        cursor.position = std::min(pos, clipFrames) / clip.sampleRate;
    }
    // Clamped once, after summing: two voices at 0.8 make 1.6, which goes out as 1.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(frames) * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::mix(std::int16_t* out, int frames, int rate, int channels) {
    assert(frames >= 0 && "mix needs frames >= 0");
    scratch_.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    mix(scratch_.data(), frames, rate, channels);
    // The float mix is already within [-1, 1], so the result fits: 1 gives 32767, -1 gives -32767,
    // 0.5 gives 16384.
    for (std::size_t i = 0; i < scratch_.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(scratch_[i] * 32767.0f));
}

void registerAudioComponents() {
    ComponentRegistry::instance().add<AudioSource>("AudioSource");
    Assets::registerKind(AudioClip::kAssetKind, loadClip);
}

AudioMixer& installAudio(World& world) { return AudioMixer::of(world); }

}   // namespace platform
