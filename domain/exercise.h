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
    friend bool operator==(const NoteSequence&, const NoteSequence&) = default;
};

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
    int bandLow = 4, bandHigh = 13;        // SpazioBasso, SpazioAlto
    std::array<bool, kBands + 1> bands{};  // Spazi(1..16) shown; element 0 unused
    // SceltaAlterazioni(1..5): the classes chosen on the accidentals panel.
    std::array<bool, kClassCount + 1> classes{false, true, false, false, false, false};
    int classesChosen = 1;  // NumAltIns
    // The key labels of the register in force, PosizioneNota(0..50).
    std::array<std::string, 51> keyLabels{};
    // The note-count buttons "Min", central, "Max": their numbers and the one chosen.
    std::array<int, 3> noteCounts{13, 15, 17};
    int countButton = 0;
    // The settings summary VoceOpzioni(0..11) as shown; 11 is the profile's name.
    std::array<std::string, 12> summary{"RE5", "SOL2", "19esima", "Violino", "0", "19",
                                        "19",  "0",    "0",       "0",       "0", "Vio1220snnnn"};
    int chosenCount() const {
        return countButton >= 0 && countButton <= 2 ? noteCounts[countButton] : 0;
    }
    friend bool operator==(const ExerciseSettings&, const ExerciseSettings&) = default;
};

// The ordinal suffix written after an interval number: 8a, 10a, 11esima.
std::string IntervalSuffix(int extension);

}  // namespace velondo
