/*
 * Checks that a WAV file is turned into samples in the device's format, and that damaged,
 * oversized or non-regular files are refused with a reason and at little cost. The fixture writes
 * given bytes into a scratch directory and passes the path to loadClip with a mono 16-bit device
 * at 22050 Hz, which a test may change before loading. A wrapper around SDL's allocator measures
 * what a load asks for at its peak. The last test holds the headless recorder's length reading to
 * similar rules.
 */
#include "backend/sdl/ClipLoader.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WavFixture.h"
#include "backend/headless/RecordingAudio.h"

namespace {

using backend::loadClip;
using Samples = backend::ChannelMixer::Samples;

// The largest single allocation SDL makes while one lives: SDL's allocator is wrapped, still
// allocating from the same heap, so memory taken before or after it is freed alike.
class LargestSdlAllocation {
public:
    // The original functions are fetched before the hooks go in, because the hooks call through
    // them. The peak is reset here since it is static and would otherwise keep the value of an
    // earlier instance.
    LargestSdlAllocation() {
        SDL_GetOriginalMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        SDL_SetMemoryFunctions(
            [](std::size_t n) { return malloc_(note(n)); },
            [](std::size_t count, std::size_t n) { return calloc_(count, note(count * n) ? n : 0); },
            [](void* p, std::size_t n) { return realloc_(p, note(n)); }, [](void* p) { free_(p); });
    }
    ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    std::size_t bytes() const { return largest_; }

private:
    // Returns its argument so that a hook can record a size while passing it on.
    static std::size_t note(std::size_t n) {
        largest_ = std::max<std::size_t>(largest_, n);
        return n;
    }
    // Static because SDL takes plain function pointers without a user argument, so the hooks have
    // no instance to reach. Hence only one instance may live at a time.
    static inline SDL_malloc_func malloc_;
    static inline SDL_calloc_func calloc_;
    static inline SDL_realloc_func realloc_;
    static inline SDL_free_func free_;
    static inline std::atomic<std::size_t> largest_;
};

class ClipLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.freq = 22050;
        device.format = AUDIO_S16SYS;
        device.channels = 1;
    }
    std::optional<Samples> load(const std::string& bytes, std::string& error) {
        wav::write(dir / "clip.wav", bytes);
        return loadClip(dir / "clip.wav", device, error);
    }

    wav::ScratchDir scratch;
    // Refers into scratch, which therefore has to be declared before it.
    const std::filesystem::path& dir = scratch.path;
    SDL_AudioSpec device{};
};

