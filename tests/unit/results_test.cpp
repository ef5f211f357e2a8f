/*
 * Tests for the results board, using a small ranking rule: more notes rank higher, then fewer
 * errors, then fewer seconds per note, and a full tie goes above the older row. The first group
 * drives a wired Program through the drill calls and checks both the board state and the labels
 * and shapes of the main window. The BoardValue and BoardEntry tests work on a bare ResultsBoard
 * value with no window behind it, and the presenter calls then draw such a value onto the window.
 * Other tests cover error and time bar geometry, record blinking, profile round trips, fields set
 * by name, and how averages are written and parsed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "drill/results.h"
#include "storage/profile.h"

namespace velondo {
namespace {

using drill::TrialTexts;
using velondo::AbsoluteRecord;
using velondo::TrialRow;

// A trial row in the form the ranking stores it: counts as numbers, the average as its display
// text, and a name that falls back to "Anna" when a case leaves it out.
struct Trial {
    int notes, errors;
    std::string average;  // as the board writes it
    std::string name = "Anna";
};

// Fixture holding one wired Program per test, with helpers that fill the ranking, enter a finished
// trial, and read a ranking row back as one string.
class ResultsBoard : public ::testing::Test {
protected:
    // InstallAll wires the program before any helper runs. It can use p here because both members
    // are already built when the constructor body starts.
    ResultsBoard() { InstallAll(p); }

    // Fills ranking rows 1.. with the given trials, dated on the first day of 2026.
    void Board(const std::vector<Trial>& rows) {
        // Row i of the ranking takes rows[i-1], so the vector's first element lands in row 1 and
        // row 0, the detail row, is left alone.
        for (size_t i = 0; i < rows.size(); ++i) {
            const Trial& r = rows[i];
            drill::SetRankingRow(
                p, static_cast<int>(i) + 1,
                {r.name, std::to_string(r.notes), std::to_string(r.errors), r.average, "01/01/26"});
        }
    }
    // A finished trial as the drill hands it over: history advanced, then entered.
    void Enter(const Trial& t) {
        p.state.trial.notes = t.notes;
        p.state.trial.errors = t.errors;
        p.state.trial.average = t.average;
        p.main.TxtNomeAlunno.text = t.name;
        // The history is advanced before EnterTrial, the same order the drill uses. EnterTrial
        // then fills the newest slot and places the trial in the ranking.
        drill::AdvanceHistory(p);
        drill::EnterTrial(p);
    }
    // Joins name, notes, errors and average with "|". An empty row therefore reads "|||", and the
    // date is not part of it.
    std::string Row(int i) const {
        TrialTexts t = drill::RankingRow(p.state.board, i);
        return t.name + "|" + t.notes + "|" + t.errors + "|" + t.average;
    }

    testing::TestRig rig;
    // Declared after rig because members are built in declaration order, and this reference
    // dereferences rig.program while it is being built.
    Program& p = *rig.program;
};

// Twelve ranked 13-note trials without errors, 1,0 to 2,1 seconds per note.
std::vector<Trial> FullBoard() {
    // Names run R1 to R12, and the averages rise 1,0 … 1,9, 2,0, 2,1, so every row is strictly
    // slower than the one above it.
    std::vector<Trial> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back({13, 0, (i < 10 ? "1," + std::to_string(i) : "2," + std::to_string(i - 10)),
                        "R" + std::to_string(i + 1)});
    return rows;
}

// The full board with a hidden row 13 that is worse than any new trial.
std::vector<Trial> WithRow13() {
    auto rows = FullBoard();
    // Nine errors at 9 s, which ranks below any 13-note trial with fewer errors. This lets a case
    // check that the hidden row is kept or overwritten.
    rows.push_back({13, 9, "9", "Old13"});
    return rows;
}

// One ranking case: the board before the trial, the record time, and the row, record flag and
// record caption expected afterwards. Row 13 means the trial stayed out of the visible ranking.
struct RankCase {
    const char* name;
    std::vector<Trial> board;
    std::string record;  // TempoRecord before the trial
    Trial trial;
    int row;            // expected Inserimento
    bool recordBeaten;  // RecordCompiuto
    std::string recordAfter;
};

class Ranking : public ResultsBoard, public ::testing::WithParamInterface<RankCase> {};

TEST_P(Ranking, EntersAtItsPlaceAndKeepsTheRecord) {
    const RankCase& c = GetParam();
    Board(c.board);
    p.state.board.record.time = c.record;
    Enter(c.trial);
    EXPECT_EQ(p.state.board.inserted, c.row);
    EXPECT_EQ(p.state.board.recordBroken, c.recordBeaten);
    // The record blink timer runs exactly when the record was beaten, so a tie or a first record
    // never starts it.
    EXPECT_EQ(p.main.TmrLampeggiaRecord.enabled(), c.recordBeaten);
    EXPECT_EQ(p.main.lblTempoRecord.caption, c.recordAfter);
    // A trial that entered the ranking must appear in its row with the same texts, and its name
    // and rank labels must be red.
    if (c.row != 13) {
        EXPECT_EQ(Row(c.row), c.trial.name + "|" + std::to_string(c.trial.notes) + "|" +
                                  std::to_string(c.trial.errors) + "|" + c.trial.average);
        EXPECT_EQ(p.main.lblNomeGiocatore[c.row].foreColor, colors::Red);
        EXPECT_EQ(p.main.lblGraduatoria[c.row].foreColor, colors::Red);
    }
    // The rows below moved down by one, row 12 into the hidden row 13.
    for (int i = c.row + 1; i <= 13 && c.row != 13; ++i) {
        // After the trial enters at row c.row, row i holds what was row i-1, which is
        // c.board[i-2]. With c.row 3, for example, row 4 must now hold c.board[2], "R3".
        size_t old = static_cast<size_t>(i - 2);
        if (old < c.board.size()) {
            EXPECT_EQ(drill::RankingRow(p.state.board, i).name, c.board[old].name) << i;
        }
    }
    // A trial that stayed out must leave the hidden row 13 as it was.
    if (c.row == 13 && c.board.size() == 13) {
        EXPECT_EQ(drill::RankingRow(p.state.board, 13).name, c.board[12].name);
    }
}

// Worked cases: a trial at 2,05 falls between row 11 (2,0) and row 12 (2,1), so it takes row 12. A
// trial at 1,2 ties R3 and goes above it, so it takes row 3. In the point-system case "1.5" and
// "1,4" are compared as numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ranking,
    ::testing::Values(
        RankCase{"first_trial_on_empty_board", {}, "", {13, 2, "1,5"}, 1, false, "1,5"},
        RankCase{"worse_than_row_12_stays_out", WithRow13(), "1,0", {13, 0, "3"}, 13, false, "1,0"},
        RankCase{"row_12_pushes_into_row_13",
                 FullBoard(),
                 "1,0",
                 {13, 0, "2,05", "New"},
                 12,
                 false,
                 "1,0"},
        RankCase{"more_notes_beat_fewer_errors", {{13, 0, "1"}}, "1", {17, 10, "5"}, 1, false, "1"},
        RankCase{"full_tie_goes_above", FullBoard(), "1,0", {13, 0, "1,2", "Tie"}, 3, false, "1,0"},
        RankCase{"record_tie_does_not_beat_it",
                 {{13, 0, "1,5"}},
                 "1,5",
                 {13, 0, "1,5"},
                 1,
                 false,
                 "1,5"},
        RankCase{"record_beaten_at_rank_3",
                 {{13, 0, "2"}, {13, 0, "2,1"}},
                 "2",
                 {13, 1, "1,25"},
                 3,
                 true,
                 "1,25"},
        RankCase{"averages_of_both_systems_compare",
                 {{13, 0, "1.5"}},
                 "1.5",
                 {13, 0, "1,4"},
                 1,
                 true,
                 "1,4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsBoard, EmptyNameShowsQuestionMarksOnlyInTheRanking) {
    Enter({13, 0, "1,5", ""});
    EXPECT_EQ(p.main.lblNomeGiocatore[1].caption, "???");
    EXPECT_EQ(p.main.lblNomeRecord.caption, "");
    EXPECT_EQ(drill::HistorySlot(p.state.board, 1).name, "");
    EXPECT_EQ(p.main.lblNomeGiocatore[0].caption, "");
    EXPECT_EQ(drill::HistorySlot(p.state.board, 1).date, "05/01/26");
    EXPECT_EQ(p.main.lblMediaSec[0].caption, "1,5");
}

TEST_F(ResultsBoard, NextTrialTurnsTheOldRedRowBlack) {
    Enter({13, 0, "1,5"});
    Enter({13, 0, "1,4"});
    // The second trial is faster, so it takes row 1 and the first trial drops to row 2. Only the
    // newest inserted row stays red.
    EXPECT_EQ(p.state.board.inserted, 1);
    EXPECT_EQ(p.main.lblNomeGiocatore[1].foreColor, colors::Red);
    EXPECT_EQ(p.main.lblNomeGiocatore[2].foreColor, colors::Black);
}

TEST_F(ResultsBoard, TwentyFirstTrialDropsTheOldestSlot) {
    // Errors cycle i % 13, so T13 has 0 errors and T2 has 2. After 21 trials the history holds T2
    // to T21 in slots 1 to 20.
    for (int i = 1; i <= 21; ++i) {
        Enter({13, i % 13, "1,5", "T" + std::to_string(i)});
    }
    EXPECT_EQ(p.state.board.used, 20);
    EXPECT_EQ(drill::HistorySlot(p.state.board, 1).name, "T2");
    EXPECT_EQ(drill::HistorySlot(p.state.board, 20).name, "T21");
    // T2 made 2 errors, T13 none: their bars moved along with the texts.
    EXPECT_EQ(p.main.ShpErrori[1].height, 645);
    EXPECT_FALSE(p.main.ShpErrori[12].visible);
}

// Geometry expected for the fourth history column's error bar, given its error count.
struct ErrorBarCase {
    const char* name;
    int errors;
    bool shown;
    double height, top;
};

class ErrorBar : public ResultsBoard, public ::testing::WithParamInterface<ErrorBarCase> {};

// The fourth trial of a board made `errors` errors: its bar in the fourth column.
TEST_P(ErrorBar, RisesFromTheBaseline) {
    const ErrorBarCase& c = GetParam();
    // A bare board, separate from the fixture's program. It is only drawn onto the fixture's
    // window by PresentHistogram.
    velondo::ResultsBoard board;
    for (int i = 1; i <= 4; ++i) {
        drill::AdvanceHistory(board);
        drill::EnterTrial(board, {13, i == 4 ? c.errors : 5, "1,5", "Anna", "05/01/26"}, ',');
    }
    drill::PresentHistogram(board, 1.0, p.main);
    EXPECT_EQ(p.main.ShpErrori[4].visible, c.shown);
    EXPECT_DOUBLE_EQ(p.main.ShpErrori[4].height, c.height);
    EXPECT_DOUBLE_EQ(p.main.ShpErrori[4].top, c.top);
}

// The bar grows up from a baseline at 5370: top is 5370 minus the height, and the height is 15 +
// 315 per error, capped at 3795 from 12 errors on. With one error: 330 high, top 5040. With 0
// errors the bar gets the full size but is hidden.
INSTANTIATE_TEST_SUITE_P(Cases, ErrorBar,
                         ::testing::Values(ErrorBarCase{"none_hides_it", 0, false, 3795, 1575},
                                           ErrorBarCase{"one", 1, true, 330, 5040},
                                           ErrorBarCase{"eleven", 11, true, 3480, 1890},
                                           ErrorBarCase{"twelve_fills_it", 12, true, 3795, 1575},
                                           ErrorBarCase{"thirty_fills_it", 30, true, 3795, 1575}),
                         [](const auto& info) { return std::string(info.param.name); });

// The time bar height falls by 632.5 for each second of average. At 1,5 s that gives 3795 -
// 948.75. At 6 s it reaches 0, and longer averages such as 9 also give 0.
TEST_F(ResultsBoard, TimeBarIsFullAtSixSeconds) {
    velondo::ResultsBoard board;
    board.history[2] = {"Anna", "13", "0", "1,5", "05/01/26"};
    drill::PresentHistogram(board, 1.0, p.main);
    EXPECT_DOUBLE_EQ(p.main.ShpIstogramma[2].height, 3795 - 632.5 * 1.5);
    board.history[2].average = "6";
    drill::PresentHistogram(board, 1.0, p.main);
    EXPECT_DOUBLE_EQ(p.main.ShpIstogramma[2].height, 0);
    board.history[2].average = "9";
    drill::PresentHistogram(board, 1.0, p.main);
    EXPECT_DOUBLE_EQ(p.main.ShpIstogramma[2].height, 0);
}

TEST_F(ResultsBoard, BarsFollowTheStretchedWindow) {
    p.scale.scaled = true;
    // A vertical stretch of 4/3 multiplies both the error bar's height and its top. One error at
    // 330 and 5040 becomes 440 and 6720.
    p.scale.fy = 15360.0 / 11520;
    drill::SetHistorySlot(p, 1, {"Anna", "13", "1", "3", "05/01/26"});
    EXPECT_DOUBLE_EQ(p.main.ShpErrori[1].height, 440);
    EXPECT_DOUBLE_EQ(p.main.ShpErrori[1].top, 6720);
    EXPECT_DOUBLE_EQ(p.main.ShpIstogramma[1].height, (3795 - 632.5 * 3) * p.scale.fy);
}

TEST_F(ResultsBoard, RebuildReadsTheSlotTexts) {
    // Slot 2 is written with a point and slot 3 stays empty. Rebuilding must parse both forms and
    // leave an empty slot's time bar at full height.
    drill::SetHistorySlot(p, 1, {"A", "13", "3", "2,0", "01/01/26"});
    drill::SetHistorySlot(p, 2, {"B", "13", "0", "9.5", "01/01/26"});
    drill::RebuildHistogram(p);
    EXPECT_DOUBLE_EQ(p.main.ShpIstogramma[1].height, 3795 - 632.5 * 2);
    // Three errors give 15 + 315 × 3 = 960, and the top is 5370 - 960 = 4410.
    EXPECT_DOUBLE_EQ(p.main.ShpErrori[1].height, 960);
    EXPECT_DOUBLE_EQ(p.main.ShpErrori[1].top, 4410);
    EXPECT_DOUBLE_EQ(p.main.ShpIstogramma[2].height, 0);  // over 6 s: full column
    EXPECT_DOUBLE_EQ(p.main.ShpErrori[2].height, 3795);   // "0": full, its flag hides it
    EXPECT_DOUBLE_EQ(p.main.ShpIstogramma[3].height, 3795);
}

TEST_F(ResultsBoard, ClearEmptiesEverythingButTheDetailRow) {
    Board(FullBoard());
    Enter({13, 2, "1,5"});
    ASSERT_TRUE(p.main.ShpErrori[1].visible);
    // Fills the hidden row 13 too, so the clear is shown to empty it as well.
    drill::SetRankingRow(p, 13, {"X", "13", "9", "9", "01/01/26"});
    drill::ClearResults(p);
    EXPECT_EQ(Row(1), "|||");
    EXPECT_EQ(Row(13), "|||");
    EXPECT_EQ(drill::HistorySlot(p.state.board, 1).date, "");
    EXPECT_FALSE(p.main.ShpErrori[1].visible);
    EXPECT_EQ(p.main.lblTempoRecord.caption, "");
    EXPECT_EQ(p.state.board.used, 0);
    // The detail row 0 keeps the last trial's average after the clear.
    EXPECT_EQ(p.main.lblMediaSec[0].caption, "1,5");
    // The inserted row index survives the clear, but its row is drawn black again.
    EXPECT_EQ(p.main.lblNomeGiocatore[p.state.board.inserted].foreColor, colors::Black);
}

// The hover index 100 stands for no slot pointed. Pointing at an empty slot, or leaving the slots,
// sets it and empties the detail row.
TEST_F(ResultsBoard, HoverCopiesAFilledSlotAndEmptiesForAnEmptyOne) {
    drill::SetHistorySlot(p, 3, {"Ugo", "15", "1", "2,2", "02/01/26"});
    drill::PointSlot(p, 3);
    EXPECT_EQ(p.state.board.hover, 3);
    EXPECT_EQ(Row(0), "Ugo|15|1|2,2");
    drill::PointSlot(p, 4);
    EXPECT_EQ(p.state.board.hover, 100);
    EXPECT_EQ(Row(0), "|||");
    drill::PointSlot(p, 3);
    drill::LeaveSlots(p);
    EXPECT_EQ(p.state.board.hover, 100);
    EXPECT_EQ(Row(0), "|||");
}

// Seventeen ticks on a running timer: the band alternates yellow and white for sixteen ticks. On
// the seventeenth it is still white, the timer is off, and the blink counter is back to 0.
TEST_F(ResultsBoard, RecordBlinksSixteenTimesAndEndsWhite) {
    p.main.TmrLampeggiaRecord.setEnabled(true);
    std::vector<Color> seen;
    for (int i = 0; i < 17; ++i) {
        drill::BlinkRecord(p);
        seen.push_back(p.main.ShpFasciaRecord.backColor);
    }
    EXPECT_EQ(seen[0], colors::Yellow);
    EXPECT_EQ(seen[15], colors::White);
    EXPECT_EQ(seen[16], colors::White);
    EXPECT_FALSE(p.main.TmrLampeggiaRecord.enabled());
    EXPECT_EQ(p.state.board.blink, 0);
}

// The board's own operations, on a value with no window behind it.
drill::FinishedTrial Finished(int notes, int errors, const std::string& average,
                              const std::string& name = "Anna") {
    // Every trial gets the same fixed date, so the expected rows can spell it out.
    return {notes, errors, average, name, "05/01/26"};
}

// A finished trial as the drill hands it to a board value: history advanced, then entered.
void EnterOn(velondo::ResultsBoard& b, const drill::FinishedTrial& t) {
    drill::AdvanceHistory(b);
    drill::EnterTrial(b, t, ',');
}

// On an empty board the first trial takes row 1 and the record. recordBroken and blinking stay
// false, so the first record is never announced as broken.
TEST(BoardValue, FirstTrialEntersRowOneAndBecomesTheRecordWithoutBlinking) {
    velondo::ResultsBoard b;
    EnterOn(b, Finished(13, 2, "1,5"));
    const TrialRow trial{"Anna", "13", "2", "1,5", "05/01/26"};
    EXPECT_EQ(b.inserted, 1);
    EXPECT_TRUE(b.insertedMarked);
    EXPECT_EQ(b.ranking[1], trial);
    EXPECT_EQ(b.record, (AbsoluteRecord{"Anna", "1,5", "05/01/26"}));
    EXPECT_FALSE(b.recordBroken);
    EXPECT_FALSE(b.blinking);
    EXPECT_EQ(b.used, 1);
    EXPECT_EQ(b.history[1], trial);
    EXPECT_TRUE(b.errorBarShown[1]);
    EXPECT_EQ(b.ranking[0], trial);  // the detail row
}

struct BoardEntryCase {
    const char* name;
    // Row i gets average "1,i" for i below 10, then "2,0", "2,1", "2,2" for rows 10 to 12. So R4
    // is 1,4 and R12 is 2,2.
    int rows;            // ranking rows filled: row i holds 13 notes, 0 errors, "1,i" … s
    bool row13;          // the hidden row 13 holds "Old13"
    std::string record;  // record time before the trial
    drill::FinishedTrial trial;
    int inserted;                    // the row it entered, 13 for none
    std::vector<std::string> names;  // rows 1..13 afterwards
    bool recordBroken;
    std::string recordAfter;
};

// gtest prints a failing parameter through this overload, so a failure shows the case name rather
// than the raw bytes of the struct.
void PrintTo(const BoardEntryCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Names(const velondo::ResultsBoard& b) {
    std::vector<std::string> out;
    // Reads rows 1 to 13 and leaves out the detail row 0, so the result lines up with the cases'
    // names vectors.
    for (int i = 1; i <= 13; ++i) out.push_back(b.ranking[static_cast<size_t>(i)].name);
    return out;
}

class BoardEntry : public ::testing::TestWithParam<BoardEntryCase> {};

TEST_P(BoardEntry, RanksByNotesThenErrorsThenSeconds) {
    const BoardEntryCase& c = GetParam();
    velondo::ResultsBoard b;
    for (int i = 1; i <= c.rows; ++i)
        b.ranking[static_cast<size_t>(i)] = {
            "R" + std::to_string(i), "13", "0",
            i < 10 ? "1," + std::to_string(i) : "2," + std::to_string(i - 10), "01/01/26"};
    if (c.row13) b.ranking[13] = {"Old13", "13", "9", "9", "01/01/26"};
    b.record.time = c.record;
    EnterOn(b, c.trial);
    EXPECT_EQ(b.inserted, c.inserted);
    // The trial is marked for red exactly when it entered a visible row.
    EXPECT_EQ(b.insertedMarked, c.inserted != 13);
    EXPECT_EQ(Names(b), c.names);
    EXPECT_EQ(b.recordBroken, c.recordBroken);
    EXPECT_EQ(b.blinking, c.recordBroken);
    EXPECT_EQ(b.record.time, c.recordAfter);
}

// Pads with empty names up to 13, so a case only lists the filled rows. Every row past those must
// then be empty.
std::vector<std::string> Rows(std::vector<std::string> names) {
    names.resize(13);
    return names;
}

// Traces: 1,25 lies between R2 (1,2) and R3 (1,3), so it takes row 3. 2,15 lies between R11 (2,1)
// and R12 (2,2), so it takes row 12 and pushes R12 over Old13. "Fast" has one error, so it ranks
// below both error-free rows, yet its 0,5 s still beats the 1,1 record, which goes by seconds
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardEntry,
    ::testing::Values(
        BoardEntryCase{"enters_at_row_three_and_moves_the_rest_down", 4, false, "1,1",
                       Finished(13, 0, "1,25", "New"), 3, Rows({"R1", "R2", "New", "R3", "R4"}),
                       false, "1,1"},
        BoardEntryCase{"row_twelve_moves_into_the_hidden_row", 12, true, "1,1",
                       Finished(13, 0, "2,15", "New"), 12,
                       Rows({"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10", "R11",
                             "New", "R12"}),
                       false, "1,1"},
        BoardEntryCase{"worse_than_row_twelve_changes_nothing", 12, true, "1,1",
                       Finished(13, 0, "3"), 13,
                       Rows({"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10", "R11",
                             "R12", "Old13"}),
                       false, "1,1"},
        BoardEntryCase{"more_notes_rank_above_fewer_errors", 2, false, "1,1",
                       Finished(17, 10, "5", "Long"), 1, Rows({"Long", "R1", "R2"}), false, "1,1"},
        BoardEntryCase{"a_full_tie_goes_above_the_older_trial", 3, false, "1,1",
                       Finished(13, 0, "1,2", "Tie"), 2, Rows({"R1", "Tie", "R2", "R3"}), false,
                       "1,1"},
        BoardEntryCase{"a_faster_trial_with_errors_is_the_new_record", 2, false, "1,1",
                       Finished(13, 1, "0,5", "Fast"), 3, Rows({"R1", "R2", "Fast"}), true, "0,5"},
        BoardEntryCase{"the_record_time_itself_does_not_beat_it", 1, false, "1,1",
                       Finished(13, 0, "1,1", "Same"), 1, Rows({"Same", "R1"}), false, "1,1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardValue, TheTwentyFirstTrialDropsTheOldestSlot) {
    velondo::ResultsBoard b;
    for (int i = 1; i <= 21; ++i) EnterOn(b, Finished(13, i % 13, "1,5", "T" + std::to_string(i)));
    EXPECT_EQ(b.used, 20);
    EXPECT_EQ(b.history[1].name, "T2");
    EXPECT_EQ(b.history[20].name, "T21");
    // T2 made 2 errors and T13 none: the bars' flags moved along with the texts.
    EXPECT_TRUE(b.errorBarShown[1]);
    EXPECT_FALSE(b.errorBarShown[12]);
    // A twenty-second trial with no errors shifts the slots again. The new slot 20 gets its flag
    // off.
    EnterOn(b, Finished(13, 0, "1,5", "T22"));
    EXPECT_EQ(b.used, 20);
    EXPECT_EQ(b.history[1].name, "T3");
    EXPECT_EQ(b.history[20].name, "T22");
    EXPECT_FALSE(b.errorBarShown[20]);
}

TEST(BoardValue, ClearingKeepsTheDetailRowAndTheInsertedRowButNotItsRed) {
    velondo::ResultsBoard b;
    EnterOn(b, Finished(13, 2, "1,5"));
    EnterOn(b, Finished(13, 1, "1,5", "Bea"));
    drill::ClearResults(b);
    EXPECT_EQ(b.ranking[1], TrialRow{});
    EXPECT_EQ(b.history[1], TrialRow{});
    EXPECT_FALSE(b.errorBarShown[1]);
    EXPECT_TRUE(b.record.empty());
    EXPECT_EQ(b.used, 0);
    // The detail row and the inserted index are not reset by the clear, only the red mark is.
    EXPECT_EQ(b.ranking[0].name, "Bea");
    EXPECT_EQ(b.inserted, 1);
    EXPECT_FALSE(b.insertedMarked);
}

TEST_F(ResultsBoard, PresenterDrawsOnlyTheInsertedRowRed) {
    velondo::ResultsBoard b;
    // All three trials tie at 1,5 with no errors, so each one goes above the last and takes row 1.
    for (const char* name : {"A", "B", "C"}) EnterOn(b, Finished(13, 0, "1,5", name));
    ASSERT_EQ(b.inserted, 1);  // a full tie goes above: each new trial took row 1
    // With one error, D ranks below the three error-free rows and takes row 4.
    EnterOn(b, Finished(13, 1, "1,5", "D"));
    ASSERT_EQ(b.inserted, 4);
    drill::PresentRanking(b, p.main);
    for (int row = 1; row <= 13; ++row)
        for (const ControlArray* cells :
             {&p.main.lblGraduatoria, &p.main.lblNomeGiocatore, &p.main.lblNumeroNote,
              &p.main.lblNumeroErrori, &p.main.lblMediaSec, &p.main.lblData})
            EXPECT_EQ((*cells)[row].foreColor, row == 4 ? colors::Red : colors::Black) << row;
    EXPECT_EQ(p.main.lblNomeGiocatore[4].caption, "D");
    EXPECT_EQ(p.main.lblNomeGiocatore[0].caption, "D");  // the detail row
    // After the clear, the same row 4 is drawn black and empty.
    drill::ClearResults(b);
    drill::PresentRanking(b, p.main);
    EXPECT_EQ(p.main.lblNomeGiocatore[4].foreColor, colors::Black);
    EXPECT_EQ(p.main.lblNomeGiocatore[4].caption, "");
}

TEST_F(ResultsBoard, PresenterDrawsTheRecordLineAndItsBlink) {
    velondo::ResultsBoard b;
    // Bea's 1,5 beats Ada's 2, which starts the blink. The loop below ticks until blinking ends,
    // drawing after each tick.
    EnterOn(b, Finished(13, 0, "2", "Ada"));
    EnterOn(b, Finished(13, 0, "1,5", "Bea"));
    ASSERT_TRUE(b.blinking);
    std::vector<Color> band;
    while (b.blinking) {
        drill::BlinkTick(b);
        drill::PresentRecord(b, p.main);
        band.push_back(p.main.ShpFasciaRecord.backColor);
    }
    // Sixteen toggles between white and yellow in four seconds, then it stays white.
    ASSERT_EQ(band.size(), 17u);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(band[i], i % 2 == 0 ? colors::Yellow : colors::White) << i;
    EXPECT_EQ(band[16], colors::White);
    EXPECT_EQ(p.main.lblNomeRecord.caption, "Bea");
    EXPECT_EQ(p.main.lblTempoRecord.caption, "1,5");
    EXPECT_EQ(p.main.lblDataRecord.caption, "05/01/26");
}

// A profile read from its lines shows its board at once: the ranking, the record and the
// bars of its history, with no other step after the reading.
TEST_F(ResultsBoard, AReadProfileIsDrawn) {
    testing::TestRig otherRig;
    Program& other = *otherRig.program;
    // The other program is wired the same way, so its fields can be filled through the drill calls
    // before its profile bytes are taken.
    InstallAll(other);
    drill::SetRankingRow(other, 1, {"Ugo", "15", "1", "2,5", "02/01/26"});
    drill::SetHistorySlot(other, 1, {"Ugo", "15", "3", "1", "02/01/26"});
    other.state.board.errorBarShown[1] = true;
    other.state.board.used = 1;
    other.state.board.record = {"Ugo", "2,5", "02/01/26"};
    // The profile goes out to bytes and back before ApplyProfile. The drawn window therefore
    // reflects only what survives the profile format.
    const storage::ProfileParse read = storage::ParseProfile(storage::ProfileBytes(other));
    ASSERT_FALSE(read.problem);
    storage::ApplyProfile(p, *read.values);
    EXPECT_EQ(Row(1), "Ugo|15|1|2,5");
    EXPECT_EQ(p.main.lblNomeGiocatore[1].caption, "Ugo");
    EXPECT_EQ(p.main.lblTempoRecord.caption, "2,5");
    EXPECT_EQ(p.main.lblNomeRecord.caption, "Ugo");
    EXPECT_TRUE(p.main.ShpErrori[1].visible);
    // The history slot's 3 errors give 15 + 315 × 3, and its 1 s average gives 3795 - 632.5.
    EXPECT_DOUBLE_EQ(p.main.ShpErrori[1].height, 15 + 315 * 3);
    EXPECT_DOUBLE_EQ(p.main.ShpIstogramma[1].height, 3795 - 632.5);
}

// The scripts set the board by the labels' names, and the panel follows.
TEST_F(ResultsBoard, FieldsSetByNameAreDrawn) {
    struct Set {
        const char* field;
        int index;
        const char* value;
    };
    // Index -1 is for a field with no index, such as TempoRecord. The fields ending in 2 write
    // history slot 5, so its 6 s average and its flag must reach the bars.
    for (const Set& f :
         {Set{"NomeGiocatore", 2, "Lia"}, Set{"Data", 2, "03/01/26"}, Set{"TempoRecord", -1, "1,7"},
          Set{"MediaSec2", 5, "6"}, Set{"Data2", 5, "03/01/26"}, Set{"ErrorBarShown", 5, "1"}}) {
        const FieldAccess* access = p.fields.find(f.field);
        ASSERT_TRUE(access) << f.field;
        // set must report success, and get must return the same text, before the window labels are
        // checked.
        ASSERT_TRUE(access->set(f.index, f.value)) << f.field;
        EXPECT_EQ(access->get(f.index), f.value) << f.field;
    }
    EXPECT_EQ(p.main.lblNomeGiocatore[2].caption, "Lia");
    EXPECT_EQ(p.main.lblData[2].caption, "03/01/26");
    EXPECT_EQ(p.main.lblTempoRecord.caption, "1,7");
    EXPECT_DOUBLE_EQ(p.main.ShpIstogramma[5].height, 0);  // 6 s fill the column
    EXPECT_TRUE(p.main.ShpErrori[5].visible);
}

struct AverageCase {
    const char* name;
    int tenths, notes;
    NumberFormat system;
    const char* text;
};

class Average : public ResultsBoard, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(Average, IsWrittenInSinglePrecisionAndReadBackOnAnySystem) {
    const AverageCase& c = GetParam();
    rig.locale.format_ = c.system;
    // The average is computed in float as tenths / 10 / notes. For 100 tenths over 13 notes that
    // is 10/13, which is written to seven significant digits as 0,7692308.
    float t = static_cast<float>(c.tenths) / 10.0f / static_cast<float>(c.notes);
    EXPECT_EQ(drill::FormatAverage(*p.ports.locale, t), c.text);
    ASSERT_TRUE(drill::ParseAverage(c.text));
    // Parsing the written text must give back the same float, within EXPECT_FLOAT_EQ's tolerance,
    // whatever system wrote it.
    EXPECT_FLOAT_EQ(*drill::ParseAverage(c.text), t);
}

// The cases show that when the locale's digits are not "0", the text is written with a comma and
// plain digits, even when the separator is a point. 1234,5 / 17 gives 72,61765.
INSTANTIATE_TEST_SUITE_P(
    Cases, Average,
    ::testing::Values(AverageCase{"exact", 195, 13, {",", "0"}, "1,5"},
                      AverageCase{"seven_digits", 100, 13, {",", "0"}, "0,7692308"},
                      AverageCase{"point_system", 100, 13, {".", "0"}, "0.7692308"},
                      AverageCase{"whole", 130, 13, {",", "0"}, "1"},
                      AverageCase{"long_trial", 12345, 17, {",", "0"}, "72,61765"},
                      // Persian and Arabic: a separator and digits outside Windows-1252
                      AverageCase{"persian", 100, 13, {"٫", "۰"}, "0,7692308"},
                      AverageCase{"arabic", 100, 13, {"٫", "٠"}, "0,7692308"},
                      AverageCase{"point_with_other_digits", 195, 13, {".", "٠"}, "1,5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty text, letters, a unit suffix and a doubled separator must all be refused rather than read
// as a number.
TEST(AverageText, OtherTextsDoNotParse) {
    for (const char* text : {"", "abc", "1,5 sec.", "1,,5"})
        EXPECT_FALSE(drill::ParseAverage(text)) << text;
}

}  // namespace
}  // namespace velondo
