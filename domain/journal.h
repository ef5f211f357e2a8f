#pragma once
// The practice journal as values: every press of a key during a trial and every trial, as
// the journal keeps them, and the totals the statistics are drawn from.
#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velondo {

// Local wall-clock time in milliseconds from 1970-01-01 00:00 of the same calendar, with no
// time zone: the day of the practice as the student lived it.
using LocalMs = std::int64_t;
inline constexpr LocalMs kDayMs = 86'400'000;

inline constexpr LocalMs LocalMsOf(int year, int month, int day, int hour = 0, int minute = 0,
                                   int second = 0) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / month / day};
    return (date.time_since_epoch().count() * 86'400LL + hour * 3600LL + minute * 60LL + second) *
           1000;
}
// Days from 1970-01-01 of a local time.
inline constexpr int DayOf(LocalMs at) {
    return static_cast<int>(at >= 0 ? at / kDayMs : (at - kDayMs + 1) / kDayMs);
}

// A spelled note as the student meets it: read in a clef, written at a staff position 1..31
// with the accidental of spelling class 1..5.
struct NoteKey {
    int clef = 1;
    int position = 0;
    int cls = 1;
    friend constexpr auto operator<=>(const NoteKey&, const NoteKey&) = default;
};

// How a key was pressed.
enum class AnswerInput : std::uint8_t { Mouse = 1, ComputerKey = 2, Midi = 3, Microphone = 4 };

// One press of a piano key while a note was highlighted.
struct JournalAnswer {
    LocalMs at = 0;          // when the key went down
    int clef = 1;            // 1 Violino … 7 Basso
    std::string note;        // the spelled name as the staff's name box shows it: "Re#"
    int cls = 1;             // spelling class 1 naturals … 5 double flats
    int position = 0;        // staff position 1..31 (12..20 the five lines)
    int expectedKey = 0;     // piano key 1..49 of the highlighted note
    int pressedKey = 0;      // piano key 1..49 pressed
    int registerOffset = 0;  // the keyboard's register: sample = key + offset
    int attempt = 1;         // 1 for the first press on this highlighted note, then 2, 3, …
    bool right = false;      // the pressed key is the note's
    int ms = 0;              // from the highlight to the press
    AnswerInput input = AnswerInput::Mouse;
    int confusedClef = 0;  // the other clef in which the key pressed is the note's; 0 none
    friend bool operator==(const JournalAnswer&, const JournalAnswer&) = default;
};

enum class TrialEnd : std::uint8_t { Running = 0, Completed = 1, Abandoned = 2 };
// A trial of the profile's exercise, or a review of the notes the student misses ("Ripasso"),
// which the profile's ranking does not count.
enum class TrialKind : std::uint8_t { Exercise = 0, Review = 1 };

// One trial as the journal keeps it.
struct JournalTrial {
    std::string student;  // the name box when the trial began
    std::string profile;  // "Default", or the saved profile's file name without ".txt"
    int clef = 1;
    LocalMs started = 0;  // the end of the countdown
    LocalMs ended = 0;    // 0 while it runs
    int notes = 0;        // N, the notes asked
    int answered = 0;     // notes answered right
    int errors = 0;       // wrong presses
    double average = 0;   // seconds per note of a completed trial, else 0
    TrialEnd end = TrialEnd::Running;
    TrialKind kind = TrialKind::Exercise;
    friend bool operator==(const JournalTrial&, const JournalTrial&) = default;
};

// What one transaction writes: a trial and the presses made in it.
struct JournalBatch {
    JournalTrial trial;
    std::vector<JournalAnswer> answers;
    friend bool operator==(const JournalBatch&, const JournalBatch&) = default;
};

// What the program keeps of the journal between writes.
struct JournalLog {
    bool recording = false;               // a trial's presses are being collected
    JournalBatch trial;                   // the trial being collected
    std::vector<JournalBatch> unwritten;  // ended trials not yet in the journal, oldest first
    bool failing = false;                 // the last write failed and the student was told
    friend bool operator==(const JournalLog&, const JournalLog&) = default;
};
// Ended trials kept in memory while the journal cannot take them; older ones are given up.
inline constexpr std::size_t kUnwrittenTrials = 1000;

// What the statistics panel shows: a clef and the span of its progress charts.
struct StatisticsChoice {
    int clef = 1;   // 1 Violino … 7 Basso
    int days = 30;  // 30 or 90
    friend bool operator==(const StatisticsChoice&, const StatisticsChoice&) = default;
};

// --- the totals the statistics are drawn from ---

// Times are counted in buckets: 10 ms wide under 10 s, 100 ms wide under 60 s, one bucket
// beyond. A median read from the buckets is exact to well under the tenth of a second shown.
inline constexpr int kFineBuckets = 1000;
inline constexpr int kLastBucket = 1500;
inline constexpr int TimeBucket(int ms) {
    if (ms < 0) return 0;
    if (ms < 10'000) return ms / 10;
    if (ms < 60'000) return kFineBuckets + (ms - 10'000) / 100;
    return kLastBucket;
}
// The lowest time of a bucket.
inline constexpr int BucketMs(int bucket) {
    return bucket < kFineBuckets ? bucket * 10 : 10'000 + (bucket - kFineBuckets) * 100;
}
// Bucket → answers in it, buckets rising.
using TimeCounts = std::vector<std::pair<int, int>>;

// One staff position in one spelling class of a clef.
struct CellTally {
    int position = 0, cls = 1;
    int asked = 0;     // first presses on notes of the cell: the notes shown
    int misread = 0;   // of those, wrong
    TimeCounts times;  // right presses, from the highlight
    friend bool operator==(const CellTally&, const CellTally&) = default;
};

// A note misread at its first press, by what was pressed instead.
struct MisreadTally {
    int position = 0, cls = 1;
    int pressedSample = 0;  // the sound of the key pressed, 1 ("DO") .. 73 ("DO6")
    int times = 0;
    friend bool operator==(const MisreadTally&, const MisreadTally&) = default;
};

// One day of practice in a clef.
struct DayTally {
    int day = 0;       // DayOf the answers
    int notes = 0;     // notes answered right
    int asked = 0;     // first presses
    int misread = 0;   // first presses that were wrong
    TimeCounts times;  // right presses
    friend bool operator==(const DayTally&, const DayTally&) = default;
};

// Notes of one clef read in another: the key pressed was the note's in clef `readAs`.
struct ConfusionTally {
    int readAs = 1;
    int times = 0;
    friend bool operator==(const ConfusionTally&, const ConfusionTally&) = default;
};

// A student's totals in one clef: every cell, misreading and clef confusion of the whole
// journal, and the days from a given day on.
struct JournalTallies {
    std::vector<CellTally> cells;            // by position, then class
    std::vector<MisreadTally> misreads;      // by position, class, pressed sample
    std::vector<DayTally> days;              // by day
    std::vector<ConfusionTally> confusions;  // by the clef read instead
    friend bool operator==(const JournalTallies&, const JournalTallies&) = default;
};

}  // namespace velondo
