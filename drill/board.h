#pragma once
// The results board's operations on the value alone: entering a finished trial, moving
// the history on, clearing, the hover and the record blink. The window follows through
// the presenters of drill/results.h.
#include <optional>
#include <string>
#include <string_view>

#include "domain/results.h"

namespace velondo::drill {

// Design of the board (twips inside panel 4).
namespace board {
constexpr int kRankedRows = kShownRows;
constexpr int kRows = kRankingRows;  // row 13 only receives row 12 when the rows move down
constexpr int kSlots = kHistorySlots;
constexpr double kColumnTop = 1575;
constexpr double kColumnHeight = 3795;
constexpr double kBaseline = 5370;  // kColumnTop + kColumnHeight
constexpr double kTwipsPerSecond = 632.5;
constexpr float kFullSeconds = 6;
constexpr int kFullErrors = 12;
constexpr int kBlinkTicks = 17;  // the tick that ends the blink: 16 toggles, ending white
}  // namespace board

// An average in seconds as the board writes it: single precision, up to 7 significant
// digits, with the given decimal separator ("0,7692308").
std::string FormatAverage(float seconds, char decimalSeparator);
// Reads an average written on any system: both "," and "." separate the decimals.
std::optional<float> ParseAverage(std::string_view text);

// A finished trial as the board receives it.
struct FinishedTrial {
    int notes = 13;
    int errors = 0;
    std::string average;  // as the drill wrote it
    std::string name;     // as typed, possibly empty
    std::string date;     // "dd/mm/yy"
};

// Whether a trial of n notes, e errors and t seconds per note ranks at or above a row.
bool RanksAbove(int n, int e, float t, const TrialRow& row);

// Makes room for the next trial: one more slot used, the oldest dropped past twenty.
void AdvanceHistory(ResultsBoard& b);
// The trial enters the ranking where it belongs (or not at all), may set the record, and
// fills the newest history slot, its error bar and the detail row. Its outcome is left in
// b.inserted, b.recordBroken and b.blinking.
void EnterTrial(ResultsBoard& b, const FinishedTrial& t, char decimalSeparator);
// Empties ranking, history and record; the detail row and `inserted` stay.
void ClearResults(ResultsBoard& b);

// Hover over history slot k (1..20), or over the panel outside the bars: the detail row.
void PointSlot(ResultsBoard& b, int slot);
void LeaveSlots(ResultsBoard& b);
// One tick of the record-line blink; false when it has ended.
bool BlinkTick(ResultsBoard& b);

// The bars of a history slot in design twips, read from its texts.
struct SlotBars {
    double coverHeight;            // the time cover over the column fill
    double errorTop, errorHeight;  // the error bar
};
SlotBars BarsOf(const TrialRow& slot);

}  // namespace velondo::drill
