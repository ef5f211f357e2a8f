#pragma once
// A wrong key read as a clef confusion: the student read the written note in another clef.
#include <optional>
#include <string>

namespace velondo::practice {

// The sample (1 "DO" … 73 "DO6") that the note written at staff position 1..31 with the
// accidental of spelling class 1..5 sounds in clef 1..7; it may fall off the samples at the
// ends of the staff (a double flat on the lowest position of Basso).
int WrittenSample(int clef, int position, int cls);

// The other clef in which the highlighted note (written at `position` with class `cls`, read in
// `clef`) sounds exactly `pressedSample`; nullopt when the key is right, when no clef gives it
// or when the arguments name no clef, position or class.
std::optional<int> ConfusedClef(int clef, int position, int cls, int pressedSample);

// "Hai letto la nota in chiave di Violino?"
std::string ConfusionText(int clef);

}  // namespace velondo::practice
