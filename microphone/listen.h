#pragma once
// From the microphone's frames to notes: a pitch held long enough above the level gate, the
// same within a semitone, is a note; it counts once until a gap or a new pitch.
#include <optional>

#include "core/ports.h"
#include "domain/microphone.h"

namespace velondo::microphone {

// The fractional MIDI note of a frequency: 440 Hz is 69 (LA3 of the keyboard).
double MidiOf(double hz);
// The piano sample of a MIDI note: MIDI 60 (DO3) is sample 37.
constexpr int SampleOfMidi(int midi) { return midi - 23; }

// One frame heard: the sample of the note that has just been held for the settings' time, if
// any. A note outside the settings' samples is followed but never given.
std::optional<int> Listen(ListenState& state, const ListenSettings& settings,
                          const PitchFrame& frame);

}  // namespace velondo::microphone
