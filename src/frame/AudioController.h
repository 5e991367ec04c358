#pragma once
#include <string_view>

#include "engine/Component.h"
#include "frame/AudioSourceType.h"

namespace engine {
class AudioSource;
}

// The game's one sound player: background music and one effect at a time. Its node carries the two
// sources as the children "BGAudioSource" (the music track, looping) and "OtherAudioSource".
class AudioController : public engine::Component {
public:
    static constexpr float kMusicVolume = 0.7f;

    engine::AudioSource* BGAudioSource = nullptr;
    engine::AudioSource* OtherAudioSource = nullptr;

    // Plays "Sound/" + the effect's name from its start, cutting off the effect still sounding.
    void SetPlaySource(AudioSourceType type);
    // The same for a merge of cards of `groupValue`: CombineSucceedSound in the clip pitched for
    // that value ("Sound/CombineSucceedSound-8", 4 to 1024), a whole tone higher each doubling; 2s
    // and any other value play the plain clip.
    void SetPlaySource(AudioSourceType type, int groupValue);
    void SetPlaySourceByName(std::string_view name);
    void IsLoopSource(bool loop);
    void SetStopSource();
    void PlayBGSource();
    void PauseBGSource();
    // The player record's two sound settings on the two sources: effects at volume 1 or 0, music at
    // 0.7 and playing, or at 0 and paused.
    void ApplySettings();

private:
    void Play(std::string_view name, const std::string& clip);

protected:
    void awake() override;
    void start() override;

private:
    bool musicPaused_ = false;
};
