#pragma once
// A drill composed from the pool's notes, the weaker notes drawn more often.
#include <functional>
#include <string>
#include <vector>

namespace velondo::practice {

// `count` indices into `weights`, each drawn with replacement in proportion to its weight, from
// the uniform numbers in [0, 1) that `uniform` gives, one per draw. An index is never drawn
// twice in a row while two or more have a positive weight: the draw after index i is made
// among the others in proportion to their weights. That lowers the share of a heavy note: in a
// long drill a note of weight w among n others of weight v each comes at the rate
// w / (2w + (n - 1)v) rather than w / (w + nv), since it is drawn after another note with
// chance w / (w + (n - 1)v) and never after itself.
// No positive weight, no index.
std::vector<int> DrawWeighted(const std::vector<int>& weights, int count,
                              const std::function<double()>& uniform);

// How many of the notes, given by their boxes, are still in box 1 or 2.
int WeakNotes(const std::vector<int>& boxes);
// "3 note su 13 sono ancora da ripassare", "1 nota su 13 è ancora da ripassare"
std::string WeakNotesText(int weak, int total);

}  // namespace velondo::practice
