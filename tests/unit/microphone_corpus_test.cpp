// The clean sung corpus through the real capture path: SDL's disk driver plays it into the SDL
// microphone, aubio finds the pitches, the program's listener gives the notes. Every note of
// the seven clefs' staff lines is heard right, once, and nothing else is heard.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "microphone/sdl/testing/corpus.h"

namespace velondo::microphone::testing {
namespace {

namespace fs = std::filesystem;

TEST(MicrophoneCorpus, EverySungNoteOfTheCleanCorpusIsHeardRightAndOnce) {
    const fs::path corpus = fs::path(VELONDO_MICROPHONE_CORPUS_DIR);
    const std::vector<CorpusNote> notes = ReadCorpusNotes((corpus / "note.txt").string());
    // The five lines of each of the seven clefs.
    ASSERT_EQ(notes.size(), 35u);
    const fs::path raw =
        fs::temp_directory_path() / ("velondo-corpus-" + std::to_string(::getpid()) + ".raw");
    const double ms = WriteCaptureFile((corpus / "voce_pulita.wav").string(), raw.string());
    ASSERT_GT(ms, notes.back().onsetMs);
    const CorpusScore score = Score(notes, HearFile(raw.string(), ms, ListenSettings{}));
    fs::remove(raw);
    EXPECT_EQ(score.right, score.notes);
    EXPECT_EQ(score.octave, 0);
    EXPECT_EQ(score.wrong, 0);
    EXPECT_EQ(score.missed, 0);
    EXPECT_EQ(score.falseNotes, 0);
}

// The scoring itself, on notes given by hand.
TEST(MicrophoneCorpus, ScoringTellsRightOctaveWrongMissedAndFalseNotes) {
    const std::vector<CorpusNote> notes{
        {0, 46, "LA3"}, {900, 48, "SI3"}, {1800, 49, "DO4"}, {2700, 51, "RE4"}, {3600, 53, "MI4"}};
    const CorpusScore s = Score(notes, {{46, 50},      // LA3 right after 50 ms
                                        {46, 400},     // … and again: a false note
                                        {36, 990},     // SI3 an octave low
                                        {50, 1890},    // DO#4 for DO4
                                        {53, 3680}});  // RE4 missed, MI4 right
    EXPECT_EQ(s.notes, 5);
    EXPECT_EQ(s.right, 2);
    EXPECT_EQ(s.octave, 1);
    EXPECT_EQ(s.wrong, 1);
    EXPECT_EQ(s.missed, 1);
    EXPECT_EQ(s.falseNotes, 1);
    EXPECT_EQ(s.latencies, (std::vector<double>{50, 80}));
}

}  // namespace
}  // namespace velondo::microphone::testing
