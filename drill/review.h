#pragma once
// "Ripasso": a trial of the profile's pool in which each note comes as often as the student's
// journal says it is still weak (its learning box), and which the ranking does not count.
#include <string>
#include <vector>

#include "core/program.h"

namespace velondo::drill {

// The learning box 1..5 of each note of the pool, entries 1..total in order; a note the
// student in the name box never answered, or a journal that cannot be read, counts as box 1.
std::vector<int> PoolBoxes(Program& p);
// "Ripasso: 4 note su 13 sono ancora da ripassare. Premi INVIO per iniziare."
std::string ReviewText(Program& p);
// Entries 1..n of the sequence drawn from the pool by the weights of their boxes.
void ComposeReview(Program& p, int n);

}  // namespace velondo::drill
