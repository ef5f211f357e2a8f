/*
 * Drives the SDL_mixer sound adapter SdlSound against SDL's dummy audio driver, using WAV files
 * written per test whose first fifth holds one level and the rest another, so that an effect
 * hooked onto a mixer channel can tell a fresh start from a continuation. SetUp writes the files
 * into a temporary directory named after the process, and TearDown deletes it; each test builds
 * its own SdlSound. A player is addressed by a PlayerRef, gets a file through setFile and sounds
 * only after Prev, Open and Play. The tests cover restart and stop, separate channels, silent
 * failures, the device format, chunk memory, prefetching, and running with no device.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "sound/sdl/sdl_sound.h"
#include "sound/sdl/wav_writer.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;
using sound::SdlSound;

// The two levels must differ: a first sample equal to kStart proves that playback began at frame
// 0.
constexpr std::int16_t kStart = 12000;  // level of the first 0.2 s of the test sound
constexpr std::int16_t kBody = 3000;

// What the mixer feeds one channel, seen from inside the audio callback.
struct ChannelProbe {
    // Counts mixer callbacks since the last attach; the first one also sets firstSample.
    std::atomic<int> buffers{0};
    std::atomic<int> firstSample{0};
    // Set once a buffer begins with kBody, which is only past the first 0.2 s.
    std::atomic<bool> sawBody{false};

    // Runs on the audio thread with the channel's buffer and looks only at its first 16-bit
    // sample; a buffer shorter than one sample is skipped.
    static void Effect(int, void* stream, int len, void* self) {
        auto* probe = static_cast<ChannelProbe*>(self);
        if (len < 2) return;
        int sample = *static_cast<const std::int16_t*>(stream);
        if (probe->buffers++ == 0) probe->firstSample = sample;
        if (sample == kBody) probe->sawBody = true;
    }
    // SDL_mixer drops a channel's effects when the channel is halted, so after each restart the
    // tests attach again; resetting the counters first makes the next buffer count as the first.
    void attach(int channel) {
        buffers = 0;
        sawBody = false;
        Mix_RegisterEffect(channel, &Effect, nullptr, this);
    }
};

// Incremented by SDL_mixer each time a channel finishes, including when it is halted.
std::atomic<int> finishedChannels{0};
void OnChannelFinished(int) { ++finishedChannels; }

// Polls every 2 ms and gives up after 5 s, returning false on timeout.
bool WaitFor(const std::function<bool()>& condition) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class SdlSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps concurrently running test binaries out of each other's files.
        dir = fs::temp_directory_path() / ("velondo_sdl_" + std::to_string(getpid()));
        fs::create_directories(dir);
        // 1 s: 0.2 s of the start level, then the body.
        ASSERT_TRUE(sound::WriteTestWav((dir / "a.wav").string(), 44100, 8820, kStart, kBody));
        ASSERT_TRUE(sound::WriteTestWav((dir / "b.wav").string(), 44100, 8820, kStart, kBody));
        // Starts like a WAV file but holds no valid header, so loading it must fail.
        std::ofstream(dir / "broken.wav") << "RIFF but nothing that follows";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Rewind, open, play: PlayNeedsAnOpenRewoundPlayer shows that Play does nothing without the
    // first two.
    void PlaySound(SdlSound& s, const PlayerRef& p) {
        s.command(p, SoundCommand::Prev);
        s.command(p, SoundCommand::Open);
        s.command(p, SoundCommand::Play);
    }
    fs::path dir;
    const PlayerRef a{"mmcPiano", 25}, b{"mmcTic"};
};

TEST_F(SdlSoundTest, SampleStartsRestartsFromTheBeginningAndStops) {
    SdlSound s;
    ASSERT_TRUE(s.active());
    s.setFile(a, (dir / "a.wav").string());
    ASSERT_TRUE(s.hasSound(a));
    int ch = s.channelOf(a);
    ChannelProbe probe;
    finishedChannels = 0;
    Mix_ChannelFinished(&OnChannelFinished);

    PlaySound(s, a);
    probe.attach(ch);
    ASSERT_TRUE(WaitFor([&] { return probe.sawBody.load(); })) << "never got past its start";
    // The first buffer after attach started at kStart, so playback began at the file's start.
    EXPECT_EQ(probe.firstSample, kStart);
    EXPECT_EQ(Mix_Playing(ch), 1);

    // Played again while sounding: cut off and started over.
    PlaySound(s, a);
    probe.attach(ch);
    // The restart halted the sounding channel once before playing it again.
    EXPECT_EQ(finishedChannels, 1);
    EXPECT_EQ(Mix_Playing(ch), 1);
    ASSERT_TRUE(WaitFor([&] { return probe.buffers > 0; }));
    EXPECT_EQ(probe.firstSample, kStart);

    s.command(a, SoundCommand::Stop);
    EXPECT_EQ(Mix_Playing(ch), 0);
    // Stop halted the channel a second time.
    EXPECT_EQ(finishedChannels, 2);
    // The callback is global to the mixer, so it is cleared before the next test.
    Mix_ChannelFinished(nullptr);
}

TEST_F(SdlSoundTest, PlayersSoundTogetherAndStopAlone) {
    SdlSound s;
    ASSERT_TRUE(s.active());
    s.setFile(a, (dir / "a.wav").string());
    s.setFile(b, (dir / "b.wav").string());
    ASSERT_NE(s.channelOf(a), s.channelOf(b));
    PlaySound(s, a);
    PlaySound(s, b);
    EXPECT_EQ(Mix_Playing(s.channelOf(a)), 1);
    EXPECT_EQ(Mix_Playing(s.channelOf(b)), 1);
    s.command(b, SoundCommand::Stop);
    EXPECT_EQ(Mix_Playing(s.channelOf(a)), 1);
    EXPECT_EQ(Mix_Playing(s.channelOf(b)), 0);
}

TEST_F(SdlSoundTest, PlayNeedsAnOpenRewoundPlayer) {
    SdlSound s;
    ASSERT_TRUE(s.active());
    s.setFile(a, (dir / "a.wav").string());
    int ch = s.channelOf(a);
    s.command(a, SoundCommand::Play);  // not open yet
    EXPECT_EQ(Mix_Playing(ch), 0);
    s.command(a, SoundCommand::Open);
    s.command(a, SoundCommand::Play);
    EXPECT_EQ(Mix_Playing(ch), 1);
    s.command(a, SoundCommand::Stop);
    s.command(a, SoundCommand::Play);  // not rewound: nothing to play from
    EXPECT_EQ(Mix_Playing(ch), 0);
}

TEST_F(SdlSoundTest, MissingOrBrokenFilesAreSilent) {
    SdlSound s;
    ASSERT_TRUE(s.active());
    // unknown is never given a file, so it has no channel at all.
    const PlayerRef missing{"mmcNo"}, broken{"mmcClick"}, unknown{"mmcPiano", 0};
    s.setFile(missing, (dir / "none.wav").string());
    s.setFile(broken, (dir / "broken.wav").string());
    EXPECT_FALSE(s.hasSound(missing));
    EXPECT_FALSE(s.hasSound(broken));
    for (const auto& p : {missing, broken, unknown}) {
        PlaySound(s, p);
        s.command(p, SoundCommand::Stop);
    }
    // Mix_Playing(-1) counts every playing channel.
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(s.channelOf(unknown), -1);
}

// Collects what the adapter says on the error output.
struct Said : LogPort {
    void error(const std::string& message) override { lines.push_back(message); }
    std::vector<std::string> lines;
};

std::atomic<int> mixedBytes{0};
// Records the byte length of one mixed device buffer.
void NoteMixedBytes(void*, Uint8*, int len) { mixedBytes = len; }

TEST_F(SdlSoundTest, DeviceMixesMonoIn128FrameBuffers) {
    Said said;
    SdlSound s(&said);
    ASSERT_TRUE(s.active());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    EXPECT_EQ(freq, 44100);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(s.deviceFrames(), 128);
    mixedBytes = 0;
    Mix_SetPostMix(&NoteMixedBytes, nullptr);
    EXPECT_TRUE(WaitFor([] { return mixedBytes.load() != 0; }));
    Mix_SetPostMix(nullptr, nullptr);
    // 128 frames × 1 channel × 2 bytes = 256 bytes.
    EXPECT_EQ(mixedBytes, 128 * 2);   // one 16-bit channel: no buffering stage before the device
    // The adapter reports on the log only when it cannot get the 128-frame buffer.
    EXPECT_TRUE(said.lines.empty());  // the quick buffer was granted: nothing to say
}

// Reads the PCM bytes of a written WAV, skipping its 44-byte header.
std::vector<char> FileData(const fs::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    return {bytes.begin() + 44, bytes.end()};  // after the 44-byte header WriteTestWav writes
}

struct WidthCase {
    const char* name;
    int channels, rate, frames;
    // Frames after conversion: for example, 22050 frames at 22.05 kHz become 44100.
    int mixedFrames;  // at the mixer's 44.1 kHz mono
};

class SoundMemoryTest : public SdlSoundTest, public ::testing::WithParamInterface<WidthCase> {};

// A sound takes the memory of what it sounds and no more: a mono 44.1 kHz file stays as
// the file holds it; another one is converted once and its allocation fitted to the result.
TEST_P(SoundMemoryTest, ChunkHoldsTheSoundAndNothingMore) {
    const WidthCase& c = GetParam();
    const fs::path wav = dir / (std::string(c.name) + ".wav");
    // frames / 5 frames at kStart: with 1 s of audio, this is 0.2 s as in SetUp.
    ASSERT_TRUE(sound::WriteTestWav(wav.string(), c.frames, c.frames / 5, kStart, kBody, c.channels,
                                    c.rate));
    SdlSound s;
    ASSERT_TRUE(s.active());
    s.setFile(a, wav.string());
    const Mix_Chunk* chunk = s.chunkOf(a);
    ASSERT_NE(chunk, nullptr);
    // For example, stereo_44k: 44100 stereo frames mixed down to mono are 88200 bytes, allowed to
    // differ by 1 %.
    const std::size_t bytes = static_cast<std::size_t>(c.mixedFrames) * 2;
    EXPECT_NEAR(static_cast<double>(chunk->alen), static_cast<double>(bytes), 0.01 * bytes);
    // malloc rounds a large block up to its page.
    EXPECT_LE(malloc_usable_size(chunk->abuf), chunk->alen + 4096u);
    // An unconverted file must be held byte for byte as its data chunk.
    if (c.channels == 1 && c.rate == 44100) {
        const std::vector<char> data = FileData(wav);
        ASSERT_EQ(chunk->alen, data.size());
        EXPECT_TRUE(std::equal(data.begin(), data.end(), reinterpret_cast<char*>(chunk->abuf)));
    }
}

// The last argument names each case after its file.
INSTANTIATE_TEST_SUITE_P(Files, SoundMemoryTest,
                         ::testing::Values(WidthCase{"piano_mono_44k", 1, 44100, 110250, 110250},
                                           WidthCase{"stereo_44k", 2, 44100, 44100, 44100},
                                           WidthCase{"mono_22k", 1, 22050, 22050, 44100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlSoundTest, PrefetchedFilesPlayLikeLoadedOnes) {
    SdlSound s;
    ASSERT_TRUE(s.active());
    const PlayerRef missing{"mmcNo"};
    // The missing file is in the list too; prefetching it must not make its player sound.
    s.prefetch({(dir / "a.wav").string(), (dir / "none.wav").string()});
    s.setFile(a, (dir / "a.wav").string());
    // b.wav was not prefetched, yet setFile still loads it.
    s.setFile(b, (dir / "b.wav").string());  // not read ahead: loaded on the spot
    s.setFile(missing, (dir / "none.wav").string());
    EXPECT_TRUE(s.hasSound(a));
    EXPECT_TRUE(s.hasSound(b));
    EXPECT_FALSE(s.hasSound(missing));
    ChannelProbe probe;
    PlaySound(s, a);
    probe.attach(s.channelOf(a));
    ASSERT_TRUE(WaitFor([&] { return probe.sawBody.load(); }));
    EXPECT_EQ(probe.firstSample, kStart);
    // A second player of the same file gets a sound of its own, the first keeps its own.
    const PlayerRef again{"mmcPiano", 26};
    s.setFile(again, (dir / "a.wav").string());
    EXPECT_TRUE(s.hasSound(again));
    // Each player owns its chunk, even when both use the same file.
    EXPECT_NE(s.chunkOf(again), s.chunkOf(a));
    // Read ahead and never asked for: freed with the adapter (the sanitizer stage sees it).
    s.prefetch({(dir / "b.wav").string()});
}

TEST_F(SdlSoundTest, WithoutAnAudioDeviceEverythingIsANoOp) {
    // The driver setting is saved so that it can be restored after this test forces a nonexistent
    // driver.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        Said said;
        SdlSound s(&said);
        // With no device, active() is false, deviceFrames() is 0, and every later call must do
        // nothing.
        EXPECT_FALSE(s.active());
        EXPECT_EQ(s.deviceFrames(), 0);
        s.prefetch({(dir / "a.wav").string()});
        s.setFile(a, (dir / "a.wav").string());
        PlaySound(s, a);
        s.command(a, SoundCommand::Stop);
        EXPECT_FALSE(s.hasSound(a));
    }
    // Puts back the saved value; an unset variable comes back as an empty string.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
}  // namespace velondo
