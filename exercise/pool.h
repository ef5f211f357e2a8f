#pragma once
// The note pool: the spelled notes of the range in the chosen classes, repeated to at
// least 13 and shuffled into the note sequence; and the number of notes of a trial, chosen
// on panel 5 with the buttons "Min", central and "Max".
#include <string>

#include "core/program.h"

namespace velondo::exercise {

constexpr int kPoolCapacity = kSequenceCapacity;
constexpr int kMinNotes = 13;
constexpr int kPanelFiveExplanation = 56;  // lblSpiegazione(56)

// Lists the spellings marked selected in keyboard order, repeats them to at least 13 and
// shuffles them, drawing from the generator corrected by the clock.
void ComposePool(const RangeMarks& marks, NoteSequence& seq, PoolScratch& scratch, Random& random,
                 const Clock& clock);
// Two Fisher–Yates passes: the different notes first, then the whole sequence.
void ShufflePool(NoteSequence& seq, PoolScratch& scratch, Random& random, const Clock& clock);
// One shuffle draw in 1 … n: the generator's next number corrected by the clock.
int DrawEntry(Random& random, const Clock& clock, int n);
// The pool of the program's marks, with the summary's pool items, drawn.
void ComposePool(Program& p);

// New pool: "Max" = NoteTotali, central 14 (13 for a pool of 13), "Min" selected silently.
void SetupNoteCount(Program& p);
// Button i = 0, 1, 2 becomes the one selected; panel 5's explanation follows it.
void SelectNoteCount(Program& p, int i);
// The explanation of panel 5 for a trial of n notes.
std::string PanelFiveText(int n);

void DesignNamePanel(Program& p);
void InstallPool(Program& p);

}  // namespace velondo::exercise
