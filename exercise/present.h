#pragma once
// The exercise's values drawn into the window: one function per region, each the only writer
// of its controls' captions, colours and visibility. Handlers change the values, then call
// the presenters of what they changed.
#include "core/program.h"

namespace velondo::exercise {

// The colour an entry's name is written in: its class's colour.
Color EntryColour(const NoteEntry& e);

// The settings summary: lblVoceOpzioni(0 … 11) and the range gauge lblSpazi(1 … 16).
void PresentSummary(const ExerciseSettings& s, MainWindow& m);
// Panel 2: the two end labels, the extension and its suffix.
void PresentRangePanel(const ExerciseSettings& s, MainWindow& m);
// Panel 3: the five class buttons and their state texts.
void PresentAccidentalsPanel(const ExerciseSettings& s, MainWindow& m);
// Panel 5: the three note-count buttons, their numbers and the one chosen.
void PresentNoteCounts(const ExerciseSettings& s, MainWindow& m);
// The spelling tables lblNaturali … lblDBemolli(1 … 49): each key's spelled name and mark.
void PresentMarks(const RangeMarks& marks, MainWindow& m);
// The note sequence lblScegliNome(0 … 120) and the class counters lblNaturali(0) ….
void PresentSequence(const NoteSequence& seq, MainWindow& m);
// Every region above, after a profile has replaced the values.
void PresentExercise(const ExerciseState& s, MainWindow& m);

}  // namespace velondo::exercise
