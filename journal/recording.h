#pragma once
// What the journal is told: the presses of each trial collected while it runs, written
// whole once it has ended, a moment after its last key so that the key answers at once.
// A journal that cannot be written never stops a trial: what it could not take waits in
// memory for the next write, and the student is told once.
#include <string>

#include "core/program.h"
#include "notation/notation.h"

namespace velondo::journal {

// Below the data root.
inline constexpr const char* kJournalFile = "Velondo7/Dati/Diario.sqlite";

namespace texts {
// Followed by the reason and NotWrittenEnd.
inline constexpr const char* NotWritten = "Il diario degli esercizi non viene scritto (";
inline constexpr const char* NotWrittenEnd =
    "): le prove continuano e i risultati restano nell'impostazione.";
// Followed by the name the damaged journal was given and SetAsideEnd.
inline constexpr const char* SetAside =
    "Il diario degli esercizi era danneggiato: è stato messo da parte come ";
inline constexpr const char* SetAsideEnd = " e ne comincia uno nuovo.";
}  // namespace texts

// Opens the student's journal at start-up; a data folder that is not written keeps none.
void Open(Program& p);
// The countdown is over: the trial's presses are collected from now on.
void BeginTrial(Program& p);
// A press of key `pressed` while sequence entry `entry` was highlighted; confusedClef: the
// other clef in which the key is the note's, 0 none.
void RecordPress(Program& p, const NoteEntry& entry, notation::KeyNumber pressed, bool right,
                 int confusedClef, AnswerInput via);
// The trial is over, answered to its last note or abandoned; its write follows shortly.
void EndTrial(Program& p, TrialEnd end);
// Writes every ended trial not yet in the journal, oldest first.
void Flush(Program& p);

void Install(Program& p);

}  // namespace velondo::journal
