#pragma once
// A trial of mixed clefs: each note of the pool is written in one of the clefs the student
// ticked, among those whose staff can write its sounding pitch.
#include <functional>
#include <vector>

#include "domain/exercise.h"

namespace velondo::practice {

// The clefs of `set` whose staff writes the note `entry` (its key named by `labels`), in rising
// order.
std::vector<int> ClefsFor(ClefSet set, const KeyLabels& labels, const NoteEntry& entry);
// Gives entries 1..total a clef of `set`, drawn uniformly among those that write it with one
// number of `uniform` in [0, 1); a note that one clef alone writes takes it without a draw. With
// no mixed set, or for a note no clef of the set writes, the entry keeps the exercise's clef (0).
void AssignClefs(NoteSequence& seq, ClefSet set, const KeyLabels& labels,
                 const std::function<double()>& uniform);
// The clefs' short names joined, as a new profile of mixed clefs is named: "Vio-Bas".
std::string ClefCodes(ClefSet set);

}  // namespace velondo::practice
