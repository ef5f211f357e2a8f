/*
 * Picks, for each note of a sequence, a ticked clef whose staff can write it. ClefsFor tests each
 * ticked clef with StaffPositionOf. AssignClefs resets every entry to 0 and, for a mixed set,
 * draws one of those clefs. ClefCodes names the set.
 */
#include "practice/mixed.h"

#include <algorithm>
#include <cstddef>

#include "notation/notation.h"

namespace velondo::practice {

std::vector<int> ClefsFor(ClefSet set, const KeyLabels& labels, const NoteEntry& entry) {
    std::vector<int> clefs;
    if (entry.key < 1 || entry.key > kKeyCount) return clefs;
    for (int c = 1; c <= notation::kClefs; ++c)
        if (set.has(c) &&
            notation::StaffPositionOf(notation::ClefNumber{c},
                                      labels[static_cast<std::size_t>(entry.key)], entry.name))
            clefs.push_back(c);
    return clefs;
}

void AssignClefs(NoteSequence& seq, ClefSet set, const KeyLabels& labels,
                 const std::function<double()>& uniform) {
    for (int i = 1; i <= seq.total && i <= kSequenceCapacity; ++i) {
        NoteEntry& entry = seq.entries[static_cast<std::size_t>(i)];
        entry.clef = 0;
        if (!set.mixed()) continue;
        const std::vector<int> clefs = ClefsFor(set, labels, entry);
        if (clefs.empty()) continue;
        const auto n = static_cast<int>(clefs.size());
        // Example: three clefs and 0.7 give index 2; the clamp keeps a value of 1.0 from indexing
        // past the end, and a lone clef consumes no number.
        const int k = n == 1 ? 0 : std::clamp(static_cast<int>(uniform() * n), 0, n - 1);
        entry.clef = clefs[static_cast<std::size_t>(k)];
    }
}

std::string ClefCodes(ClefSet set) {
    std::string codes;
    for (int c = 1; c <= notation::kClefs; ++c) {
        if (!set.has(c)) continue;
        if (!codes.empty()) codes += '-';
        codes += std::string(notation::Clef(notation::ClefNumber{c}).name).substr(0, 3);
    }
    return codes;
}

}  // namespace velondo::practice
