/*
 * Holds the results board in p.state.board and draws it into the main window. Each change to the
 * board is followed by the presenter of the part it touched: a ranking row or a hover redraws the
 * ranking, a history slot or a history step redraws the histogram, a blink tick redraws the
 * record, and a new trial or a clear redraws all three. Member-pointer tables pair each text of
 * TrialRow with its label column, so the drawing and the field registration both loop over the
 * same five fields. InstallResults exposes the board as named fields whose setters redraw
 * everything.
 */
#include "drill/results.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "sound/sound.h"
#include "ui/options.h"
#include "ui/options_box.h"
#include "ui/panels.h"

namespace velondo::drill {

using namespace board;

namespace {

// The factor of bar tops and heights set while the window is stretched.
double K(const Program& p) { return p.scale.scaled ? p.scale.fy : 1.0; }

// The five texts of a trial, by field of TrialRow, and the label arrays that show them.
constexpr std::array<std::string TrialRow::*, 5> kFields{
    &TrialRow::name, &TrialRow::notes, &TrialRow::errors, &TrialRow::average, &TrialRow::date};
// Index c here must name the label column of kFields[c], since PresentRanking pairs the two arrays
// by index.
constexpr std::array<ControlArray MainWindow::*, 5> kRankingColumns{
    &MainWindow::lblNomeGiocatore, &MainWindow::lblNumeroNote, &MainWindow::lblNumeroErrori,
    &MainWindow::lblMediaSec, &MainWindow::lblData};

// Converts the board's int row and slot numbers into subscripts for its std::array members.
size_t At(int i) { return static_cast<size_t>(i); }

}  // namespace

char DecimalSeparator(const NumberFormat& system) {
    // Persian and Arabic write "٫" and their own digits: no Windows-1252 byte holds them,
    // and a file written with them would not read back.
    const bool usable =
        system.zeroDigit == "0" && (system.decimalPoint == "." || system.decimalPoint == ",");
    // Only the first character of decimalPoint is used. A system with digit "0" and point "."
    // gives '.', one with "," gives ','. Every other system falls back to ','.
    return usable ? system.decimalPoint[0] : ',';
}

std::string FormatAverage(const LocalePort& locale, float seconds) {
    // Delegates to the two-argument FormatAverage with the separator chosen for this system's
    // number format.
    return FormatAverage(seconds, DecimalSeparator(locale.numberFormat()));
}

std::string Today(const Clock& clock) {
    DateTime d = clock.now();
    char buf[16];
    // Each part is reduced modulo 100, so the year keeps only its last two digits. The result is
    // always eight characters, which fits the 16-byte buffer with its terminator.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.day % 100, d.month % 100, d.year % 100);
    return buf;
}

TrialTexts RankingRow(const ResultsBoard& b, int row) { return b.ranking[At(row)]; }

// Each setter writes the board first and then redraws only the part that shows it: the ranking
// here, the histogram at the window's current stretch in SetHistorySlot.
void SetRankingRow(Program& p, int row, const TrialTexts& t) {
    p.state.board.ranking[At(row)] = t;
    PresentRanking(p.state.board, p.main);
}

TrialTexts HistorySlot(const ResultsBoard& b, int slot) { return b.history[At(slot)]; }

void SetHistorySlot(Program& p, int slot, const TrialTexts& t) {
    p.state.board.history[At(slot)] = t;
    PresentHistogram(p.state.board, K(p), p.main);
}

// Captions cover rows 0..kRows, including detail row 0. Colours cover only rows 1..kRows, so the
// detail row keeps whatever colour it was designed with.
void PresentRanking(const ResultsBoard& b, MainWindow& m) {
    for (int row = 0; row <= kRows; ++row)
        for (size_t c = 0; c < kFields.size(); ++c)
            (m.*kRankingColumns[c])[row].caption = b.ranking[At(row)].*kFields[c];
    for (int row = 1; row <= kRows; ++row) {
        // Only the row just inserted turns red, and only while insertedMarked is set. Every other
        // row, the rank number column included, is reset to black on each call.
        const bool red = b.insertedMarked && row == b.inserted;
        for (ControlArray* a : {&m.lblGraduatoria, &m.lblNomeGiocatore, &m.lblNumeroNote,
                                &m.lblNumeroErrori, &m.lblMediaSec, &m.lblData})
            (*a)[row].foreColor = red ? colors::Red : colors::Black;
    }
}

void PresentRecord(const ResultsBoard& b, MainWindow& m) {
    m.lblNomeRecord.caption = b.record.name;
    m.lblTempoRecord.caption = b.record.time;
    m.lblDataRecord.caption = b.record.date;
    // The band toggles on every tick of the blink, yellow on the odd ones; it ends white.
    m.ShpFasciaRecord.backColor = m.ShpFasciaRecord.fillColor =
        b.blink % 2 == 1 ? colors::Yellow : colors::White;
}

// Every slot 1..kSlots gets the same scaled column top. Cover and error-bar geometry come from
// BarsOf on the slot's texts and are multiplied by k; for example, with k at 1.5 a cover height of
// 600 becomes 900. Visibility is copied unscaled from errorBarShown.
void PresentHistogram(const ResultsBoard& b, double k, MainWindow& m) {
    for (int i = 1; i <= kSlots; ++i) {
        const SlotBars bars = BarsOf(b.history[At(i)]);
        m.ShpIstogramma[i].top = k * kColumnTop;
        m.ShpIstogramma[i].height = k * bars.coverHeight;
        m.ShpErrori[i].top = k * bars.errorTop;
        m.ShpErrori[i].height = k * bars.errorHeight;
        m.ShpErrori[i].visible = b.errorBarShown[At(i)];
    }
}

void PresentResults(Program& p) {
    PresentRanking(p.state.board, p.main);
    PresentRecord(p.state.board, p.main);
    PresentHistogram(p.state.board, K(p), p.main);
}

// The board steps its history first, and then only the histogram is redrawn.
void AdvanceHistory(Program& p) {
    AdvanceHistory(p.state.board);
    PresentHistogram(p.state.board, K(p), p.main);
}

// The new row is built from the trial's notes, errors and average, the name box text and today's
// date, with the system's separator. The blink timer then follows the board's blinking flag. A
// full redraw is needed because the ranking, the record and the histogram can all change.
void EnterTrial(Program& p) {
    const Trial& trial = p.state.trial;
    ResultsBoard& b = p.state.board;
    EnterTrial(b,
               {trial.notes, trial.errors, trial.average, p.main.TxtNomeAlunno.text,
                Today(*p.ports.clock)},
               DecimalSeparator(p.ports.locale->numberFormat()));
    p.main.TmrLampeggiaRecord.setEnabled(b.blinking);
    PresentResults(p);
}

void RebuildHistogram(Program& p) { PresentResults(p); }

// The blink timer is stopped together with the clear, so no BlinkRecord tick runs on the emptied
// record.
void ClearResults(Program& p) {
    ClearResults(p.state.board);
    p.main.TmrLampeggiaRecord.setEnabled(false);
    PresentResults(p);
}

// Hovering changes the detail row 0, which the ranking draws, so only the ranking is redrawn here
// and in LeaveSlots.
void PointSlot(Program& p, int slot) {
    PointSlot(p.state.board, slot);
    PresentRanking(p.state.board, p.main);
}

void LeaveSlots(Program& p) {
    LeaveSlots(p.state.board);
    PresentRanking(p.state.board, p.main);
}

void BlinkRecord(Program& p) {
    // BlinkTick's result decides whether the timer keeps running, so the blink stops itself when
    // the board says so.
    p.main.TmrLampeggiaRecord.setEnabled(BlinkTick(p.state.board));
    PresentRecord(p.state.board, p.main);
}

void OpenResultsPanel(Program& p) { ui::OpenInGroup(p, Option::Results); }

void CloseResultsPanel(Program& p) {
    ui::CloseInGroup(p, Option::Results);
    // The statistics are opened from the results and close with them.
    ui::ShowPanel(p, Panel::Statistics, false);
    // Reopened, the panel shows no detail until a history bar is pointed at.
    p.state.board.hover = kNoHover;
    // Clearing the hover and detail row 0 together keeps the two consistent when the panel next
    // opens.
    p.state.board.ranking[0] = {};
    PresentRanking(p.state.board, p.main);
}

namespace {

// A field of the board for the scripts and the dump: its text, and its text set followed
// by the drawing of what shows it.
template <typename Get, typename Set>
FieldAccess BoardField(Program& p, int lo, int hi, Get get, Set set) {
    // Both lambdas capture p by reference, so the Program must outlive the registry entries. The
    // setter never refuses a text and always redraws all three presenters, whichever field
    // changed.
    return {lo, hi, [&p, get](int i) { return get(p.state.board, i); },
            [&p, set](int i, const std::string& v) {
                set(p.state.board, i, v);
                PresentResults(p);
                return true;
            }};
}

}  // namespace

void InstallResults(Program& p) {
    FieldRegistry& f = p.fields;
    ResultsBoard& b = p.state.board;
    // These fields are bound directly to the board's members, and setting them through the
    // registry does not redraw anything.
    f.add("Inserimento", b.inserted);
    f.add("RecordCompiuto", b.recordBroken);
    f.add("lampeggiaRecord", b.blink);
    f.add("NumIsto", b.used);
    f.add("MouseMove", b.hover);
    // Whether a slot's error bar shows, as the profile stores it.
    f.addCustom("ErrorBarShown", BoardField(
                                     p, 1, kSlots,
                                     [](const ResultsBoard& b, int i) {
                                         return std::string(b.errorBarShown[At(i)] ? "1" : "0");
                                     },
                                     [](ResultsBoard& b, int i, const std::string& v) {
                                         // Only "1" shows the bar. Any other text, such as "0", ""
                                         // or "true", hides it.
                                         b.errorBarShown[At(i)] = v == "1";
                                     }));
    // The ranking rows (0 the detail row) and the history slots, by their labels' names.
    static constexpr std::array<const char*, 5> kNames{"NomeGiocatore", "NumeroNote",
                                                       "NumeroErrori", "MediaSec", "Data"};
    // Each of the five names is registered twice. The plain name reaches ranking rows 0..kRows,
    // and the name with "2" appended reaches history slots 1..kSlots; for example, "NumeroNote"
    // and "NumeroNote2". kNames must follow the order of kFields.
    for (size_t c = 0; c < kFields.size(); ++c) {
        const auto field = kFields[c];
        f.addCustom(kNames[c],
                    BoardField(
                        p, 0, kRows,
                        [field](const ResultsBoard& b, int i) { return b.ranking[At(i)].*field; },
                        [field](ResultsBoard& b, int i, const std::string& v) {
                            b.ranking[At(i)].*field = v;
                        }));
        f.addCustom(std::string(kNames[c]) + "2",
                    BoardField(
                        p, 1, kSlots,
                        [field](const ResultsBoard& b, int i) { return b.history[At(i)].*field; },
                        [field](ResultsBoard& b, int i, const std::string& v) {
                            b.history[At(i)].*field = v;
                        }));
    }
    static constexpr std::array<std::string AbsoluteRecord::*, 3> kRecord{
        &AbsoluteRecord::name, &AbsoluteRecord::time, &AbsoluteRecord::date};
    static constexpr std::array<const char*, 3> kRecordNames{"NomeRecord", "TempoRecord",
                                                             "DataRecord"};
    // The record's three texts are scalar fields (bounds -1, -1), so the setter lambdas ignore
    // their index.
    for (size_t r = 0; r < kRecord.size(); ++r) {
        const auto field = kRecord[r];
        f.addCustom(
            kRecordNames[r],
            BoardField(
                p, -1, -1, [field](const ResultsBoard& b, int) { return b.record.*field; },
                [field](ResultsBoard& b, int, const std::string& v) { b.record.*field = v; }));
    }

    // The panel closes if the Results option is on and opens otherwise. The click sound follows
    // unless SilentClicks is set or program noises are off.
    options::Own(p, Option::Results, [](Program& prog) {
        if (prog.state.options.on(Option::Results))
            CloseResultsPanel(prog);
        else
            OpenResultsPanel(prog);
        if (!prog.state.SilentClicks && sound::ProgramNoisesOn(prog.state.options))
            sound::PlaySound(prog, sound::players::Click);
    });
    p.handlers.add("lblPassaMouse", "MouseMove", [](Program& prog, const Event& e) {
        // Move events from indices outside 1..kSlots are ignored.
        if (e.index >= 1 && e.index <= kSlots) PointSlot(prog, e.index);
    });
    // Registered only for the index of Panel::Results. Moving over that frame, outside the bars,
    // clears the hover.
    p.handlers.add("FraSpiegazioni", "MouseMove", static_cast<int>(Panel::Results),
                   static_cast<int>(Panel::Results),
                   [](Program& prog, const Event&) { LeaveSlots(prog); });
    p.handlers.add("TmrLampeggiaRecord", "Timer",
                   [](Program& prog, const Event&) { BlinkRecord(prog); });
}

}  // namespace velondo::drill
