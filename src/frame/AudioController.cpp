/*
 * Plays the background music and one sound effect at a time through two audio sources found as
 * child nodes. Each effect request ends in Play, which restarts the effect source with a clip path
 * built from the name. The music calls share musicPaused_, which tells a paused track from one not
 * yet started. awake must find the sources before start applies the player's settings, and the
 * methods do nothing to a source that was not found.
 */
#include "frame/AudioController.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "frame/UIManager.h"

void AudioController::awake() {
    engine::Node* music = find("BGAudioSource");
    engine::Node* effects = find("OtherAudioSource");
    BGAudioSource = music ? music->getComponent<engine::AudioSource>() : nullptr;
    OtherAudioSource = effects ? effects->getComponent<engine::AudioSource>() : nullptr;
    if (!BGAudioSource || !OtherAudioSource)
        engine::Log::error("AudioController: the layout lacks the sources BGAudioSource and OtherAudioSource");
}

// By the first frame the save component has put the loaded player record in place.
void AudioController::start() {
    if (auto* manager = UIManager::Instance()) manager->audioController = this;
    ApplySettings();
}

void AudioController::SetPlaySource(AudioSourceType type) { SetPlaySourceByName(AudioSourceTypeName(type)); }

void AudioController::SetPlaySource(AudioSourceType type, int groupValue) {
    const std::string_view name = AudioSourceTypeName(type);
    // A power of two has a single bit set, so value & (value - 1) is 0: 8 & 7 = 0 picks
    // "Sound/CombineSucceedSound-8", while 6 & 5 = 4 keeps the plain clip.
    const bool pitched = type == AudioSourceType::CombineSucceedSound && groupValue >= 4 && groupValue <= 1024 &&
                         (groupValue & (groupValue - 1)) == 0;
    Play(name, "Sound/" + std::string(name) + (pitched ? "-" + std::to_string(groupValue) : ""));
}

void AudioController::SetPlaySourceByName(std::string_view name) { Play(name, "Sound/" + std::string(name)); }

void AudioController::Play(std::string_view name, const std::string& clip) {
    if (OtherAudioSource) {
        OtherAudioSource->stop();
        OtherAudioSource->clip = clip;
        OtherAudioSource->play();
    }
    engine::Log::info("播放" + std::string(name) + "音效");
}

void AudioController::IsLoopSource(bool loop) {
    if (OtherAudioSource) OtherAudioSource->loop = loop;
}

void AudioController::SetStopSource() {
    if (OtherAudioSource) OtherAudioSource->stop();
}

void AudioController::PlayBGSource() {
    if (!BGAudioSource) return;
    // A paused track goes on from where it stopped. Otherwise play starts it, but only when it is
    // silent, so repeated calls do not restart the music.
    if (musicPaused_)
        BGAudioSource->unPause();
    else if (!BGAudioSource->isPlaying())
        BGAudioSource->play();
    musicPaused_ = false;
}

void AudioController::PauseBGSource() {
    if (!BGAudioSource) return;
    // The flag is set only if music was really sounding; a pause before the first play leaves it
    // false, and PlayBGSource then uses play, not unPause.
    if (BGAudioSource->isPlaying()) {
        BGAudioSource->pause();
        musicPaused_ = true;
    }
}

void AudioController::ApplySettings() {
    if (!BGAudioSource || !OtherAudioSource) return;
    const PlayerData& player = DataManager::Instance().playerData;
    OtherAudioSource->setVolume(player.isonToggleSound ? 1.f : 0.f);
    if (player.isonToggleMusic) {
        BGAudioSource->setVolume(kMusicVolume);
        PlayBGSource();
    } else {
        BGAudioSource->setVolume(0);
        PauseBGSource();
    }
}
