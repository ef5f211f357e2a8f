/*
 * Converts the exercise's values to and from the texts and colour numbers a profile stores, and
 * derives values from the settings: the clef-set text, the interval suffix, the chosen count
 * button's look, the summary items and the range marks. MarkKeys resets every mark to in range or
 * outside, and SelectClasses then promotes the in-range marks of the chosen classes, so a new
 * range drops earlier selections until SelectClasses runs again.
 */
#include "domain/exercise.h"

namespace velondo {
namespace {
constexpr long long kMarkNumbers[] = {kWhiteNumber, 12648447, 65535};
}

long long MarkNumber(RangeMark m) { return kMarkNumbers[static_cast<int>(m)]; }

// Reverse lookup of the table above, whose order follows the enum; a number not in it gives
// nullopt.
std::optional<RangeMark> MarkOfNumber(long long n) {
    for (int i = 0; i < 3; ++i)
        if (kMarkNumbers[i] == n) return static_cast<RangeMark>(i);
    return std::nullopt;
}

int ClefSet::count() const {
    int n = 0;
    // Only bits 1..7 are counted; set() ignores clef 0, so bit 0 never holds a clef.
    for (int c = 1; c <= 7; ++c) n += has(c) ? 1 : 0;
    return n;
}

int ClefSet::first() const {
    for (int c = 1; c <= 7; ++c)
        if (has(c)) return c;
    return 0;
}

std::string ClefSetText(ClefSet set) {
    std::string text;
    for (int c = 1; c <= 7; ++c)
        if (set.has(c)) text += static_cast<char>('0' + c);
    return text;
}

std::optional<ClefSet> ClefSetOfText(const std::string& text) {
    ClefSet set;
    char last = '0';
    for (char c : text) {
        // Each digit must exceed the one before, and last starts at '0', so "71", "117" and "0"
        // all fail; "17" passes.
        if (c <= last || c > '7') return std::nullopt;
        set.set(c - '0', true);
        last = c;
    }
    // A single digit or an empty text passes the loop but is not mixed, so it gives nullopt.
    if (!set.mixed()) return std::nullopt;
    return set;
}

void NoteSequence::clear() {
    for (std::size_t n = 1; n < entries.size(); ++n) entries[n] = {};
    total = 0;
    counter = 0;
    classCounts.fill(0);
}

std::string IntervalSuffix(int extension) {
    // For example, 8 gives "8a" and 13 gives "13esima".
    return extension >= 1 && extension <= 10 ? "a" : "esima";
}

void ChooseCountButton(ExerciseSettings& s, int b) {
    s.countButton = b;
    for (int j = 0; j < 3; ++j) {
        // A b outside 0..2, such as -1, leaves every button lowered on white.
        s.countRaised[static_cast<std::size_t>(j)] = j == b;
        s.countSquare[static_cast<std::size_t>(j)] = j == b ? kPinkNumber : kWhiteNumber;
    }
}

void SetExtension(ExerciseSettings& s, int extension) {
    s.extension = extension;
    s.intervalSuffix = IntervalSuffix(extension);
}

void SummarizeRange(ExerciseSettings& s) {
    s.summary[kSummaryHighest] = s.highestLabel;
    s.summary[kSummaryLowest] = s.lowestLabel;
    // Reads intervalSuffix as SetExtension left it, so the two should be changed together.
    s.summary[kSummaryExtension] = std::to_string(s.extension) + s.intervalSuffix;
}

void SummarizePool(ExerciseSettings& s, const NoteSequence& seq) {
    // The class counts are those of one copy of the list: together, the different notes.
    int different = 0;
    for (int c = 1; c <= kClassCount; ++c) {
        const int n = seq.classCounts[static_cast<std::size_t>(c)];
        // Class c goes to summary item 5 + c: naturals to 6, double flats to 10.
        s.summary[static_cast<std::size_t>(kSummaryFirstClass + c - 1)] = std::to_string(n);
        different += n;
    }
    s.summary[kSummaryDifferent] = std::to_string(different);
}

void MarkKeys(RangeMarks& marks, int lowestKey, int highestKey) {
    for (int k = 1; k <= kKeyCount; ++k)
        for (int c = 1; c <= kClassCount; ++c)
            marks.set(k, c,
                      k >= lowestKey && k <= highestKey ? RangeMark::InRange : RangeMark::Outside);
}

int SelectClasses(RangeMarks& marks, const std::array<bool, kClassCount + 1>& classes) {
    int code = 0;
    for (int c = 1; c <= kClassCount; ++c) {
        if (!classes[static_cast<std::size_t>(c)]) continue;
        for (int k = 1; k <= kKeyCount; ++k)
            if (marks.at(k, c) == RangeMark::InRange) marks.set(k, c, RangeMark::Selected);
        // A chosen class adds its bit even when no key of it is in range; naturals and flats give
        // 1 + 4 = 5.
        code += 1 << (c - 1);
    }
    return code;
}

}  // namespace velondo
