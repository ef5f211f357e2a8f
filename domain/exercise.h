#pragma once
// The exercise as values: the choices of the four configuration panels, the mark of every
// spelling of every key, and the shuffled note sequence a trial reads. Nothing here knows
// a control: the panels' owners draw these values, the profile file stores them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velondo {

inline constexpr int kKeyCount = 49;
inline constexpr int kClassCount = 5;  // naturals, sharps, flats, double sharps, double flats
inline constexpr int kSequenceCapacity = 120;
inline constexpr int kBands = 16;  // bands of the range gauge

// The colour numbers the profile stores for the looks it keeps: white, and the pink of a
// chosen note-count button.
inline constexpr long long kWhiteNumber = 16777215, kPinkNumber = 12632319;

// The colours of the class counters' row of a profile: they mark nothing, but a profile is
// written back as it was read. The program writes white.
using CounterRowColours = std::array<long long, kClassCount>;
inline constexpr CounterRowColours kWhiteCounterRow{kWhiteNumber, kWhiteNumber, kWhiteNumber,
                                                    kWhiteNumber, kWhiteNumber};

// Where a spelling of a key stands for the exercise.
enum class RangeMark : std::uint8_t { Outside, InRange, Selected };
// The colour numbers a profile stores for the marks: white, light yellow, yellow.
long long MarkNumber(RangeMark m);
std::optional<RangeMark> MarkOfNumber(long long n);

// Marks per key 1..49 and class 1..5 (naturals … double flats).
class RangeMarks {
public:
    RangeMark at(int key, int cls) const { return marks_[Index(key, cls)]; }
    void set(int key, int cls, RangeMark m) { marks_[Index(key, cls)] = m; }
    void clear() { marks_.fill(RangeMark::Outside); }
    friend bool operator==(const RangeMarks&, const RangeMarks&) = default;

private:
    static std::size_t Index(int key, int cls) {
        return static_cast<std::size_t>((key - 1) * kClassCount + (cls - 1));
    }
    std::array<RangeMark, kKeyCount * kClassCount> marks_{};
};

// One note of the sequence: how it is written, its spelling class 1..5 and its key 1..49.
struct NoteEntry {
    std::string name;  // "Re#", "Mibb"; empty: no note
    int cls = 0;
    int key = 0;
    int clef = 0;  // the clef it is written in, in a trial of mixed clefs; 0: the exercise's
    friend bool operator==(const NoteEntry&, const NoteEntry&) = default;
};

// The notes a trial draws from: entries 1..total, shuffled; entry 0 is scratch. A trial of
// N notes asks entries N down to 1.
struct NoteSequence {
    std::array<NoteEntry, kSequenceCapacity + 1> entries{};
    int total = 0;    // NoteTotali
    int counter = 0;  // Contatore: the different notes of the pool
    // Notes of each class 1..5 in the pool (element 0 unused).
    std::array<int, kClassCount + 1> classCounts{};
    // Empties entries 1..capacity and the counters; the scratch entry 0 keeps its note.
    void clear();
    friend bool operator==(const NoteSequence&, const NoteSequence&) = default;
};

// What the composition keeps while it works: the extra passes over a short list with the
// counts of its first pass, and the flag of the shuffle's second pass.
struct PoolScratch {
    int passes = 0;                                  // NumeroPassaggi, 0 outside the composition
    int counter = 0;                                 // CopiaContatore
    std::array<int, kClassCount + 1> classCounts{};  // CopiaNaturali … CopiaDoppiBemolli
    bool secondShuffle = false;                      // SecondShuffle
};

// The clefs 1..7 a trial of mixed clefs draws its notes in; empty for a one-clef exercise.
class ClefSet {
public:
    bool has(int clef) const { return clef >= 1 && clef <= 7 && (bits_ >> clef & 1U) != 0; }
    void set(int clef, bool in) {
        if (clef < 1 || clef > 7) return;
        const auto bit = static_cast<std::uint8_t>(1U << clef);
        bits_ = static_cast<std::uint8_t>(in ? bits_ | bit : bits_ & ~bit);
    }
    int count() const;
    int first() const;  // the lowest clef number in the set; 0 when empty
    // Two clefs or more: the exercise mixes them.
    bool mixed() const { return count() >= 2; }
    friend bool operator==(const ClefSet&, const ClefSet&) = default;

private:
    std::uint8_t bits_ = 0;
};
// The set as a profile keeps it in its unused summary line: its clef numbers in rising order,
// "17" for Violino and Basso.
std::string ClefSetText(ClefSet set);
// The set a summary line holds: two to seven different digits 1..7 in rising order; nullopt
// for anything else (the "0" of a one-clef profile).
std::optional<ClefSet> ClefSetOfText(const std::string& text);

