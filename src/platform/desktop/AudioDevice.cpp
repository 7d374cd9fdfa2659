#include "platform/desktop/AudioDevice.h"

#include <SDL.h>

#include "platform/audio/AudioMixer.h"

namespace platform {

namespace {
// About 21 ms of sound per callback at 48 kHz: short enough that a coin sounds with its pickup, long enough
// for a busy software renderer not to starve the device.
constexpr int kBufferFrames = 1024;
}   // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    auto device = std::unique_ptr<AudioDevice>(new AudioDevice);
    device->mixer_ = &mixer;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::pull;
    want.userdata = device.get();
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->device_ = id;
    device->rate_ = have.freq;
    device->channels_ = have.channels;
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (device_) {
        SDL_CloseAudioDevice(device_);   // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::setPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::pull(void* self, unsigned char* stream, int bytes) {
    auto* d = static_cast<AudioDevice*>(self);
    int frames = bytes / static_cast<int>(sizeof(float) * d->channels_);
    d->mixer_->mix(reinterpret_cast<float*>(stream), frames, d->rate_, d->channels_);
}

}   // namespace platform
