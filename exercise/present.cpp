/*
 * Copies the exercise's settings, key marks and note sequence into the main window's controls,
 * with one presenter per region and PresentExercise calling all six in turn. Each presenter only
 * reads its input and writes captions, colours, on state or visibility. None of them changes the
 * exercise state, so calling one again after a value changes redraws its whole region.
 */
#include "exercise/present.h"

#include <string>

#include "exercise/classes.h"

namespace velondo::exercise {
namespace {

constexpr int kClassCaption0 = 44;  // lblSpiegazione(44 + i): the button of class i
constexpr int kSuffixCaption = 42;  // lblSpiegazione(42): the extension's suffix
constexpr std::size_t Idx(int i) { return static_cast<std::size_t>(i); }

}  // namespace

Color EntryColour(const NoteEntry& e) {
    // An entry whose class lies outside 1 … kClasses, such as class 0, is written in black instead
    // of being looked up.
    return e.cls >= 1 && e.cls <= kClasses ? ClassInfo(e.cls).colour : colors::Black;
}

void PresentSummary(const ExerciseSettings& s, MainWindow& m) {
    // The summary runs from 0 through kSummaryProfileName inclusive, while the bands start at 1,
    // so bands[0] is never shown.
    for (int i = 0; i <= kSummaryProfileName; ++i) m.lblVoceOpzioni[i].caption = s.summary[Idx(i)];
    for (int b = 1; b <= kBands; ++b) m.lblSpazi[b].visible = s.bands[Idx(b)];
}

void PresentRangePanel(const ExerciseSettings& s, MainWindow& m) {
    m.lblPiuGrave.caption = s.lowestLabel;
    m.lblPiuAcuta.caption = s.highestLabel;
    m.lblEstensioneIntervallo.caption = std::to_string(s.extension);
    m.lblSpiegazione[kSuffixCaption].caption = s.intervalSuffix;
}

void PresentAccidentalsPanel(const ExerciseSettings& s, MainWindow& m) {
    for (int i = 1; i <= kClasses; ++i) {
        const bool chosen = s.classes[Idx(i)];
        Control& button = m.lblSpiegazione[kClassCaption0 + i];
        // The button's on state, its pink or white background and its "Inseriti"/"No" text all
        // follow the same class flag.
        button.on = chosen;
        button.backColor = chosen ? colors::Pink : colors::White;
        m.lblSceltaAlterazioni[i].caption = chosen ? "Inseriti" : "No";
    }
}

void PresentNoteCounts(const ExerciseSettings& s, MainWindow& m) {
    for (int j = 0; j < 3; ++j) {
        m.lblSigleB[j].caption = std::to_string(s.noteCounts[Idx(j)]);
        m.lblVisualizzaB[j].on = s.countRaised[Idx(j)];
        // The stored square value is cast straight to a colour, so it must already hold a colour
        // value.
        m.lblSfondiB[j].backColor = static_cast<Color>(s.countSquare[Idx(j)]);
    }
}

void PresentMarks(const RangeMarks& marks, MainWindow& m) {
    for (int i = 1; i <= kClasses; ++i) {
        ControlArray& table = notation::SpellingArray(m, ClassSpelling(i));
        for (int k = 1; k <= kKeyCount; ++k) {
            table[k].caption = notation::KeySpelling(notation::KeyNumber{k}, ClassSpelling(i));
            // Every key of every class table is rewritten: its spelled name for that class, and
            // its mark turned through MarkNumber into the background colour.
            table[k].backColor = static_cast<Color>(MarkNumber(marks.at(k, i)));
        }
    }
}

void PresentSequence(const NoteSequence& seq, MainWindow& m) {
    // The bound is inclusive, so kSequenceCapacity + 1 labels are written, and unused entries
    // clear their label with their own name.
    for (int n = 0; n <= kSequenceCapacity; ++n) {
        const NoteEntry& e = seq.entries[Idx(n)];
        Control& label = m.lblScegliNome[n];
        label.caption = e.name;
        label.foreColor = EntryColour(e);
    }
    // Element 0 of each spelling table holds the class counter, because keys occupy elements 1 …
    // kKeyCount.
    for (int i = 1; i <= kClasses; ++i)
        notation::SpellingArray(m, ClassSpelling(i))[0].caption =
            std::to_string(seq.classCounts[Idx(i)]);
}

void PresentExercise(const ExerciseState& s, MainWindow& m) {
    PresentSummary(s.settings, m);
    PresentRangePanel(s.settings, m);
    PresentAccidentalsPanel(s.settings, m);
    PresentNoteCounts(s.settings, m);
    PresentMarks(s.marks, m);
    PresentSequence(s.sequence, m);
}

}  // namespace velondo::exercise
