// The SDL microphone on SDL's disk driver, which captures from a raw file of mono float
// samples at about the pace of a real device: the test writes the sound, the adapter hears it.
// Frame i covers samples [256 i, 256 i + 256) of the file, since the driver reads the file
// from its first sample once the device runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/system_adapters.h"
#include "microphone/sdl/sdl_microphone.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;
using microphone::SdlMicrophone;

constexpr int kRate = 44100;
constexpr int kHop = 256;
constexpr int kWindow = 2048;  // the detector's look-back: a frame's pitch is of its window
constexpr double kToneDbfs = -12.0;
constexpr double kToneRmsDbfs = kToneDbfs - 3.0103;  // a sine's RMS is its peak over √2

// The test sound: silence, a sine at -12 dBFS, silence.
struct Sound {
    double hz;
    int silenceBefore = kRate * 3 / 10;
    int tone = kRate * 6 / 10;
    int silenceAfter = kRate * 3 / 10;
    int toneStart() const { return silenceBefore; }
    int toneEnd() const { return silenceBefore + tone; }
    int length() const { return silenceBefore + tone + silenceAfter; }
    int hops() const { return length() / kHop; }
};

void WriteRaw(const fs::path& path, const Sound& sound) {
    const double peak = std::pow(10.0, kToneDbfs / 20.0);
    std::vector<float> samples(sound.length(), 0.0f);
    for (int i = 0; i < sound.tone; ++i)
        samples[sound.toneStart() + i] =
            static_cast<float>(peak * std::sin(2 * std::numbers::pi * sound.hz * i / kRate));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
}

// Where a frame's hop and window lie in the sound.
struct Place {
    int hopStart, hopEnd, windowStart;
};
Place PlaceOf(int frame) {
    const int end = (frame + 1) * kHop;
    return {end - kHop, end, end - kWindow};
}

double Cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

// Takes frames as a window would, every 10 ms, until `count` have come (the driver delivers
// the file at about real time; the limit only keeps a broken driver from hanging the test).
std::vector<PitchFrame> Listen(SdlMicrophone& mic, std::size_t count) {
    std::vector<PitchFrame> frames;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (frames.size() < count && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const PitchFrame& frame : mic.take()) frames.push_back(frame);
    }
    return frames;
}

class SdlMicrophoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Before SDL starts its audio, whatever driver the environment names.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", file_.c_str(), 1);
        unsetenv("SDL_DISKAUDIODELAY");
    }
    void TearDown() override { fs::remove(file_); }

    // The frames heard from the sound's whole length, checked as the design has them.
    void ExpectHeard(const Sound& sound, const std::vector<PitchFrame>& frames) {
        ASSERT_GE(frames.size(), static_cast<std::size_t>(sound.hops()));
        for (std::size_t i = 1; i < frames.size(); ++i)
            ASSERT_LE(frames[i - 1].ms, frames[i].ms) << "frame " << i << " goes back in time";
        for (const PitchFrame& f : frames) {
            // A pitch comes with its confidence, and only a pitch a sound can have.
            EXPECT_EQ(f.hz == 0.0, f.confidence == 0.0) << f.hz << " Hz, " << f.confidence;
            EXPECT_GE(f.hz, 0.0);
            EXPECT_LT(f.hz, kRate / 2.0);
            EXPECT_LE(f.confidence, 1.0);
        }
        int toneFrames = 0, silentFrames = 0;
        for (int i = 0; i < sound.hops(); ++i) {
            const PitchFrame& f = frames[i];
            const Place at = PlaceOf(i);
            const std::string where = "frame " + std::to_string(i) + ": " + std::to_string(f.hz) +
                                      " Hz, confidence " + std::to_string(f.confidence) + ", " +
                                      std::to_string(f.levelDb) + " dB";
            if (at.windowStart >= sound.toneStart() && at.hopEnd <= sound.toneEnd()) {
                ++toneFrames;
                EXPECT_LT(std::abs(Cents(f.hz, sound.hz)), 50.0) << where;
                EXPECT_GT(f.confidence, 0.8) << where;
                EXPECT_NEAR(f.levelDb, kToneRmsDbfs, 3.0) << where;
            } else if (at.hopEnd <= sound.toneStart() || at.hopStart >= sound.toneEnd()) {
                ++silentFrames;
                EXPECT_LT(f.levelDb, -60.0) << where;
                EXPECT_EQ(f.hz, 0.0) << where;
                EXPECT_LT(f.confidence, 0.5) << where;
            }
        }
        EXPECT_GT(toneFrames, 80);
        EXPECT_GT(silentFrames, 80);
    }

    const fs::path file_ =
        fs::path(::testing::TempDir()) / ("microfono-" + std::to_string(getpid()) + ".raw");
    SystemClock clock_;
};

struct ToneCase {
    const char* name;
    double hz;
};

void PrintTo(const ToneCase& c, std::ostream* out) { *out << c.name; }

class SdlMicrophoneTone : public SdlMicrophoneTest,
                          public ::testing::WithParamInterface<ToneCase> {};