// The key labels of the register in force, PosizioneNota(0..50): 1..49 the keys.
using KeyLabels = std::array<std::string, 51>;

// The choices that define an exercise and the values derived from them, as a profile keeps
// them. Texts stay texts where the file and the window show them verbatim.
struct ExerciseSettings {
    int clef = 1;                      // ChiaveScelta, 1 Violino … 7 Basso
    int tableClef = 1;                 // ChiaveScelta2: the clef the clef table shows
    int lowest = 10;                   // NotaPiuGrave: staff position of the range's lowest note
    int highest = 22;                  // NotaPiuAcuta
    std::string lowestLabel = "DO3";   // PiuGrave, in the current clef
    std::string highestLabel = "LA4";  // PiuAcuta
    int extension = 13;                // EstensioneIntervallo
    std::string intervalSuffix = "esima";
    int bandLow = 4, bandHigh = 13;  // SpazioBasso, SpazioAlto
    // Spazi(1..16) shown; element 0 unused. As designed: bands 5 … 12.
    std::array<bool, kBands + 1> bands{false, false, false, false, false, true,  true,  true, true,
                                       true,  true,  true,  true,  false, false, false, false};
    // SceltaAlterazioni(1..5): the classes chosen on the accidentals panel.
    std::array<bool, kClassCount + 1> classes{false, true, false, false, false, false};
    int classesChosen = 1;  // NumAltIns
    int selectedCode = 1;   // TotSelezionati: the row codes of the classes marked selected
    // The key labels of the register in force, PosizioneNota(0..50).
    KeyLabels keyLabels{};
    // The note-count buttons "Min", central, "Max": their numbers and the one chosen (-1 none).
    std::array<int, 3> noteCounts{13, 15, 17};
    int countButton = 0;
    // Their look as a profile stores it, VisualizzaB(0..2) raised and SfondiB(0..2) square
    // colours: the chosen one raised on pink. A profile's own look is kept as it was read.
    std::array<bool, 3> countRaised{true, false, false};
    std::array<long long, 3> countSquare{kPinkNumber, kWhiteNumber, kWhiteNumber};
    // The clefs of a trial of mixed clefs (clef above is the first of them); empty for one.
    ClefSet mixed;
    // The settings summary VoceOpzioni(0..11) as shown; 11 is the profile's name. Item 4 is
    // the text its profile line held when it names no mixed clefs (normally "0").
    std::array<std::string, 12> summary{"RE5", "SOL2", "19esima", "Violino", "0", "19",
                                        "19",  "0",    "0",       "0",       "0", "Vio1220snnnn"};
    int chosenCount() const {
        return countButton >= 0 && countButton <= 2 ? noteCounts[countButton] : 0;
    }
    friend bool operator==(const ExerciseSettings&, const ExerciseSettings&) = default;
};

// The clef a note of the sequence is written in.
inline int EntryClef(const ExerciseSettings& s, const NoteEntry& e) {
    return e.clef != 0 ? e.clef : s.clef;
}

// Items of the summary.
inline constexpr int kSummaryHighest = 0, kSummaryLowest = 1, kSummaryExtension = 2,
                     kSummaryClef = 3, kSummaryUnused = 4, kSummaryDifferent = 5,
                     kSummaryFirstClass = 6, kSummaryProfileName = 11;

// The ordinal suffix written after an interval number: 8a, 10a, 11esima.
std::string IntervalSuffix(int extension);
// Button b (0 "Min", 1 central, 2 "Max") becomes the chosen count button, raised on pink.
void ChooseCountButton(ExerciseSettings& s, int b);
// The extension of the range with its suffix, as a release of an arrow leaves them.
void SetExtension(ExerciseSettings& s, int extension);
// The summary's range items: highest and lowest label, the extension with its suffix.
void SummarizeRange(ExerciseSettings& s);
// The summary's pool items: the different notes and the notes of each class.
void SummarizePool(ExerciseSettings& s, const NoteSequence& seq);
// The in-range marks of the keys from the lowest to the highest key, all others outside.
void MarkKeys(RangeMarks& marks, int lowestKey, int highestKey);
// Every in-range mark of the chosen classes becomes selected; returns their row codes' sum
// (1 naturals, 2 sharps, 4 flats, 8 double sharps, 16 double flats).
int SelectClasses(RangeMarks& marks, const std::array<bool, kClassCount + 1>& classes);

}  // namespace velondo
