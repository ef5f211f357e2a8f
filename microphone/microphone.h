#pragma once
// Answering by singing or playing into the microphone: the switch and the "Ottava libera"
// option in the keyboard band, the level meter and the name of the note heard, and the key
// press each note held long enough makes, through the same press as the mouse and MIDI.
#include <string>

#include "core/program.h"

namespace velondo::microphone {

namespace texts {
inline constexpr const char* Switch = "Microfono";
inline constexpr const char* FreeOctave = "Ottava libera";
// Followed by the adapter's reason.
inline constexpr const char* NotOpened = "Il microfono non risponde: ";
inline constexpr const char* TooQuiet =
    "Il microfono non sente nulla: avvicinati o alza il volume di registrazione.";
}  // namespace texts

inline constexpr const char* kMicrophoneFile = "Velondo7/Dati/Microfono.txt";
// So long under the gate, the microphone is said to hear nothing.
inline constexpr int kQuietMs = 5000;
// The program's own sounds reach the microphone: what it hears this soon after one is ignored.
inline constexpr int kOwnSoundMs = 600;
// The margin around the exercise's sounding range within which a note is taken.
inline constexpr int kRangeMarginSemitones = 12;

// The listener's settings for the exercise in use: its pool's samples with an octave's margin,
// or every sample with the free octave.
ListenSettings SettingsFor(const ExerciseState& s);
// The key a note of piano sample `sample` presses: the highlighted note's key when the free
// octave is on and the note names it in another octave, else the key that sounds it (with the
// free octave, moved by octaves onto the keyboard); 0 when no key sounds it.
int KeyForSample(const ExerciseState& s, int sample);

// The switch: on, the microphone opens and its timer listens; off, it closes.
void Switch(Program& p, bool on);
void SwitchFreeOctave(Program& p, bool on);
// The microphone's timer: the frames heard since its last tick.
void Hear(Program& p);
// The switches as the microphone's file keeps them, read at start-up; the microphone opens when
// it was left on.
void Start(Program& p);

void PresentMicrophone(const MicrophoneState& mic, const ScaleFactors& scale, MainWindow& m);
void Install(Program& p);

}  // namespace velondo::microphone
