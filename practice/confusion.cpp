#include "practice/confusion.h"

#include <cstddef>

#include "notation/notation.h"

namespace velondo::practice {

int WrittenSample(int clef, int position, int cls) {
    const notation::ClefNumber c(clef);
    // Position 1 in Basso is the DO of octave 0: no position of the staff lies lower.
    const int step = notation::LetterStep(c, position);
    const int octave = step / 7;
    const auto natural = notation::ParseLabel(notation::LetterName(step - 7 * octave));
    const int shift = notation::kSpellingFacts[static_cast<std::size_t>(cls - 1)].shift;
    return notation::SemitoneOf({natural->pitchClass, octave}) + shift;
}

std::optional<int> ConfusedClef(int clef, int position, int cls, int pressedSample) {
    if (clef < 1 || clef > notation::kClefs || position < 1 || position > notation::kPositions ||
        cls < 1 || cls > notation::kSpellingClasses)
        return std::nullopt;
    if (WrittenSample(clef, position, cls) == pressedSample) return std::nullopt;
    // Each clef moves the staff by a third, so one written note sounds seven different
    // pitches in the seven clefs: at most one other clef can give the key pressed.
    for (int other = 1; other <= notation::kClefs; ++other)
        if (other != clef && WrittenSample(other, position, cls) == pressedSample) return other;
    return std::nullopt;
}

std::string ConfusionText(int clef) {
    return "Hai letto la nota in chiave di " +
           std::string(notation::Clef(notation::ClefNumber{clef}).name) + "?";
}

}  // namespace velondo::practice
