#pragma once
// The five spelling classes as the configuration panels and the note pool see them:
// class i = 1 … 5 is naturals, sharps, flats, double sharps, double flats.
#include "notation/notation.h"

namespace velondo::exercise {

constexpr int kClasses = 5;

inline notation::Spelling ClassSpelling(int i) { return static_cast<notation::Spelling>(i - 1); }
inline const notation::SpellingClassFacts& ClassInfo(int i) {
    return notation::Facts(ClassSpelling(i));
}
}  // namespace velondo::exercise
