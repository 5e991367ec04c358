#pragma once
#include <filesystem>
#include <string>

#include "engine/Component.h"

namespace engine {

// What plays sound: our mixer on SDL's audio output in the window, a recorder headless. Channels are the sources'
// handles; every call names one.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int openChannel() = 0;
    // clip is a resolved file; an empty path plays nothing (the caller has logged why).
    virtual void play(int channel, const std::filesystem::path& clip, bool loop, float volume) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual bool isPlaying(int channel) const = 0;
    // Advances time for devices that keep their own (the recorder).
    virtual void advance(double /*seconds*/) {}
};

// A sound source on a node: one clip at a time, with volume and looping.
class AudioSource : public Component {
public:
    AudioSource() { wantsUpdate_ = false; }
    std::string clip;  // resource path, e.g. "Sound/Button"
    float volume = 1;
    bool loop = false;

    void play();
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const;
    void setVolume(float v);

    std::unique_ptr<Component> clone() const override;

private:
    AudioDevice* device() const;
    int channel();
    int channel_ = -1;
};

}  // namespace engine
