// The mixer: the world's audio system. It advances the play-heads of playing sources by real time (phase 7
// of the frame) and renders what plays into a sample buffer for the desktop driver's audio device.
//
// Threads: advance() and everything a component calls run on the main thread. mix() may be called from the
// audio device's own thread (one thread at a time); it reads a snapshot the main thread publishes once a
// frame, under a lock held only to copy that snapshot, and never touches components. The device keeps its
// own play-heads for smooth sound; whether a clip is still playing is decided by the main thread's clock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace platform {

class AudioSource;
struct AudioClip;

class AudioMixer : public WorldSystem {
public:
    /// The world's mixer, installed on first use.
    static AudioMixer& of(World& world);

    /// Adds a source that has begun to play (AudioSource::play calls this); sources leave by themselves.
    void track(AudioSource& source);
    /// Sources playing now (tests, the desktop driver's debug overlay).
    std::size_t playingCount() const;

    /// Overall gain applied by mix(), 0..1.
    float masterVolume = 1;

    /// Renders `frames` frames of `channels`-channel interleaved sound at `rate` frames per second into `out`,
    /// overwriting it: every playing, unmuted source, resampled and scaled by its volume, summed and clamped
    /// to [-1, 1]. A mono clip goes to every channel; a stereo clip into one channel is averaged. Each call
    /// continues where the last one ended. Asserts on frames < 0, rate <= 0 or channels not 1 or 2.
    void mix(float* out, int frames, int rate, int channels = 2);
    /// The same in signed 16-bit samples.
    void mix(std::int16_t* out, int frames, int rate, int channels = 2);

    void advance(World& world, float realDt, float scaledDt) override;

private:
    struct Voice {
        std::uint64_t id = 0;   // source identity and play serial: a new id is a new sound
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        double position = 0;   // seconds into the clip when published
    };
    struct Cursor {
        std::uint64_t id;
        double position;   // seconds, the device thread's own play-head
    };
    void publish();

    World* world_ = nullptr;
    std::vector<Handle<AudioSource>> playing_;

    mutable std::mutex snapshotLock_;   // guards `snapshot_` between main and device thread
    std::vector<Voice> snapshot_;
    std::vector<Cursor> cursors_;   // device thread only
    std::vector<float> scratch_;    // device thread only
};

/// Registers AudioSource and the clip loader (content/sounds/<name>.ogg, else <name>.wav).
void registerAudioComponents();
/// Installs the mixer in `world` (idempotent).
AudioMixer& installAudio(World& world);

}   // namespace platform
