#pragma once
// The statistics panel's figures for a student and a clef, computed from the journal's totals:
// the staff map (every staff position × the five spelling classes), the notes most often
// misread, and the days of practice. Every text the panel shows is already written here.
//
// Rounding, the same everywhere: an error rate is shown in whole percent and a time in tenths
// of a second, each rounded to the nearest with halves going up (1350 ms is "1,4 s", 1/8 is
// "13%"). A median of times is read from the time buckets: the median of the buckets' lowest
// times, the mean of the two middle ones for an even count.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/journal.h"

namespace velondo::journal {

// A cell with fewer first presses than this says "pochi dati" instead of its figures.
inline constexpr int kMinAskedForFigures = 5;
// The misread notes listed, most frequent first.
inline constexpr int kMaxMisreadLines = 8;
// The two spans of the progress charts, in days ending today.
inline constexpr int kShortSpanDays = 30;
inline constexpr int kLongSpanDays = 90;
// The shades of the staff map by error rate: 0 no error at all, then 1 up to 10%, 2 up to
// 25%, 3 up to 50%, and kMaxShade above.
inline constexpr int kMaxShade = 4;
inline constexpr std::array<int, kMaxShade - 1> kShadeUpToPercent{10, 25, 50};

enum class CellState {
    Empty,   // no note of the cell was ever asked: nothing is drawn
    TooFew,  // asked, but fewer than kMinAskedForFigures times: "pochi dati", no shade
    Shown,   // figures and shade
};

// One staff position in one spelling class.
struct StatCell {
    int cls = 1;  // 1 naturals … 5 double flats
    CellState state = CellState::Empty;
    int asked = 0;                // notes shown (first presses)
    int misread = 0;              // of those, wrong at the first press
    std::optional<int> medianMs;  // of the right presses; none without any
    int errorPercent = 0;         // rounded
    std::optional<int> shade;     // 0 no errors … kMaxShade; only for a Shown cell
    std::string errorText;        // "25%", "pochi dati" or ""
    std::string timeText;         // "1,5 s", "pochi dati" or ""
    friend bool operator==(const StatCell&, const StatCell&) = default;
};

// One row of the staff map: a staff position of the clef with its five cells.
struct StatRow {
    int position = 0;             // 1..31
    std::string natural;          // the natural written there, as a pitch label: "LA3", "DO"
    std::string place;            // where it sits: "3ª linea", "2° spazio", "1° taglio sopra"
    std::vector<StatCell> cells;  // the five spelling classes, naturals first
    friend bool operator==(const StatRow&, const StatRow&) = default;
};

// A note misread at its first press, and what was pressed instead.
struct MisreadLine {
    int position = 0, cls = 1;
    int pressedSample = 0;
    int times = 0;        // how often that key was pressed for the note
    int asked = 0;        // how often the note was shown
    std::string note;     // the written note with its octave: "FA#3", "SIbb2"
    std::string pressed;  // the pitch pressed: "SOL#3"
    std::string text;     // "FA#3 letto come SOL#3, 7 volte su 12" ("1 volta su 12")
    friend bool operator==(const MisreadLine&, const MisreadLine&) = default;
};

// One day of a progress chart; a day without practice has no notes and no figures.
struct DayPoint {
    int day = 0;                      // DayOf the day
    std::string date;                 // "dd/mm"
    int notes = 0;                    // notes answered right
    std::optional<int> medianMs;      // per right press
    std::optional<double> errorRate;  // misread / asked, 0..1
    friend bool operator==(const DayPoint&, const DayPoint&) = default;
};

// The days of one span, oldest first, with the largest values for the chart's axes (0 when no
// day has the figure).
struct DaySeries {
    std::vector<DayPoint> points;
    int maxNotes = 0;
    int maxMedianMs = 0;
    double maxErrorRate = 0;
    friend bool operator==(const DaySeries&, const DaySeries&) = default;
};

struct Statistics {
    int clef = 1;
    std::vector<StatRow> rows;  // every staff position the clef's notes reach, highest first
    std::vector<MisreadLine> misreads;  // at most kMaxMisreadLines
    // The notes of the clef read in another: "Note lette in un'altra chiave: Violino 3 volte,
    // Basso 1 volta"; "" when none.
    std::string confusions;
    DaySeries lastDays;      // kShortSpanDays ending today
    DaySeries lastLongDays;  // kLongSpanDays ending today
    friend bool operator==(const Statistics&, const Statistics&) = default;
};

// today is DayOf today's date; decimalPoint is "," or ".", as the system writes numbers.
Statistics ComputeStatistics(const JournalTallies& t, int clef, int today,
                             std::string_view decimalPoint);

// Building blocks the panel and the export share.
// The median of the buckets' lowest times; none for no times.
std::optional<int> MedianMs(const TimeCounts& times);
// "1,5 s": tenths of a second, halves up.
std::string SecondsText(int ms, std::string_view decimalPoint);
// Where staff position 1..31 sits: "1ª linea" … "5ª linea", "1° spazio" … "4° spazio", and
// the spaces and ledger lines ("tagli") above and below the staff counted outwards.
std::string PlaceText(int position);
// The pitch label of sample 1..73: "DO", "SOL#3", "DO6".
std::string SampleLabel(int sample);
// The line of the clef confusions, by the clef read instead; "" when there are none.
std::string ConfusionsText(const std::vector<ConfusionTally>& confusions);

}  // namespace velondo::journal
