/*
 * Turns a source's play, pause, stop and volume requests into calls on the scene's audio device. A
 * channel is opened at the first play and reused for later ones, so pausing, resuming, stopping or
 * asking isPlaying before then reaches no device. Without a scene or a device nothing sounds.
 */
#include "engine/Audio.h"

#include "engine/Resources.h"
#include "engine/Scene.h"

namespace engine {

AudioDevice* AudioSource::device() const { return scene() ? scene()->services().audio : nullptr; }

int AudioSource::channel() {
    if (channel_ < 0)
        if (auto* d = device()) channel_ = d->openChannel();
    return channel_;
}

void AudioSource::play() {
    auto* d = device();
    if (!d) return;
    std::filesystem::path file;
    if (auto* r = scene()->services().resources) file = r->soundPath(clip);
    d->play(channel(), file, loop, volume);
}

void AudioSource::pause() {
    if (auto* d = device(); d && channel_ >= 0) d->pause(channel_);
}

void AudioSource::unPause() {
    if (auto* d = device(); d && channel_ >= 0) d->resume(channel_);
}

void AudioSource::stop() {
    if (auto* d = device(); d && channel_ >= 0) d->stop(channel_);
}

bool AudioSource::isPlaying() const {
    auto* d = device();
    return d && channel_ >= 0 && d->isPlaying(channel_);
}

void AudioSource::setVolume(float v) {
    // Kept even when no channel is open yet, so the next play starts at this volume.
    volume = v;
    if (auto* d = device(); d && channel_ >= 0) d->setVolume(channel_, v);
}

std::unique_ptr<Component> AudioSource::clone() const {
    auto a = std::make_unique<AudioSource>(*this);
    // A copy sharing the channel would pause or stop its original's sound; -1 makes it open its
    // own.
    a->channel_ = -1;
    return a;
}

}  // namespace engine
