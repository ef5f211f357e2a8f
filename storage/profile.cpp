/*
 * Copies the stored parts of the exercise state into ProfileValues for writing. The ProfileValues
 * overload turns them into file bytes. ApplyProfile copies read values back, keeps the
 * panel-derived fields, then redraws the exercise and the results.
 */
#include "storage/profile.h"

#include "drill/results.h"
#include "exercise/present.h"

namespace velondo::storage {

ProfileValues CurrentProfile(const Program& p) {
    const ExerciseState& s = p.state;
    ProfileValues v;
    v.settings = s.settings;
    v.marks = s.marks;
    v.counts.classCounts = s.sequence.classCounts;
    v.counts.total = s.sequence.total;
    v.counts.counter = s.sequence.counter;
    v.board = s.board;
    v.counterRowColours = s.counterRowColours;
    return v;
}

std::string ProfileBytes(const Program& p) { return ProfileBytes(CurrentProfile(p)); }

void ApplyProfile(Program& p, const ProfileValues& v) {
    ExerciseState& s = p.state;
    // The classes marked selected and the label past the last key are worked out by the
    // panels, never stored.
    const int selectedCode = s.settings.selectedCode;
    // Requires keyLabels to be non-empty.
    const std::string pastLastKey = s.settings.keyLabels.back();
    s.settings = v.settings;
    s.settings.selectedCode = selectedCode;
    s.settings.keyLabels.back() = pastLastKey;
    s.marks = v.marks;
    s.sequence.classCounts = v.counts.classCounts;
    s.sequence.total = v.counts.total;
    s.sequence.counter = v.counts.counter;
    s.counterRowColours = v.counterRowColours;
    ResultsBoard& b = s.board;
    // Only ranking rows 1 through kRankingRows and the fields listed below are copied; any other
    // board fields, including slot 0, keep their values.
    for (int r = 1; r <= kRankingRows; ++r)
        b.ranking[static_cast<size_t>(r)] = v.board.ranking[static_cast<size_t>(r)];
    b.record = v.board.record;
    b.history = v.board.history;
    b.errorBarShown = v.board.errorBarShown;
    b.used = v.board.used;
    exercise::PresentExercise(s, p.main);
    drill::PresentResults(p);
}

}  // namespace velondo::storage
