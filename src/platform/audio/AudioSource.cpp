#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

namespace {
// Play-heads are sums of float frame times; a clip counts as ended within this much of its end.
constexpr double kEndEpsilon = 1e-6;

std::uint64_t nextPlaySerial() {
    static std::uint64_t serial = 0;   // main thread only
    return ++serial;
}
}   // namespace

void AudioSource::declareFields(Fields<AudioSource>& f) {
    f.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) {
        // Like a real device: a source without a clip or switched off stays silent.
        if (playing_) stop();
        Log::debug("AudioSource on \"" + gameObject().name +
                   "\" cannot play: " + (clip ? "it is not active and enabled" : "it has no clip"));
        return;
    }
    playing_ = true;
    position_ = 0;
    startFrame_ = world().time().frameCount;
    serial_ = nextPlaySerial();
    AudioMixer::of(world()).track(*this);
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0;
}

void AudioSource::setTime(double seconds) {
    if (!playing_ || !clip) return;
    position_ = std::clamp(seconds, 0.0, clip->length());
    serial_ = nextPlaySerial();   // the device restarts this sound from the new place
}

float AudioSource::effectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::advancePlayhead(double realDt, std::int64_t frame) {
    if (!playing_) return;
    if (!clip) {
        stop();
        return;
    }
    if (frame == startFrame_) return;   // it reaches the speakers at the end of this frame
    position_ += realDt;
    double length = clip->length();
    if (position_ + kEndEpsilon < length) return;
    if (loop && length > 0) {
        position_ = std::fmod(position_, length);
    } else {
        stop();
    }
}

}   // namespace platform
