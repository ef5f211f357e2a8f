// From the microphone's frames to notes and keys: a pitch held 80 ms above the gate, within
// half a semitone of where it began, is one note; the free octave takes the right name in any
// octave.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/exercise_state.h"
#include "microphone/listen.h"
#include "microphone/microphone.h"

namespace velondo::microphone {
namespace {

double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

struct Hop {
    double midi;  // 0: no pitch
    double levelDb = -20.0;
    double confidence = 0.95;
};

// Frames of 10 ms from 10 ms on; the samples given, with the frame's time when given.
std::vector<std::pair<int, int>> Heard(const std::vector<Hop>& hops, ListenSettings settings = {}) {
    ListenState state;
    std::vector<std::pair<int, int>> notes;
    int ms = 0;
    for (const Hop& h : hops) {
        ms += 10;
        const PitchFrame frame{ms, h.levelDb, h.midi > 0 ? Hz(h.midi) : 0.0, h.confidence};
        if (const std::optional<int> sample = Listen(state, settings, frame))
            notes.emplace_back(ms, *sample);
    }
    return notes;
}

std::vector<Hop> Held(double midi, int hops, double levelDb = -20.0, double confidence = 0.95) {
    return std::vector<Hop>(static_cast<std::size_t>(hops), Hop{midi, levelDb, confidence});
}

std::vector<Hop> Then(std::vector<Hop> a, const std::vector<Hop>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using Notes = std::vector<std::pair<int, int>>;

TEST(Listen, APitchHeldEightyMillisecondsIsOneNote) {
    // LA3, 440 Hz, MIDI 69, is piano sample 46; its ninth frame is 80 ms after the first.
    EXPECT_EQ(Heard(Held(69, 30)), (Notes{{90, 46}}));
    EXPECT_EQ(Heard(Held(69, 8)), Notes{});
    // A gap arms it again: the same note twice.
    EXPECT_EQ(Heard(Then(Then(Held(69, 10), {Hop{0, -90, 0}}), Held(69, 10))),
              (Notes{{90, 46}, {200, 46}}));
    // Within 50 cents of where it began it is the same note; beyond, a new one begins.
    EXPECT_EQ(Heard(Then(Then(Held(69, 1), Held(69.45, 4)), Held(68.6, 10))), (Notes{{90, 46}}));
    EXPECT_EQ(Heard(Then(Held(69, 5), Held(69.6, 10))), (Notes{{140, 47}}));
    // A new pitch after the note was given is the next note, but an octave's jump is not.
    EXPECT_EQ(Heard(Then(Held(69, 10), Held(71, 10))), (Notes{{90, 46}, {190, 48}}));
    EXPECT_EQ(Heard(Then(Then(Held(69, 10), Held(57, 10)), Held(69, 10))), (Notes{{90, 46}}));
}

// A detector that finds the pitch in a longer window than its hop heard it that much earlier:
// with a 46 ms window the note has been held 80 ms at the first frame 34 ms after its first.
TEST(Listen, ThePitchCountsFromTheStartOfItsWindow) {
    ListenState state;
    std::vector<int> given;
    for (int ms = 10; ms <= 100; ms += 10)
        if (Listen(state, {}, PitchFrame{ms, -20.0, 440.0, 0.95, 46})) given.push_back(ms);
    EXPECT_EQ(given, (std::vector<int>{50}));
}

TEST(Listen, TooQuietUnsureOrOutsideIsNoNote) {
    EXPECT_EQ(Heard(Held(69, 30, -55.0)), Notes{});
    EXPECT_EQ(Heard(Held(69, 30, -20.0, 0.5)), Notes{});
    ListenSettings range;
    range.lowSample = 10;
    range.highSample = 40;
    EXPECT_EQ(Heard(Held(69, 30), range), Notes{});
    // An unsure frame in the middle breaks the note: it starts again after it.
    EXPECT_EQ(Heard(Then(Then(Held(69, 5), {Hop{69, -20, 0.2}}), Held(69, 10))),
              (Notes{{150, 46}}));
}

// The Violino naturals DO3 … LA4 in the register whose key 1 is DO2 (sample 25): keys 13 … 34.
ExerciseState Exercise(bool freeOctave) {
    ExerciseState s;
    const char* names[] = {"DO",  "DO#", "RE",   "RE#", "MI",  "FA",
                           "FA#", "SOL", "SOL#", "LA",  "LA#", "SI"};
    for (int k = 1; k <= 49; ++k)
        s.settings.keyLabels[static_cast<std::size_t>(k)] =
            names[(k - 1) % 12] + std::to_string(2 + (k - 1) / 12);
    const int keys[] = {13, 15, 17, 18, 20, 22, 24, 25, 27, 29, 30, 32, 34};
    for (int i = 1; i <= 13; ++i) s.sequence.entries[static_cast<std::size_t>(i)].key = keys[i - 1];
    s.sequence.total = 13;
    s.microphone.freeOctave = freeOctave;
    return s;
}

TEST(MicrophoneKeys, TheRangeWithAnOctaveAndTheFreeOctave) {
    // DO3 … LA4 sound samples 37 … 58; an octave's margin takes 25 … 70.
    const ListenSettings range = SettingsFor(Exercise(false));
    EXPECT_EQ(range.lowSample, 25);
    EXPECT_EQ(range.highSample, 70);
    EXPECT_EQ(SettingsFor(Exercise(true)).lowSample, 1);
    EXPECT_EQ(SettingsFor(Exercise(true)).highSample, 73);

    struct Case {
        const char* name;
        bool freeOctave;
        int sample;
        int key;
    };
    // LA4 (key 34, sample 58) highlighted during the trial.
    for (const Case& c : std::vector<Case>{
             {"la4_is_its_key", false, 58, 34},
             {"la2_is_the_la2_key_without_the_free_octave", false, 34, 10},
             {"la2_is_the_highlighted_la4_with_it", true, 34, 34},
             {"la5_too", true, 70, 34},
             {"sol2_is_its_own_key_with_it", true, 32, 8},
             {"below_the_keyboard_none_without_it", false, 20, 0},
             {"below_the_keyboard_up_an_octave_with_it", true, 20, 8},
         }) {
        ExerciseState s = Exercise(c.freeOctave);
        s.trial.phase = TrialPhase::Running;
        s.trial.entry = 13;
        EXPECT_EQ(KeyForSample(s, c.sample), c.key) << c.name;
    }
}

}  // namespace
}  // namespace velondo::microphone
