#pragma once
// The microphone's corpus heard through the real capture path: a sound file of notes played
// by SDL's disk driver into the SDL microphone and the program's listener, and the notes it
// gave scored against the corpus's list.
#include <string>
#include <vector>

#include "domain/microphone.h"

namespace velondo::microphone::testing {

struct CorpusNote {
    int onsetMs = 0;
    int sample = 0;  // piano sample 1..73
    std::string label;
};
// note.txt: "onset sample label" per line, # comments.
std::vector<CorpusNote> ReadCorpusNotes(const std::string& path);

// A WAV file as the raw mono float samples at 44.1 kHz the disk driver plays in; its length
// in ms, 0 when it cannot be read or converted.
double WriteCaptureFile(const std::string& wav, const std::string& raw);

struct Detection {
    int sample = 0;
    double ms = 0;  // the end of the frame that gave the note, in the file's time
};
// The notes the listener gives while the disk driver plays `raw` (ms of sound) into the SDL
// microphone. Sets SDL_AUDIODRIVER and SDL_DISKAUDIOFILEIN for it.
std::vector<Detection> HearFile(const std::string& raw, double ms, const ListenSettings& settings);

struct CorpusScore {
    int notes = 0;
    int right = 0;                  // the first note given while it sounded was it
    int octave = 0;                 // … was it an octave or more away
    int wrong = 0;                  // … was another note
    int missed = 0;                 // nothing given while it sounded
    int falseNotes = 0;             // every note given besides the first of each sounding note
    std::vector<double> latencies;  // onset to the right note, ms
};
// Each note is scored over its own time: from its onset to the next one's (or toneMs + 1 s).
CorpusScore Score(const std::vector<CorpusNote>& notes, const std::vector<Detection>& heard,
                  int toneMs = 600);

}  // namespace velondo::microphone::testing
