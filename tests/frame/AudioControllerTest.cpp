/*
 * Checks the sound controller against an audio backend that records what is played. The tests
 * build the controller from its prefab, ask it for effects or music, and read the latest record
 * for clip, loop flag, volume and channel. The player's sound and music settings live in the
 * shared DataManager, which the base fixture resets for each test.
 */
#include "frame/AudioController.h"

#include "engine/Scene.h"
#include "frame/UIManager.h"
#include "FrameWorld.h"

namespace {

class AudioControllerTest : public FrameWorld {
protected:
    // The UIManager goes into the scene first, and one frame runs before the controller is handed
    // out; the tests then find it linked to the manager with its music begun. Null means the
    // prefab or its component did not load, so callers assert on it first.
    AudioController* make() {
        app->scene().instantiate("Prefabs/UIManager");
        engine::Node* n = app->scene().instantiate("Prefabs/AudioController");
        tick(1.f / 60);
        return n ? n->getComponent<AudioController>() : nullptr;
    }
    // Needs at least one recorded clip, since back() on an empty list is undefined.
    const backend::RecordingAudio::Played& last() { return audio.played().back(); }
};

TEST_F(AudioControllerTest, StartsTheLoopingMusicAndPlaysOneEffectAtATime) {
    AudioController* sound = make();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(UIManager::Instance()->audioController, sound);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(last().clip, "BGMusic");
    EXPECT_TRUE(last().loop);
    EXPECT_FLOAT_EQ(last().volume, 0.7f);

    sound->SetPlaySource(AudioSourceType::GetCoinSound);
    EXPECT_EQ(last().clip, "GetCoinSound");
    EXPECT_TRUE(engine::Log::contains("播放GetCoinSound音效"));
    const int effects = last().channel;
    EXPECT_TRUE(sound->OtherAudioSource->isPlaying());
    sound->SetPlaySource(AudioSourceType::UniversalButtonSound);
    EXPECT_EQ(last().clip, "UniversalButtonSound");
    EXPECT_EQ(last().channel, effects);  // the same player: the coin sound is cut off

    // Every effect has its clip under "Sound/".
    for (int t = 0; t <= 7; ++t) {
        sound->SetPlaySource(AudioSourceType(t));
        EXPECT_EQ(last().clip, AudioSourceTypeName(AudioSourceType(t)));
    }
}

// A merge plays CombineSucceedSound, the log says so; its clip rises with the merged cards' value.
TEST_F(AudioControllerTest, TheMergeSoundIsPitchedForTheMergedValue) {
    AudioController* sound = make();
    ASSERT_NE(sound, nullptr);
    // Powers of two such as 4, 64 and 1024 get a clip of their own; 2, 2048, 6 and 0 fall back to
    // the plain one.
    const struct {
        int value;
        const char* clip;
    } cases[] = {{2, "CombineSucceedSound"},     {4, "CombineSucceedSound-4"}, {64, "CombineSucceedSound-64"},
                 {1024, "CombineSucceedSound-1024"}, {2048, "CombineSucceedSound"}, {6, "CombineSucceedSound"},
                 {0, "CombineSucceedSound"}};
    for (const auto& c : cases) {
        sound->SetPlaySource(AudioSourceType::CombineSucceedSound, c.value);
        EXPECT_EQ(last().clip, c.clip) << c.value << ": every pitched clip exists";
    }
    EXPECT_TRUE(engine::Log::contains("播放CombineSucceedSound音效"));
    sound->SetPlaySource(AudioSourceType::GetCoinSound, 64);
    EXPECT_EQ(last().clip, "GetCoinSound") << "only the merge sound is pitched";
}

TEST_F(AudioControllerTest, TheSettingsActOnTheVolumes) {
    auto& player = DataManager::Instance().playerData;
    // Set before make(), so the controller starts up with both settings already off.
    player.isonToggleSound = false;
    player.isonToggleMusic = false;
    AudioController* sound = make();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->BGAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(sound->BGAudioSource->volume, 0);

    // Effects still play, silently; music started by a component plays at volume 0.
    sound->SetPlaySource(AudioSourceType::GetCoinSound);
    // A muted effect is still recorded as played, which is why the volume is checked and not the
    // number of records.
    EXPECT_FLOAT_EQ(last().volume, 0);
    sound->PlayBGSource();
    EXPECT_TRUE(sound->BGAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(last().volume, 0);

    player.isonToggleSound = true;
    player.isonToggleMusic = true;
    // The music player is already running here, so its volume follows the changed setting through
    // this call.
    sound->ApplySettings();
    sound->SetPlaySource(AudioSourceType::GetCoinSound);
    EXPECT_FLOAT_EQ(last().volume, 1);
    EXPECT_FLOAT_EQ(sound->BGAudioSource->volume, 0.7f);
    sound->PauseBGSource();
    EXPECT_FALSE(sound->BGAudioSource->isPlaying());
    sound->PlayBGSource();
    EXPECT_TRUE(sound->BGAudioSource->isPlaying());
}

}  // namespace
