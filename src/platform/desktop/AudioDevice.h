// The sound card: an SDL audio device that pulls the world's mix from the platform mixer on its own thread.
// No SDL type appears here.
#pragma once

#include <memory>
#include <string>

namespace platform {

class AudioMixer;

class AudioDevice {
public:
    /// Opens the default output at 48 kHz stereo, fed by `mixer`, which must outlive the device. Nothing,
    /// with `error`, when the machine has no sound output; the game then plays silently.
    static std::unique_ptr<AudioDevice> open(AudioMixer& mixer, std::string& error);
    /// Stops the device; returns only when its thread no longer reads the mixer.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int sampleRate() const { return rate_; }
    /// Pauses or resumes the output (the window lost or got back focus).
    void setPaused(bool paused);

private:
    AudioDevice() = default;
    static void pull(void* self, unsigned char* stream, int bytes);

    AudioMixer* mixer_ = nullptr;
    unsigned device_ = 0;
    int rate_ = 0, channels_ = 0;
};

}   // namespace platform
