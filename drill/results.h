#pragma once
// The results board of the profile in use (p.state.board): ranking rows 1..12 (and the
// hidden overflow row 13), the absolute record, the last twenty trials with their two
// histograms, and the detail row 0 under the histograms. The board's values are the
// truth; the presenters draw them into the results panel.
#include <string>

#include "core/program.h"
#include "drill/board.h"

namespace velondo::drill {

// An average in seconds as this system writes it ("0,7692308").
std::string FormatAverage(const LocalePort& locale, float seconds);
// The decimal separator of averages: the system's where it is a point or a comma with the
// digits 0 … 9, which every system reads back; the decimal comma otherwise.
char DecimalSeparator(const NumberFormat& system);
// Today as "dd/mm/yy".
std::string Today(const Clock& clock);

// One row of the ranking, one slot of the history or the detail row: five texts.
using TrialTexts = TrialRow;
TrialTexts RankingRow(const ResultsBoard& b, int row);
void SetRankingRow(Program& p, int row, const TrialTexts& t);
TrialTexts HistorySlot(const ResultsBoard& b, int slot);
void SetHistorySlot(Program& p, int slot, const TrialTexts& t);

// The presenters: the only writers of the results panel's captions, colours, bar heights
// and error-bar visibility. k stretches the bars with the window (1 at design size).
void PresentRanking(const ResultsBoard& b, MainWindow& m);
void PresentRecord(const ResultsBoard& b, MainWindow& m);
void PresentHistogram(const ResultsBoard& b, double k, MainWindow& m);
// All three, with the window's current stretch.
void PresentResults(Program& p);

// The end of a trial, in the order the drill calls them: the history moves on, then the
// trial of p.state.trial, typed under the name in the name box, enters the board.
void AdvanceHistory(Program& p);
void EnterTrial(Program& p);

// After a profile was read: the board's bars and texts are drawn anew.
void RebuildHistogram(Program& p);
void ClearResults(Program& p);

// Hover over history slot k (1..20), or over the panel outside the bars.
void PointSlot(Program& p, int slot);
void LeaveSlots(Program& p);
// One tick of the record-line blink.
void BlinkRecord(Program& p);

// The "Dati" panel button: opens or closes the results panel.
void OpenResultsPanel(Program& p);
void CloseResultsPanel(Program& p);

void DesignResultsPanel(Program& p);
void InstallResults(Program& p);

}  // namespace velondo::drill
