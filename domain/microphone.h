#pragma once
// Answering from the microphone: what the listener is hearing and what the student switched.
#include <cstdint>
#include <string>

namespace velondo {

// The note the listener is following: its pitch where it began, when it began, and whether it
// has already pressed its key (a held note presses once; a gap or a new pitch arms it again).
struct ListenState {
    bool following = false;
    double midi = 0.0;  // fractional MIDI note of the first frame
    std::int64_t sinceMs = 0;
    bool pressed = false;
    friend bool operator==(const ListenState&, const ListenState&) = default;
};

// What the listener accepts as a note.
struct ListenSettings {
    double gateDb = -50.0;       // quieter frames are silence
    double minConfidence = 0.8;  // the detector's confidence below which a frame is no pitch
    int stableMs = 80;           // a pitch held this long is a note
    double toleranceCents = 50;  // how far a held pitch may wander from where it began
    int lowSample = 1, highSample = 73;  // the piano samples a note may sound
};

struct MicrophoneState {
    bool on = false;          // the switch: the microphone answers
    bool freeOctave = false;  // "Ottava libera": the right note name in any octave
    bool open = false;        // the device is open
    ListenState listen;
    int heldKey = 0;                   // the key the note being sung holds down; 0 none
    double levelDb = -120.0;           // the last level heard, for the meter
    std::string heard;                 // the name of the last note heard, as shown
    std::int64_t quietSinceMs = -1;    // since when the level stays under the gate; -1 not quiet
    bool quietTold = false;            // the student was told the level stays too low
    std::int64_t programSoundMs = -1;  // when the program last sounded something itself
};

}  // namespace velondo
