/*
 * Builds review trials from the student's journal. PoolBoxes merges the journal's boxes for every
 * clef the exercise uses, then maps each pool entry to its box. ReviewText summarises those boxes.
 * ComposeReview turns the boxes into weights and overwrites the sequence with a weighted draw from
 * the pool.
 */
#include "drill/review.h"

#include <map>

#include "notation/notation.h"
#include "practice/compose.h"
#include "practice/leitner.h"

namespace velondo::drill {

std::vector<int> PoolBoxes(Program& p) {
    const ExerciseState& s = p.state;
    std::map<NoteKey, int> boxes;
    // A note's box is its clef's: every clef of a mixed exercise is asked.
    for (int clef = 1; clef <= notation::kClefs; ++clef) {
        const bool used =
            s.settings.mixed.mixed() ? s.settings.mixed.has(clef) : clef == s.settings.clef;
        // An unused clef, a missing journal or data that cannot be written all skip the read. A
        // failed read (an empty optional) merges an empty map and adds nothing.
        if (!used || !p.ports.journal || !p.dataWritable()) continue;
        // std::map::merge does not overwrite keys already present, so for a repeated key the
        // earlier clef's box wins.
        boxes.merge(p.ports.journal->boxes(p.main.TxtNomeAlunno.text, clef)
                        .value_or(std::map<NoteKey, int>{}));
    }
    std::vector<int> pool;
    for (int i = 1; i <= s.sequence.total && i <= kSequenceCapacity; ++i) {
        const NoteEntry& entry = s.sequence.entries[static_cast<size_t>(i)];
        const auto position = notation::PositionOfEntry(s.settings, entry);
        // An entry with no staff position is never looked up and counts as box 1, like a note
        // missing from the journal.
        const auto box =
            position ? boxes.find({EntryClef(s.settings, entry), position->value, entry.cls})
                     : boxes.end();
        pool.push_back(box == boxes.end() ? 1 : box->second);
    }
    return pool;
}

std::string ReviewText(Program& p) {
    const std::vector<int> boxes = PoolBoxes(p);
    return "Ripasso: " +
           practice::WeakNotesText(practice::WeakNotes(boxes), static_cast<int>(boxes.size())) +
           ". Premi INVIO per iniziare.";
}

void ComposeReview(Program& p, int n) {
    std::vector<int> weights;
    for (int box : PoolBoxes(p)) weights.push_back(practice::BoxWeight(box));
    auto& entries = p.state.sequence.entries;
    // The pool is copied before entries are overwritten. Otherwise a later draw could read an
    // entry already replaced by an earlier one.
    const std::vector<NoteEntry> pool(entries.begin() + 1,
                                      entries.begin() + 1 + static_cast<long>(weights.size()));
    const std::vector<int> drawn =
        practice::DrawWeighted(weights, n, [&p] { return p.ports.random->next(); });
    // drawn holds indices into pool, which is 0-based. Entry k+1 receives the kth draw, and
    // writing stops at kSequenceCapacity.
    for (size_t k = 0; k < drawn.size() && k + 1 <= kSequenceCapacity; ++k)
        entries[k + 1] = pool[static_cast<size_t>(drawn[k])];
}

}  // namespace velondo::drill
