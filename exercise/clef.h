#pragma once
// The clef panel (panel 1): the first step of a new profile, replayed by the practise option.
#include "core/program.h"

namespace velondo::exercise {

namespace texts {
// The summary's clef of a mixed exercise.
inline constexpr const char* MixedClefs = "Miste";
inline constexpr const char* MixClefs = "Mescola le chiavi spuntate";
}  // namespace texts

// lblClickChiave_Click(k): clef k becomes the exercise's clef; on to the range panel.
void ChooseClef(Program& p, int k);
// lblChiaviMiste_Click: the ticked clefs, two or more, are mixed in each trial; the range is
// chosen on the staff of the first of them.
void ChooseMixedClefs(Program& p, ClefSet set);
// Command4_Click, Enter on panel 1: the current clef, or the current mixed clefs, again.
void RepeatClef(Program& p);
// Panel 1 opens with the current exercise's mixed clefs ticked.
void ShowClefTicks(Program& p);

void DesignClefPanel(Program& p);
void InstallClef(Program& p);

}  // namespace velondo::exercise
