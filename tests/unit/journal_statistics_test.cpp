/*
 * Checks ComputeStatistics, which turns journal tallies, a clef, a day number for today and a
 * decimal point into three results: a staff map of rows and cells, a ranked list of misread notes
 * and two day-by-day series. ConfusionsText is checked as well. Tallies come in three lists:
 * per-cell counts (position, class, asked, misread, times), misread records (position, class,
 * pressed key, times) and per-day records. Times builds the reaction-time histograms the way the
 * journal stores them, and RowAt finds a row by its staff position. Every expected figure below is
 * traced by hand from these inputs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "journal/statistics.h"

namespace velondo::journal {
namespace {

// Gives each parameterised case its own name as the test name, so the name strings must use only
// letters, digits and underscores, as gtest requires.
template <class T>
std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

// Times of right presses as the journal counts them.
TimeCounts Times(std::initializer_list<int> ms) {
    // Run-length histogram of (bucket, count) pairs. Only neighbouring inputs that fall in the
    // same bucket merge, so callers list the times in ascending order.
    TimeCounts t;
    for (int m : ms) {
        // The cases below expect buckets 10 ms wide below ten seconds (909 counts as 900, 9999 as
        // 9990), 100 ms wide up to a minute (12345 counts as 12300), and one bucket at 60000
        // beyond that.
        const int b = TimeBucket(m);
        if (!t.empty() && t.back().first == b)
            ++t.back().second;
        else
            t.emplace_back(b, 1);
    }
    return t;
}

// A fixed local moment turned into a day number, so every date label and span boundary in the day
// tests is reproducible.
const int kToday = DayOf(LocalMsOf(2026, 12, 13, 18, 30));
// Clef numbers as ComputeStatistics takes them; the map test loops over clefs 1 to 7.
constexpr int kViolino = 1, kContralto = 4, kBaritono = 6, kBasso = 7;

// Linear search by position, not by index, because rows run from the highest position down.
const StatRow& RowAt(const Statistics& s, int position) {
    for (const auto& row : s.rows)
        if (row.position == position) return row;
    // On a miss the test records a non-fatal failure and returns this function-static empty row,
    // so the caller still gets a valid reference and can keep checking.
    static const StatRow none;
    ADD_FAILURE() << "no row for position " << position;
    return none;
}

// --- the staff map's rows ---

TEST(StaffMap, EveryClefHasEveryPositionItsNotesReachHighestFirstWithFiveCells) {
    // Naturals stand on positions 2..30 in every clef; a double sharp reaches 1, a double
    // flat 31, far outside the five lines 12..20.
    for (int clef = 1; clef <= 7; ++clef) {
        // Empty tallies still produce the full grid, so the shape depends only on the clef.
        const auto s = ComputeStatistics({}, clef, kToday, ",");
        ASSERT_EQ(s.rows.size(), 31u) << "clef " << clef;
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            // Index 0 holds position 31 and index 30 holds position 1.
            EXPECT_EQ(s.rows[i].position, 31 - static_cast<int>(i)) << "clef " << clef;
            ASSERT_EQ(s.rows[i].cells.size(), 5u);
            for (int cls = 1; cls <= 5; ++cls) {
                // Cells are stored by class order, so class c sits at index c-1.
                const auto& cell = s.rows[i].cells[static_cast<std::size_t>(cls - 1)];
                EXPECT_EQ(cell.cls, cls);
                EXPECT_EQ(cell.state, CellState::Empty);
                EXPECT_EQ(cell.errorText, "");
                EXPECT_EQ(cell.timeText, "");
                EXPECT_FALSE(cell.shade.has_value());
            }
        }
    }
}

// One row's expected labels: the natural note name on that position in that clef, and where it
// sits relative to the five lines.
struct RowCase {
    const char* name;
    int clef, position;
    const char* natural;
    const char* place;
};
class RowNames : public ::testing::TestWithParam<RowCase> {};

// Uses empty tallies, because row labels do not depend on any counts.
TEST_P(RowNames, NameTheNaturalAndWhereItSits) {
    const auto& c = GetParam();
    const auto s = ComputeStatistics({}, c.clef, kToday, ",");
    const auto& row = RowAt(s, c.position);
    EXPECT_EQ(row.natural, c.natural);
    EXPECT_EQ(row.place, c.place);
}

INSTANTIATE_TEST_SUITE_P(
    Clefs, RowNames,
    ::testing::Values(
        RowCase{"violino_sol3_on_the_clefs_line", kViolino, 14, "SOL3", "2ª linea"},
        RowCase{"violino_mi3_first_line", kViolino, 12, "MI3", "1ª linea"},
        RowCase{"violino_fa3_first_space", kViolino, 13, "FA3", "1° spazio"},
        RowCase{"violino_fa4_fifth_line", kViolino, 20, "FA4", "5ª linea"},
        RowCase{"violino_mi4_fourth_space", kViolino, 19, "MI4", "4° spazio"},
        RowCase{"violino_do3_first_ledger_below", kViolino, 10, "DO3", "1° taglio sotto"},
        RowCase{"violino_re3_space_below", kViolino, 11, "RE3", "1° spazio sotto"},
        RowCase{"violino_sol4_space_above", kViolino, 21, "SOL4", "1° spazio sopra"},
        RowCase{"violino_la4_first_ledger_above", kViolino, 22, "LA4", "1° taglio sopra"},
        RowCase{"violino_si5_highest_natural", kViolino, 30, "SI5", "5° taglio sopra"},
        RowCase{"violino_do6_only_a_flat_reaches", kViolino, 31, "DO6", "6° spazio sopra"},
        RowCase{"violino_si1_lowest_natural", kViolino, 2, "SI1", "5° taglio sotto"},
        RowCase{"violino_la1_only_a_double_sharp", kViolino, 1, "LA1", "6° spazio sotto"},
        RowCase{"contralto_do3_middle_line", kContralto, 16, "DO3", "3ª linea"},
        RowCase{"baritono_fa2_middle_line", kBaritono, 16, "FA2", "3ª linea"},
        RowCase{"basso_fa2_fourth_line", kBasso, 18, "FA2", "4ª linea"},
        RowCase{"basso_do_octave_zero_without_digit", kBasso, 1, "DO", "6° spazio sotto"},
        RowCase{"basso_mi4_top", kBasso, 31, "MI4", "6° spazio sopra"}),
    CaseName<RowCase>);

// --- the cells' figures ---

struct CellCase {
    // Test name, and the counts fed in: how often the cell was asked, how often it was misread,
    // and its time histogram.
    const char* name;
    int asked, misread;
    TimeCounts times;
    // Passed straight through as the separator in timeText, so "," gives "1,4 s" and "." gives
    // "1.4 s".
    const char* decimalPoint;
    CellState state;
    const char* errorText;
    const char* timeText;
    // Expected shade level. In these cases 0% gives 0, 10% gives 1, 13% and 25% give 2, 50% gives
    // 3, and 60% or more gives 4. Cells below five answers, or never asked, have no shade.
    std::optional<int> shade;
    std::optional<int> medianMs;
};
class CellFigures : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellFigures, AreTheRateTheMedianAndTheShade) {
    const auto& c = GetParam();
    JournalTallies t;
    // The tally lands on position 17, class 2, which is why it is read back from cells[1] of that
    // row.
    t.cells.push_back({17, 2, c.asked, c.misread, c.times});
    // Uses the contralto clef, though any clef has a row for position 17.
    const auto s = ComputeStatistics(t, kContralto, kToday, c.decimalPoint);
    const auto& cell = RowAt(s, 17).cells[1];
    EXPECT_EQ(cell.state, c.state);
    EXPECT_EQ(cell.asked, c.asked);
    EXPECT_EQ(cell.misread, c.misread);
    EXPECT_EQ(cell.errorText, c.errorText);
    EXPECT_EQ(cell.timeText, c.timeText);
    EXPECT_EQ(cell.shade, c.shade);
    EXPECT_EQ(cell.medianMs, c.medianMs);
}

// The error text is the rounded percentage of misread over asked: 1 of 8 is 12.5, shown as 13%,
// and 4 of 6 is 66.7, shown as 67%. Below five asked, both texts read "pochi dati" and the shade
// is dropped, but the median is still computed (1000). With five asked and no times, the time text
// is empty and there is no median.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellFigures,
    ::testing::Values(
        // 1000, 1200, 1500, 3000 ms: the two middle ones average 1350, which rounds up.
        CellCase{"even_count_median_rounds_half_up", 8, 2, Times({1000, 1200, 1500, 3000}), ",",
                 CellState::Shown, "25%", "1,4 s", 2, 1350},
        CellCase{"point_as_the_system_writes_it", 8, 2, Times({1000, 1200, 1500, 3000}), ".",
                 CellState::Shown, "25%", "1.4 s", 2, 1350},
        CellCase{"odd_count_median_is_the_middle_one", 6, 0, Times({900, 904, 909, 2000, 2500}),
                 ",", CellState::Shown, "0%", "0,9 s", 0, 900},
        CellCase{"bucket_above_ten_seconds_is_a_tenth_wide", 5, 0, Times({12345}), ",",
                 CellState::Shown, "0%", "12,3 s", 0, 12300},
        CellCase{"middle_ones_astride_ten_seconds", 5, 0, Times({9999, 10050}), ",",
                 CellState::Shown, "0%", "10,0 s", 0, 9995},
        CellCase{"beyond_a_minute_is_one_bucket", 5, 0, Times({75000}), ",", CellState::Shown, "0%",
                 "60,0 s", 0, 60000},
        CellCase{"a_tenth_of_errors_is_the_lightest_shade", 10, 1, Times({2000}), ",",
                 CellState::Shown, "10%", "2,0 s", 1, 2000},
        CellCase{"an_eighth_rounds_up_and_passes_a_tenth", 8, 1, Times({2000}), ",",
                 CellState::Shown, "13%", "2,0 s", 2, 2000},
        CellCase{"half_wrong", 10, 5, Times({2000}), ",", CellState::Shown, "50%", "2,0 s", 3,
                 2000},
        CellCase{"more_than_half_wrong_is_the_darkest", 10, 6, Times({2000}), ",", CellState::Shown,
                 "60%", "2,0 s", 4, 2000},
        CellCase{"two_thirds_round_up", 6, 4, Times({2000}), ",", CellState::Shown, "67%", "2,0 s",
                 4, 2000},
        CellCase{"five_answers_are_enough",
                 5,
                 5,
                 {},
                 ",",
                 CellState::Shown,
                 "100%",
                 "",
                 4,
                 std::nullopt},
        CellCase{"four_answers_are_too_few", 4, 1, Times({1000}), ",", CellState::TooFew,
                 "pochi dati", "pochi dati", std::nullopt, 1000},
        CellCase{"never_asked_is_empty",
                 0,
                 0,
                 {},
                 ",",
                 CellState::Empty,
                 "",
                 "",
                 std::nullopt,
                 std::nullopt}),
    CaseName<CellCase>);

// Positions 1 and 31 are reached only by double sharps and double flats, yet their cells must
// still land on the first and last rows.
TEST(StaffMap, PutsEachCellInItsRowAndColumnEvenWhereNoSuchSpellingStands) {
    JournalTallies t;
    t.cells = {{1, 4, 7, 0, Times({1000})},
               {16, 1, 9, 0, Times({1500})},
               {16, 3, 6, 0, Times({2000})},
               {31, 5, 5, 0, Times({2500})},
               {20, 2, 3, 1, {}}};
    // Cell (20, class 2) was asked only 3 times, so it becomes TooFew rather than Shown.
    const auto s = ComputeStatistics(t, kViolino, kToday, ",");
    ASSERT_EQ(s.rows.size(), 31u);
    EXPECT_EQ(s.rows.front().cells[4].timeText, "2,5 s");  // position 31, double flat
    EXPECT_EQ(s.rows.back().cells[3].timeText, "1,0 s");   // position 1, double sharp
    EXPECT_EQ(RowAt(s, 16).cells[0].timeText, "1,5 s");
    EXPECT_EQ(RowAt(s, 16).cells[2].timeText, "2,0 s");
    EXPECT_EQ(RowAt(s, 20).cells[1].state, CellState::TooFew);
    // Counts the non-empty cells across the whole grid; five tallies must fill exactly five cells,
    // with none duplicated or lost.
    int filled = 0;
    for (const auto& row : s.rows)
        for (const auto& cell : row.cells) filled += cell.state != CellState::Empty;
    EXPECT_EQ(filled, 5);
}

// --- the notes most often misread ---

// Samples: 12·octave + pitch class + 1.
constexpr int kDo3 = 37, kDoDiesis3 = 38, kFa3 = 42, kSolDiesis3 = 45, kLa2 = 34, kDo = 1;

// Each case feeds one cell tally (12 asked) and one misread record (7 times). The text names the
// written spelling by class (2 sharp "#", 3 flat "b", 4 double sharp "x", 5 double flat "bb") and
// the pressed pitch with its own octave.
TEST(Misreads, NameTheWrittenNoteAndThePitchPressed) {
    struct Case {
        const char* name;
        int clef, position, cls, pressed;
        const char* text;
    };
    // Violino: LA3 stands on 15, FA3 on 13, SI2 on 9; Basso: RE on 2.
    const Case cases[] = {
        {"natural", kViolino, 15, 1, kFa3, "LA3 letto come FA3, 7 volte su 12"},
        {"same_pitch_an_octave_below", kViolino, 15, 1, kLa2, "LA3 letto come LA2, 7 volte su 12"},
        {"sharp", kViolino, 13, 2, kSolDiesis3, "FA#3 letto come SOL#3, 7 volte su 12"},
        {"double_flat", kViolino, 9, 5, kDo3, "SIbb2 letto come DO3, 7 volte su 12"},
        {"double_sharp", kViolino, 9, 4, kDo3, "SIx2 letto come DO3, 7 volte su 12"},
        {"flat", kViolino, 15, 3, kFa3, "LAb3 letto come FA3, 7 volte su 12"},
        // Si# sounds DO3 but is written as a SI of octave 2.
        {"written_octave_not_the_sounding_one", kViolino, 9, 2, kDoDiesis3,
         "SI#2 letto come DO#3, 7 volte su 12"},
        {"octave_zero_without_digit", kBasso, 2, 2, kDo, "RE# letto come DO, 7 volte su 12"},
    };
    for (const auto& c : cases) {
        JournalTallies t;
        // The count after "su" comes from the cell's asked total, 12, not from its misread count
        // of 9.
        t.cells.push_back({c.position, c.cls, 12, 9, Times({1000})});
        t.misreads.push_back({c.position, c.cls, c.pressed, 7});
        const auto s = ComputeStatistics(t, c.clef, kToday, ",");
        ASSERT_EQ(s.misreads.size(), 1u) << c.name;
        EXPECT_EQ(s.misreads[0].text, c.text) << c.name;
        EXPECT_EQ(s.misreads[0].times, 7) << c.name;
        EXPECT_EQ(s.misreads[0].asked, 12) << c.name;
    }
}

// Ranking rules: the most times first; on a tie, the larger share of times over asked; then the
// higher position. At most eight records are kept.
TEST(Misreads, MostTimesFirstThenTheLargerShareThenTheHigherPositionAndAtMostEight) {
    JournalTallies t;
    // Violino, naturals: position 15 LA3, 16 SI3, 17 DO4, 18 RE4, 19 MI4, 20 FA4, 14 SOL3.
    t.cells = {{14, 1, 40, 3, {}}, {15, 1, 20, 10, {}}, {16, 1, 10, 4, {}}, {17, 1, 40, 4, {}},
               {18, 1, 40, 4, {}}, {19, 1, 40, 2, {}},  {20, 1, 40, 2, {}}};
    // There are ten records and only eight are kept, so the two seen just once are dropped.
    t.misreads = {
        {14, 1, kFa3, 1},  // fewest: dropped
        {15, 1, kFa3, 6}, {15, 1, kDo3, 4}, {16, 1, kDo3, 4}, {17, 1, kDo3, 4}, {18, 1, kDo3, 4},
        {19, 1, kDo3, 2}, {20, 1, kDo3, 2}, {14, 1, kDo3, 2}, {19, 1, kFa3, 1},  // fewest: dropped
    };
    const auto s = ComputeStatistics(t, kViolino, kToday, ",");
    std::vector<std::string> texts;
    for (const auto& m : s.misreads) texts.push_back(m.text);
    // For example, 4 of 10 is 0.4, ahead of 4 of 20 at 0.2. RE4 (position 18) comes before DO4
    // (position 17) because both have 4 of 40.
    const std::vector<std::string> expected{
        "LA3 letto come FA3, 6 volte su 20",
        // four times each: 4 of 10 before 4 of 20 before 4 of 40; among 4 of 40 the higher
        // position first
        "SI3 letto come DO3, 4 volte su 10",
        "LA3 letto come DO3, 4 volte su 20",
        "RE4 letto come DO3, 4 volte su 40",
        "DO4 letto come DO3, 4 volte su 40",
        // twice each: the same share, so the higher position first
        "FA4 letto come DO3, 2 volte su 40",
        "MI4 letto come DO3, 2 volte su 40",
        "SOL3 letto come DO3, 2 volte su 40",
    };
    EXPECT_EQ(texts, expected);
}

// With no misread records, the list is empty for any clef.
TEST(Misreads, NoneForEmptyTallies) {
    EXPECT_TRUE(ComputeStatistics({}, kBasso, kToday, ",").misreads.empty());
}

// Rejected records here: position 0 or 32, class 0 or 6, pressed key 0 or 74, and zero times. Only
// the last record passes.
TEST(Misreads, OnlyTheStaffMapsCellsAndRealKeysAreListed) {
    JournalTallies t;
    t.misreads = {{0, 1, kDo3, 9}, {32, 1, kDo3, 9}, {15, 0, kDo3, 9}, {15, 6, kDo3, 9},
                  {15, 1, 0, 9},   {15, 1, 74, 9},   {15, 1, kFa3, 0}, {15, 1, kFa3, 1}};
    // One time gives the singular "volta", as opposed to "volte".
    const auto s = ComputeStatistics(t, kViolino, kToday, ",");
    ASSERT_EQ(s.misreads.size(), 1u);
    // No cell tally: the note counts as shown at least as often as it was misread.
    EXPECT_EQ(s.misreads[0].text, "LA3 letto come FA3, 1 volta su 1");
}

// --- the days ---

TEST(Days, OnePointPerDayEndingTodayWithDaysWithoutPracticeEmpty) {
    // Day records are {day, notes, then two counts whose ratio is the error rate, times}. For
    // example, 2 over 10 gives 0.2 and 30 over 60 gives 0.5.
    JournalTallies t;
    t.days = {
        {kToday - 90, 99, 99, 99, Times({9000})},  // before both spans
        {kToday - 89, 4, 4, 4, Times({5000})},     // the longer span's first day
        {kToday - 30, 50, 60, 30, Times({700})},   // the longer span only
        {kToday - 29, 12, 10, 2, Times({1000, 1200, 1500, 3000})},
        {kToday, 8, 8, 0, Times({2000, 2000, 2600})},
    };
    // The short span covers today and the 29 days before it; the long span covers today and the 89
    // days before it. The record 90 days back is in neither.
    const auto s = ComputeStatistics(t, kViolino, kToday, ",");

    const auto& shortSpan = s.lastDays.points;
    ASSERT_EQ(shortSpan.size(), 30u);
    EXPECT_EQ(shortSpan.front().day, kToday - 29);
    EXPECT_EQ(shortSpan.front().date, "14/11");
    EXPECT_EQ(shortSpan.front().notes, 12);
    EXPECT_EQ(shortSpan.front().medianMs, 1350);
    ASSERT_TRUE(shortSpan.front().errorRate.has_value());
    EXPECT_DOUBLE_EQ(*shortSpan.front().errorRate, 0.2);
    EXPECT_EQ(shortSpan[1].date, "15/11");
    // A day without a record still gets a point with its date, but with zero notes, no median and
    // no rate.
    EXPECT_EQ(shortSpan[1].notes, 0);
    EXPECT_FALSE(shortSpan[1].medianMs.has_value());
    EXPECT_FALSE(shortSpan[1].errorRate.has_value());
    EXPECT_EQ(shortSpan.back().day, kToday);
    EXPECT_EQ(shortSpan.back().date, "13/12");
    EXPECT_EQ(shortSpan.back().notes, 8);
    // The median of 2000, 2000 and 2600 is the middle one, 2000.
    EXPECT_EQ(shortSpan.back().medianMs, 2000);
    EXPECT_EQ(shortSpan.back().errorRate, 0.0);
    // Maxima are taken over the span only, so the 99 notes from 90 days back do not count.
    EXPECT_EQ(s.lastDays.maxNotes, 12);
    EXPECT_EQ(s.lastDays.maxMedianMs, 2000);
    EXPECT_DOUBLE_EQ(s.lastDays.maxErrorRate, 0.2);

    const auto& longSpan = s.lastLongDays.points;
    ASSERT_EQ(longSpan.size(), 90u);
    EXPECT_EQ(longSpan.front().date, "15/09");
    EXPECT_EQ(longSpan.front().notes, 4);
    // Index 59 is 30 days back, because index 0 is 89 days back.
    EXPECT_EQ(longSpan[59].date, "13/11");
    EXPECT_EQ(longSpan[59].notes, 50);
    EXPECT_EQ(longSpan[60].date, "14/11");
    EXPECT_EQ(longSpan.back().date, "13/12");
    EXPECT_EQ(s.lastLongDays.maxNotes, 50);
    EXPECT_EQ(s.lastLongDays.maxMedianMs, 5000);
    // The long span's first day had 4 over 4, which gives rate 1.0.
    EXPECT_DOUBLE_EQ(s.lastLongDays.maxErrorRate, 1.0);
}

// With no records, every point is empty and every maximum is zero.
TEST(Days, EmptyTalliesGiveEmptyDaysAndZeroMaxima) {
    const auto s = ComputeStatistics({}, kViolino, kToday, ",");
    for (const auto* series : {&s.lastDays, &s.lastLongDays}) {
        for (const auto& p : series->points) {
            EXPECT_EQ(p.notes, 0);
            EXPECT_FALSE(p.medianMs.has_value());
            EXPECT_FALSE(p.errorRate.has_value());
        }
        EXPECT_EQ(series->maxNotes, 0);
        EXPECT_EQ(series->maxMedianMs, 0);
        EXPECT_EQ(series->maxErrorRate, 0.0);
    }
    EXPECT_EQ(s.lastDays.points.size(), 30u);
    EXPECT_EQ(s.lastLongDays.points.size(), 90u);
}

// 30 points ending on the fifth day of a year: the front is 29 days earlier, index 24 is the
// year's last day, and index 25 is the year's first.
TEST(Days, ASpanCrossesTheYearsEnd) {
    const int newYear = DayOf(LocalMsOf(2027, 1, 5));
    const auto s = ComputeStatistics({}, kViolino, newYear, ",");
    EXPECT_EQ(s.lastDays.points.front().date, "07/12");
    EXPECT_EQ(s.lastDays.points[24].date, "31/12");
    EXPECT_EQ(s.lastDays.points[25].date, "01/01");
}

}  // namespace
// Takes {clef, count} pairs, gives an empty string for no pairs, and uses "volta" for 1 and
// "volte" otherwise.
TEST(ConfusionsText, NamesEachClefReadInsteadWithItsCount) {
    EXPECT_EQ(ConfusionsText({}), "");
    EXPECT_EQ(ConfusionsText({{2, 1}}), "Note lette in un'altra chiave: Soprano 1 volta");
    EXPECT_EQ(ConfusionsText({{1, 3}, {7, 2}}),
              "Note lette in un'altra chiave: Violino 3 volte, Basso 2 volte");
}

}  // namespace velondo::journal
