/*
 * Plays small generated WAV files through MixerAudio on SDL's dummy driver and checks what
 * isPlaying() reports as channels are played, paused, resumed, stopped, looped or given files that
 * cannot be read. Each test gets a fresh folder of clips, a newly opened device and an emptied
 * log, and takes its channels from openChannel() before playing on them.
 */
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "backend/sdl/MixerAudio.h"
#include "engine/Log.h"

namespace {

// A mono 16-bit PCM tone of the given length.
void writeTone(const std::filesystem::path& file, double seconds) {
    // For 0.05 s this is 1102 samples (1102.5 cut down) and 2204 bytes.
    const std::uint32_t rate = 22050, samples = std::uint32_t(seconds * rate), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both writers copy the integer's bytes as they lie in memory, which gives WAV's little-endian
    // order on a little-endian machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The commas run the writes from left to right, so the fields land in header order. The 36
    // counts the header bytes after the RIFF size field.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2),
        u16(2), u16(16), out.write("data", 4), u32(bytes);
    // The value becomes signed before unsigned, because converting a negative double straight to
    // an unsigned type is undefined.
    for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t(std::int16_t(8000 * std::sin(i * 0.1))));
}

// The dummy driver plays in real time without a sound card.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is chosen when audio starts, so the hint has to come before open().
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("twofold-audio-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        writeTone(dir / "long.wav", 5);
        writeTone(dir / "blip.wav", 0.05);
        std::ofstream(dir / "bad.wav") << "not a wave";
        std::string error;
        audio = backend::MixerAudio::open(error);
        // Skipping returns from SetUp and the test body is not run; TearDown still removes the
        // folder.
        if (!audio) GTEST_SKIP() << "no audio device: " << error;
        engine::Log::clear();
    }
    void TearDown() override {
        audio.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Waits until the channel stops playing; false after `limit` seconds.
    bool waitForEnd(int channel, double limit) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        // The `else` belongs to the inner `if`: past the deadline it gives up, otherwise it sleeps
        // 10 ms and asks again.
        while (audio->isPlaying(channel))
            if (std::chrono::steady_clock::now() > until) return false;
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }

    std::filesystem::path dir;
    std::unique_ptr<backend::MixerAudio> audio;
};

TEST_F(MixerAudioTest, PlayPauseResumeAndStopOnOneChannel) {
    const int music = audio->openChannel();
    audio->play(music, dir / "long.wav", true, 0.5f);
    EXPECT_TRUE(audio->isPlaying(music));
    audio->pause(music);
    EXPECT_FALSE(audio->isPlaying(music)) << "a paused source is not playing";
    audio->resume(music);
    EXPECT_TRUE(audio->isPlaying(music));
    audio->setVolume(music, 0.1f);
    EXPECT_TRUE(audio->isPlaying(music));
    audio->stop(music);
    EXPECT_FALSE(audio->isPlaying(music));
}

TEST_F(MixerAudioTest, AClipEndsUnlessItLoops) {
    const int once = audio->openChannel(), looped = audio->openChannel();
    audio->play(once, dir / "blip.wav", false, 1);
    audio->play(looped, dir / "blip.wav", true, 1);
    EXPECT_TRUE(waitForEnd(once, 5));
    EXPECT_TRUE(audio->isPlaying(looped));
}

TEST_F(MixerAudioTest, MissingOrUnreadableClipsPlayNothingAndAreLoggedOnce) {
    const int effect = audio->openChannel();
    // A clip that does play comes first, so the check below shows the channel was silenced and not
    // merely idle.
    audio->play(effect, dir / "long.wav", false, 1);
    audio->play(effect, dir / "bad.wav", false, 1);
    EXPECT_FALSE(audio->isPlaying(effect)) << "the new clip replaces the old even when it cannot play";
    audio->play(effect, dir / "bad.wav", false, 1);
    audio->play(effect, {}, false, 1);
    EXPECT_FALSE(audio->isPlaying(effect));
    std::size_t warnings = 0;
    // Each match adds 1, so two failed plays of the same file must leave a single log entry.
    for (const auto& l : engine::Log::all()) warnings += l.text.find("bad.wav") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(MixerAudioTest, ChannelsBeyondTheFirstEightAreMade) {
    int last = -1;
    for (int i = 0; i < 20; ++i) last = audio->openChannel();
    audio->play(last, dir / "long.wav", false, 1);
    EXPECT_TRUE(audio->isPlaying(last));
    EXPECT_FALSE(audio->isPlaying(last + 1)) << "a channel never opened";
}

}  // namespace
