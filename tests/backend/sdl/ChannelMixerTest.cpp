/*
 * Checks that the mixer sums its channels into 16-bit output and keeps their positions, loops,
 * pauses and volumes right from one call to the next. A test opens channels with addChannel,
 * starts clips on the ids it returns and pulls output through the mixed helper. Those pulls also
 * serve as the clock: a clip moves on by the samples pulled, so the order and size of the pulls
 * decide what the next one must return. Every test builds its own mixer, so no state carries over.
 */
#include "backend/sdl/ChannelMixer.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using backend::ChannelMixer;
using Samples = ChannelMixer::Samples;

Samples mixed(ChannelMixer& mixer, std::size_t count) {
    Samples out(count, 12345);  // anything but silence, so untouched samples show
    mixer.mix(out.data(), out.size());
    return out;
}

TEST(ChannelMixerTest, ChannelsAddAtTheirVolumesAndSaturate) {
    struct Case {
        const char* what;
        std::int16_t a, b;
        float volumeA, volumeB;
        std::int16_t expected;
    };
    // For the second case the sum is 1000 * 0.5 + 2000 * 0.25 = 1000; for the third, 60000 does
    // not fit 16 bits and must stop at 32767 rather than wrap to a negative sample.
    for (const Case& c : {
             Case{"two channels add", 1000, 2000, 1, 1, 3000},
             Case{"a volume scales its channel", 1000, 2000, 0.5f, 0.25f, 1000},
             Case{"the sum clamps at the top", 30000, 30000, 1, 1, 32767},
             Case{"and at the bottom", -30000, -32768, 1, 1, -32768},
             Case{"volumes above one play as one", 1000, 0, 7, 1, 1000},
             Case{"negative volumes are silent", 1000, 1000, -1, 1, 1000},
         }) {
        ChannelMixer mixer;
        const int a = mixer.addChannel(), b = mixer.addChannel();
        // Eight equal samples each, twice what is mixed below, so neither clip ends within the
        // output. The parentheses matter: braces would make a clip of the two values 8 and c.a.
        const Samples clipA(8, c.a), clipB(8, c.b);
        mixer.start(a, clipA, false, c.volumeA);
        mixer.start(b, clipB, false, c.volumeB);
        EXPECT_EQ(mixed(mixer, 4), Samples(4, c.expected)) << c.what;
    }
}

TEST(ChannelMixerTest, AClipEndsAtItsLastSampleUnlessItLoops) {
    ChannelMixer mixer;
    const int once = mixer.addChannel(), looped = mixer.addChannel();
    const Samples clip{1, 2, 3}, tens{10, 20, 30, 40, 50};
    mixer.start(once, clip, false, 1);
    mixer.start(looped, tens, true, 1);
    // Over more than one of the mixer's blocks, so the loop wraps inside a block and across blocks.
    const Samples out = mixed(mixer, 1000);
    // The short clip adds to the first three samples only: 1+10, 2+20, 3+30. Then the looped one
    // is alone with 40 and 50, and wraps to 10.
    EXPECT_EQ(Samples(out.begin(), out.begin() + 7), (Samples{11, 22, 33, 40, 50, 10, 20}));
    for (std::size_t i = 3; i < out.size(); ++i) ASSERT_EQ(out[i], tens[i % 5]) << "sample " << i;
    EXPECT_FALSE(mixer.isPlaying(once));
    EXPECT_TRUE(mixer.isPlaying(looped));
    EXPECT_EQ(mixed(mixer, 2), (Samples{10, 20})) << "1000 samples are 200 whole turns";
}

TEST(ChannelMixerTest, APausedChannelIsSilentAndResumesWhereItStood) {
    ChannelMixer mixer;
    const int channel = mixer.addChannel();
    const Samples clip{1, 2, 3, 4, 5, 6};
    mixer.start(channel, clip, false, 1);
    EXPECT_EQ(mixed(mixer, 2), (Samples{1, 2}));
    mixer.pause(channel);
    EXPECT_FALSE(mixer.isPlaying(channel));
    EXPECT_EQ(mixed(mixer, 3), Samples(3, 0));
    mixer.resume(channel);
    EXPECT_TRUE(mixer.isPlaying(channel));
    // The three silent samples did not use up the clip, so 3 to 6 are still to come; the fifth
    // sample lies past its end and must be written as 0.
    EXPECT_EQ(mixed(mixer, 5), (Samples{3, 4, 5, 6, 0}));
    EXPECT_FALSE(mixer.isPlaying(channel));
}

TEST(ChannelMixerTest, StartAndStopReplaceWhatPlayed) {
    ChannelMixer mixer;
    const int channel = mixer.addChannel();
    const Samples first{1, 2, 3, 4}, second{7, 8, 9}, none;
    mixer.start(channel, first, true, 1);
    // Paused on purpose before the next start, which must drop both the loop and the pause.
    mixer.pause(channel);
    mixer.start(channel, second, false, 1);
    EXPECT_TRUE(mixer.isPlaying(channel)) << "a new start clears the pause";
    EXPECT_EQ(mixed(mixer, 2), (Samples{7, 8}));
    mixer.start(channel, second, false, 1);
    EXPECT_EQ(mixed(mixer, 1), (Samples{7})) << "from the clip's start again";
    mixer.stop(channel);
    EXPECT_FALSE(mixer.isPlaying(channel));
    mixer.resume(channel);
    EXPECT_FALSE(mixer.isPlaying(channel)) << "a stopped channel does not resume";
    mixer.start(channel, none, true, 1);
    EXPECT_FALSE(mixer.isPlaying(channel)) << "a clip without samples plays nothing, looped or not";
    EXPECT_EQ(mixed(mixer, 2), Samples(2, 0));
}

TEST(ChannelMixerTest, AudibleWhileAChannelPlaysAboveSilence) {
    ChannelMixer mixer;
    const int music = mixer.addChannel(), sound = mixer.addChannel();
    const Samples tune{1, 2, 3, 4}, click{9, 9};
    EXPECT_FALSE(mixer.audible()) << "nothing started";
    mixer.start(music, tune, true, 0);
    EXPECT_FALSE(mixer.audible()) << "music switched off plays at volume 0";
    mixer.start(sound, click, false, 1);
    EXPECT_TRUE(mixer.audible());
    // Pulled only to use up the two samples of the click; the output does not matter.
    mixed(mixer, 2);
    EXPECT_FALSE(mixer.audible()) << "the click ended";
    mixer.setVolume(music, 0.7f);
    EXPECT_TRUE(mixer.audible());
    mixer.pause(music);
    EXPECT_FALSE(mixer.audible()) << "paused";
}

TEST(ChannelMixerTest, CallsOnChannelsNeverOpenedAreIgnored) {
    ChannelMixer mixer;
    const Samples clip{5, 5};
    // No channel was added, so 0 is as unknown an id as -1 or 3.
    for (int channel : {-1, 0, 3}) {
        mixer.start(channel, clip, true, 1);
        mixer.setVolume(channel, 0.5f);
        mixer.pause(channel);
        mixer.resume(channel);
        EXPECT_FALSE(mixer.isPlaying(channel));
    }
    EXPECT_EQ(mixed(mixer, 2), Samples(2, 0));
}

}  // namespace
