/*
 * Checks SdlAudio in two ways: by what isPlaying() reports on SDL's dummy driver, and by the
 * samples that the disk driver writes to a file. SetUp makes the clips and empties the log but
 * opens no device; each test calls open() with the driver it needs before it touches `audio`. The
 * device is closed before the scratch folder with its clips is removed.
 */
#include "backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "WavFixture.h"
#include "engine/Log.h"

namespace {

// Opens the device on SDL's dummy driver, which plays in real time without a sound card, or on the
// disk driver, which writes the mix to a file.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        wav::write(dir / "long.wav", wav::file({}, wav::samples(wav::tone(5))));
        wav::write(dir / "blip.wav", wav::file({}, wav::samples(wav::tone(0.05))));
        std::ofstream(dir / "bad.wav") << "not a wave";
        engine::Log::clear();
    }
    void TearDown() override {
        audio.reset();
        // The hint was set at override priority, and SDL refuses a later hint of lower priority;
        // left in place, it would force this driver on other tests in the process.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    bool open(const char* driver) {
        // Override priority also wins over an SDL_AUDIODRIVER environment variable, which a plain
        // SDL_SetHint would not.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        std::string error;
        audio = backend::SdlAudio::open(error);
        // ADD_FAILURE records the failure and carries on, as a function returning bool needs; the
        // caller's ASSERT_TRUE on the result then ends the test.
        if (!audio) ADD_FAILURE() << "no audio device on SDL's " << driver << " driver: " << error;
        return audio != nullptr;
    }
    // Waits until the channel stops playing; false after `limit` seconds.
    bool waitForEnd(int channel, double limit) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (audio->isPlaying(channel))
            if (std::chrono::steady_clock::now() > until) return false;
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }

    // Must stay above `dir`, which refers to its path, and above `audio`, so that the folder is
    // removed last.
    wav::ScratchDir scratch;
    const std::filesystem::path& dir = scratch.path;
    std::unique_ptr<backend::SdlAudio> audio;
};

TEST_F(SdlAudioTest, PlayPauseResumeAndStopOnOneChannel) {
    ASSERT_TRUE(open("dummy"));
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

TEST_F(SdlAudioTest, AClipEndsUnlessItLoops) {
    ASSERT_TRUE(open("dummy"));
    const int once = audio->openChannel(), looped = audio->openChannel();
    audio->play(once, dir / "blip.wav", false, 1);
    audio->play(looped, dir / "blip.wav", true, 1);
    EXPECT_TRUE(waitForEnd(once, 5));
    EXPECT_TRUE(audio->isPlaying(looped));
}

TEST_F(SdlAudioTest, MissingOrUnreadableClipsPlayNothingAndAreLoggedOnce) {
    ASSERT_TRUE(open("dummy"));
    const int effect = audio->openChannel();
    audio->play(effect, dir / "long.wav", false, 1);
    audio->play(effect, dir / "bad.wav", false, 1);
    EXPECT_FALSE(audio->isPlaying(effect)) << "the new clip replaces the old even when it cannot play";
    audio->play(effect, dir / "bad.wav", false, 1);
    audio->play(effect, {}, false, 1);
    audio->play(effect, dir / "missing.wav", false, 1);
    EXPECT_FALSE(audio->isPlaying(effect));
    std::size_t bad = 0, missing = 0;
    // The log is read after all the plays: the bad file was tried twice and the missing one once,
    // and each may be named in one entry.
    for (const auto& l : engine::Log::all()) {
        bad += l.text.find("bad.wav") != std::string::npos;
        missing += l.text.find("missing.wav") != std::string::npos;
    }
    EXPECT_EQ(bad, 1u);
    EXPECT_EQ(missing, 1u);
}

TEST_F(SdlAudioTest, ChannelsAreMadeAsTheyAreOpened) {
    ASSERT_TRUE(open("dummy"));
    int last = -1;
    for (int i = 0; i < 20; ++i) last = audio->openChannel();
    audio->play(last, dir / "long.wav", false, 1);
    EXPECT_TRUE(audio->isPlaying(last));
    EXPECT_FALSE(audio->isPlaying(last + 1)) << "a channel never opened";
    // Playing on a number that openChannel() never gave out must do nothing, not make the channel.
    audio->play(last + 1, dir / "long.wav", false, 1);
    EXPECT_FALSE(audio->isPlaying(last + 1));
}

// What the speaker would get: the disk driver writes the device's samples as they are mixed.
TEST_F(SdlAudioTest, TheMixReachesTheOutputAtItsVolume) {
    const auto output = dir / "output.raw";
    ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // The disk driver takes its file name from the environment as the device opens, so the
    // variable is set before this.
    ASSERT_TRUE(open("disk"));
    const int channel = audio->openChannel();
    audio->play(channel, dir / "blip.wav", false, 0.5f);
    EXPECT_TRUE(waitForEnd(channel, 5));
    // A few buffers more, so the clip's last samples are written too.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Closing the device closes the output file, so the read below sees all that was written.
    audio.reset();
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(output, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The bytes are read as 16-bit samples in the machine's own order; half a sample at the end
    // would be dropped.
    std::vector<std::int16_t> mixed(bytes.size() / 2);
    std::copy_n(bytes.data(), mixed.size() * 2, reinterpret_cast<char*>(mixed.data()));
    const auto loud = [](std::int16_t s) { return std::abs(s) > 100; };
    const auto first = std::find_if(mixed.begin(), mixed.end(), loud);
    ASSERT_NE(first, mixed.end()) << "nothing but silence reached the output";
    // base() of a reverse iterator points one past the element it found, so [first, last) includes
    // the last loud sample. One exists, since `first` was found.
    const auto last = std::find_if(mixed.rbegin(), mixed.rend(), loud).base();
    const auto [low, high] = std::minmax_element(first, last);
    // Samples lie 0.1 radian apart, so one falls within 0.05 of a peak and reaches at least 4000 *
    // cos(0.05), about 3995.
    EXPECT_NEAR(*high, 4000, 40) << "the tone peaks at 8000, played at half volume";
    EXPECT_NEAR(*low, -4000, 40);
    // The clip has 1102 samples. Sample 0 is sin(0), below the loud limit, so about 1101 are
    // counted against 1102.5; a cut or repeated clip would miss by far more than 30.
    EXPECT_NEAR(double(last - first), 0.05 * 22050, 30) << "the clip plays once, whole";
}

}  // namespace
