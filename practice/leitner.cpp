#include "practice/leitner.h"

#include <algorithm>

namespace velondo::practice {

int NextBox(int box, bool right, int ms) {
    if (!right || ms > kQuickMs) return 1;
    return std::min(std::clamp(box, 1, kBoxes) + 1, kBoxes);
}

int BoxWeight(int box) { return 1 << (kBoxes - std::clamp(box, 1, kBoxes)); }

std::map<NoteKey, int> ReplayBoxes(const std::vector<JournalAnswer>& answersOldestFirst) {
    std::map<NoteKey, int> boxes;
    for (const auto& a : answersOldestFirst) {
        // Only the first press tells whether the note was known; the later ones on the same
        // highlighted note follow a mistake already counted.
        if (a.attempt != 1) continue;
        auto [it, added] = boxes.try_emplace(NoteKey{a.clef, a.position, a.cls}, 1);
        it->second = NextBox(it->second, a.right, a.ms);
    }
    return boxes;
}

}  // namespace velondo::practice