TEST_F(ClipLoaderTest, ClipsAreConvertedToTheDevicesRateAndChannels) {
    struct Case {
        const char* what;
        wav::Format format;
        std::string data;
        std::size_t expectedCount;
        std::int16_t expectedMiddle;
    };
    const std::string constant = wav::samples(std::vector<std::int16_t>(2000, 1000));
    std::vector<std::int16_t> stereo;
    for (int i = 0; i < 2000; ++i) stereo.insert(stereo.end(), {1000, 3000});
    // Stereo averages to (1000 + 3000) / 2 = 2000. Unsigned 8-bit has its zero at 128, so the byte
    // 192 stands for 64, which is 64 * 256 = 16384 in 16 bits.
    const Case cases[] = {
        {"as the device plays it", {}, constant, 2000, 1000},
        {"half the rate: twice the samples", {.rate = 11025}, constant, 4000, 1000},
        {"stereo to mono", {.channels = 2}, wav::samples(stereo), 2000, 2000},
        {"unsigned 8-bit to 16-bit", {.bits = 8}, std::string(2000, char(128 + 64)), 2000, 64 << 8},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto clip = load(wav::file(c.format, c.data), error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        // Resampling may gain or lose a few samples, so 1% is allowed, 20 in 2000. The value is
        // read from the middle, away from the edges where a resampling filter meets silence.
        EXPECT_NEAR(double(clip->size()), double(c.expectedCount), c.expectedCount * 0.01) << c.what;
        EXPECT_NEAR((*clip)[clip->size() / 2], c.expectedMiddle, 8) << c.what;
    }
}

TEST_F(ClipLoaderTest, TheDevicesChannelCountGivesWholeFrames) {
    device.channels = 2;
    std::string error;
    // An odd count of 1001 mono samples should become about 2002, two for each frame; an odd
    // result would mean a frame cut in half.
    const auto clip = load(wav::file({}, wav::samples(std::vector<std::int16_t>(1001, 500))), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->size() % 2, 0u);
    EXPECT_NEAR(double(clip->size()), 2002, 20);
    EXPECT_EQ((*clip)[clip->size() / 2], 500);
}

// Damaged or hostile files fail cleanly, or play no more than the samples they hold; none blocks or
// costs more memory than a small multiple of its size.
TEST_F(ClipLoaderTest, DamagedAndHostileFilesFailCleanly) {
    const std::string data = wav::samples(std::vector<std::int16_t>(500, 700));
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The last case is small on disk but not once converted: 500 + 3600 samples at one a second
    // would become about 90 million at 22050 Hz.
    const Case cases[] = {
        {"empty", ""},
        {"not a wave", "not a wave at all, just text"},
        {"only the RIFF header", wav::file({}, "").substr(0, 12)},
        {"no samples", wav::file({}, "")},
        {"no RIFF header, claiming 300 MB", wav::file({}, data, 0x12143190).substr(8)},
        {"cut in its format chunk", wav::file({}, data).substr(0, 30)},
        {"a data chunk claiming more than the file holds", wav::file({}, data, 1 << 20)},
        {"a data chunk claiming 350 MB", wav::file({}, data, 0x15001214)},
        {"a data chunk claiming 4 GB", wav::file({}, data, 0xffffffff)},
        {"no channels", wav::file({.channels = 0}, data)},
        {"a rate of zero", wav::file({.rate = 0}, data)},
        {"a rate of four billion", wav::file({.rate = 4000000000u}, data)},
        {"zero bits a sample", wav::file({.bits = 0}, data)},
        {"an unknown encoding", wav::file({.tag = 0x1234}, data)},
        {"an hour of sound at one sample a second", wav::file({.rate = 1}, data + std::string(7200, 0))},
    };
    for (const Case& c : cases) {
        std::string error;
        // Lives for one pass of the loop, so each case is measured alone. It sees only memory
        // requested through SDL.
        const LargestSdlAllocation largest;
        const auto clip = load(c.bytes, error);
        // The files hold at most some 8 KB, so a buffer sized by a claimed length of megabytes
        // breaks this limit of 64 KB.
        EXPECT_LT(largest.bytes(), 64u << 10) << c.what;
        if (clip)
            EXPECT_LE(clip->size(), 500u) << c.what;
        else
            EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(ClipLoaderTest, OnlyRegularFilesOfBoundedSizeAreRead) {
    const auto fifo = dir / "fifo.wav", folder = dir / "folder.wav", large = dir / "large.wav";
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    wav::write(large, wav::file({}, ""));
    // Grows the file to 64 MB with zero bytes behind a valid header, so its size is the reason to
    // refuse it.
    std::filesystem::resize_file(large, 64u << 20);
    for (const auto& [file, reason] : {std::pair{fifo, "not a regular file"}, std::pair{folder, "not a regular file"},
                                       std::pair{large, "larger than"}, std::pair{dir / "none.wav", "no such file"}}) {
        std::string error;
        EXPECT_FALSE(loadClip(file, device, error)) << file;
        EXPECT_NE(error.find(reason), std::string::npos) << file << ": " << error;
    }
}

// The headless recorder reads a clip's length from the same files, as warily.
TEST_F(ClipLoaderTest, TheRecordersClipLengthsComeFromRegularFilesOnly) {
    const auto fifo = dir / "fifo.wav", tone = dir / "tone.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    wav::write(tone, wav::file({}, wav::samples(wav::tone(0.5))));
    EXPECT_NEAR(backend::RecordingAudio::wavSeconds(tone), 0.5, 1e-3);
    // A length of 0 is the answer for what is not a regular file, as the call has no error to fill
    // in.
    EXPECT_EQ(backend::RecordingAudio::wavSeconds(fifo), 0);
    EXPECT_EQ(backend::RecordingAudio::wavSeconds(dir), 0);
}

}  // namespace
