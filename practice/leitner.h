#pragma once
// The Leitner boxes of the notes: a note answered right and quickly climbs one box, any other
// answer sends it back to the first; the lower the box, the more often the note is asked.
#include <compare>
#include <map>
#include <vector>

#include "domain/journal.h"

namespace velondo::practice {

inline constexpr int kBoxes = 5;
// Above this a right answer was worked out (lines counted up from the clef's line) rather than
// read at sight, so it proves the note not yet known and does not promote it.
inline constexpr int kQuickMs = 3000;

// The box 1..kBoxes after an answer given to a note in `box`.
int NextBox(int box, bool right, int ms);
// How often a note of the box is drawn against the others: 16 for box 1 … 1 for box 5.
int BoxWeight(int box);
// The boxes of the notes one student has answered, from that student's presses oldest first;
// a note missing from the map was never answered and counts as box 1.
std::map<NoteKey, int> ReplayBoxes(const std::vector<JournalAnswer>& answersOldestFirst);

}  // namespace velondo::practice
