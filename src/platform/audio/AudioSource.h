// AudioSource: plays one clip at a time on its object.
//
// Play-heads follow real time (the mixer advances them by the unscaled frame time), so a clip started while
// the game's time scale is 0 still ends after its length. A source starts counting from the end of the frame
// in which play() was called, which is when the sound reaches the speakers.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace platform {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;   // shared with every source that plays it
    float volume = 1;                  // 0..1; values outside are clamped when mixed
    bool mute = false;                 // silences without stopping: the play-head goes on
    bool loop = false;
    bool playOnAwake = true;   // plays each time the component becomes enabled and active

    static void declareFields(Fields<AudioSource>& f);

    AudioSource() = default;
    // A copy (a template's source) carries the settings but is not playing.
    AudioSource(const AudioSource& other);

    /// Plays `clip` from the start, cutting off what was playing. Without a clip, or on an inactive object,
    /// nothing plays (isPlaying stays false).
    void play();
    /// Stops and rewinds. Stopping a stopped source does nothing.
    void stop();
    /// True from play() until the clip has run its length (never ends while looping) or stop().
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip; 0 while stopped.
    double time() const { return playing_ ? position_ : 0.0; }
    /// Moves the play-head of a playing source (clamped to the clip).
    void setTime(double seconds);
    /// The volume the mixer applies: 0 when muted, else the volume clamped to 0..1.
    float effectiveVolume() const;

    void onEnable() override;
    void onDisable() override;

    /// Advances the play-head by `realDt` seconds (the mixer calls this in phase 7). A source started during
    /// this frame (`frame` equal to the frame of play()) does not move yet.
    void advancePlayhead(double realDt, std::int64_t frame);
    /// Counts plays; the mixer uses it to tell a restart from a continuing sound.
    std::uint64_t playSerial() const { return serial_; }

private:
    bool playing_ = false;
    double position_ = 0;            // seconds into the clip
    std::int64_t startFrame_ = -1;   // the world's frame count at play()
    std::uint64_t serial_ = 0;
};

}   // namespace platform