TEST_P(SdlMicrophoneTone, HearsTheToneBetweenSilences) {
    const Sound sound{GetParam().hz};
    WriteRaw(file_, sound);
    SdlMicrophone mic(clock_);
    const MicrophoneOpening opening = mic.open();
    ASSERT_TRUE(opening.ok) << opening.reason;
    EXPECT_FALSE(opening.device.empty());
    EXPECT_EQ(opening.reason, "");
    ExpectHeard(sound, Listen(mic, sound.hops()));
}

// LA3 and, two octaves down, LA1, where a detector would slip an octave.
INSTANTIATE_TEST_SUITE_P(Tones, SdlMicrophoneTone,
                         ::testing::Values(ToneCase{"la3_440_hz", 440.0},
                                           ToneCase{"la1_110_hz", 110.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlMicrophoneTest, OpeningTwiceKeepsListening) {
    const Sound sound{440.0};
    WriteRaw(file_, sound);
    SdlMicrophone mic(clock_);
    ASSERT_TRUE(mic.open().ok);
    const MicrophoneOpening again = mic.open();
    EXPECT_TRUE(again.ok) << again.reason;
    ExpectHeard(sound, Listen(mic, sound.hops()));
}

// Closed in the middle of the tone with samples still pending: they are dropped, and the
// next opening hears the file again from its first silent sample.
TEST_F(SdlMicrophoneTest, ClosingDropsWhatWasNotTakenAndOpensAgain) {
    const Sound sound{440.0};
    WriteRaw(file_, sound);
    SdlMicrophone mic(clock_);
    ASSERT_TRUE(mic.open().ok);
    const int midTone = (sound.toneStart() + sound.toneEnd()) / 2 / kHop;
    const std::vector<PitchFrame> first = Listen(mic, midTone);
    ASSERT_GE(first.size(), static_cast<std::size_t>(midTone));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mic.close();
    EXPECT_TRUE(mic.take().empty());
    mic.close();

    const MicrophoneOpening reopened = mic.open();
    ASSERT_TRUE(reopened.ok) << reopened.reason;
    const std::vector<PitchFrame> second = Listen(mic, sound.hops());
    ExpectHeard(sound, second);
    ASSERT_FALSE(second.empty());
    EXPECT_GE(second.front().ms, first.back().ms);
}

// The clock stands still, so that a take's stamps are its hops' places in the sound alone.
class StillClock : public Clock {
public:
    DateTime now() const override { return {}; }
    std::int64_t steadyMs() const override { return kNow; }
    static constexpr std::int64_t kNow = 1'000'000;
};

// A window that stops taking finds the last two seconds heard, no more: with the driver reading
// as fast as it can, the tone at the file's start is long gone, and only its silent end is
// left. The newest whole hop ends now, less the part hop still waiting; each earlier hop ends
// earlier by the duration of the hops after it.
TEST_F(SdlMicrophoneTest, KeepsTheLastTwoSecondsStampedBackFromNow) {
    const Sound sound{440.0, 0, kRate, 0};
    WriteRaw(file_, sound);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    StillClock clock;
    SdlMicrophone mic(clock);
    ASSERT_TRUE(mic.open().ok);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::vector<PitchFrame> frames = mic.take();

    constexpr int kKept = 2 * kRate;
    constexpr int kHops = kKept / kHop;
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kHops));
    const double hopMs = 1000.0 * kHop / kRate;
    const double waitingMs = 1000.0 * (kKept - kHops * kHop) / kRate;
    for (int i = 0; i < kHops; ++i) {
        EXPECT_LT(frames[i].levelDb, -60.0) << "frame " << i;
        const double ended = StillClock::kNow - waitingMs - (kHops - 1 - i) * hopMs;
        EXPECT_NEAR(static_cast<double>(frames[i].ms), ended, 1.0) << "frame " << i;
    }
}

struct FailureCase {
    const char* name;
    const char* driver;
    bool fileMissing;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class SdlMicrophoneFailure : public SdlMicrophoneTest,
                             public ::testing::WithParamInterface<FailureCase> {};

// A device that does not open says why in the message box's words, hands over nothing, and
// leaves the microphone ready to open once the device is there.
TEST_P(SdlMicrophoneFailure, SaysWhyAndOpensLater) {
    const Sound sound{440.0};
    if (!GetParam().fileMissing) WriteRaw(file_, sound);
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    SdlMicrophone mic(clock_);
    const MicrophoneOpening opening = mic.open();
    EXPECT_FALSE(opening.ok);
    EXPECT_EQ(opening.device, "");
    EXPECT_TRUE(opening.reason.starts_with("il microfono non si apre (")) << opening.reason;
    EXPECT_TRUE(opening.reason.ends_with(")")) << opening.reason;
    EXPECT_GT(opening.reason.size(), std::string("il microfono non si apre ()").size());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(mic.take().empty());

    WriteRaw(file_, sound);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    const MicrophoneOpening later = mic.open();
    ASSERT_TRUE(later.ok) << later.reason;
    ExpectHeard(sound, Listen(mic, sound.hops()));
}

INSTANTIATE_TEST_SUITE_P(Failures, SdlMicrophoneFailure,
                         ::testing::Values(FailureCase{"file_missing", "disk", true},
                                           FailureCase{"no_such_audio_driver", "nessuno", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velondo
