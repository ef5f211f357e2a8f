/*
 * Lays out and fills the statistics panel. It holds a map of errors and times by staff position
 * and spelling class, a list of misreads, and three day charts for notes, median time and error
 * rate. DesignStatisticsPanel sets up every control once and hides the ones that change. The open,
 * clef and span handlers store their choice in p.state.statistics, then CurrentStatistics reads
 * the journal and PresentStatistics redraws. CurrentStatistics gives either figures or a problem
 * text, and PresentStatistics shows the problem label exactly when there are no figures. Map cells
 * and chart marks are placed again on each redraw, scaled to the window.
 */
#include "journal/panel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "journal/recording.h"
#include "notation/notation.h"
#include "ui/panels.h"

namespace velondo::journal {

namespace {

// The panel's grid, in design twips (15 a pixel), inside the panel of 15030 × 6110.
constexpr double kPx = 15;
// The map is a position label column of 120 px followed by one 72 px column per spelling class.
constexpr double kMapLeft = 10 * kPx, kLabelWidth = 120 * kPx, kCellWidth = 72 * kPx;
constexpr double kHeadTop = 38 * kPx, kHeadHeight = 16 * kPx;
// The rows share 322 px, 18 px at most each.
constexpr double kRowsTop = 56 * kPx, kRowsBottom = 378 * kPx, kMaxRowHeight = 18 * kPx;
constexpr double kConfusionsTop = 382 * kPx;
// The right column holds the misreads, the buttons and the charts.
constexpr double kRightLeft = 505 * kPx, kRightWidth = 487 * kPx;
constexpr double kMisreadTop = 38 * kPx, kLineHeight = 16 * kPx;
constexpr double kButtonsTop = 186 * kPx, kButtonHeight = 20 * kPx;
// Three stacked bands of 60 px each, with a 14 px title at the top of each band.
constexpr double kChartsTop = 212 * kPx, kBandHeight = 60 * kPx, kBandLabel = 14 * kPx;
// The date labels sit right below the third band, at 212 + 180 = 392 px.
constexpr double kDatesTop = kChartsTop + 3 * kBandHeight;
constexpr int kCharts = 3;

// By shade, from no error to the most errors; the figures are written on every cell, so the
// map reads the same without colour.
constexpr std::array<Color, kMaxShade + 1> kShadeColours{Rgb(214, 240, 214), Rgb(250, 240, 190),
                                                         Rgb(250, 212, 150), Rgb(245, 172, 122),
                                                         Rgb(235, 124, 110)};
constexpr Color kTooFewColour = Rgb(236, 236, 236);
constexpr Color kTooFewText = Rgb(110, 110, 110);
constexpr Color kChosen = colors::LightRed;
constexpr Color kBarColour = Rgb(110, 150, 200);

// The panel's own grid drawn at the window's scale, as the layout scaled every design box.
void Place(Control& c, const ScaleFactors& k, double l, double t, double w, double h) {
    // The design box is multiplied by the window's horizontal and vertical factors. A height of 0
    // draws the chart lines flat.
    c.move(l * k.fx, t * k.fy, w * k.fx, h * k.fy);
}
// Font sizes change only when the layout was scaled.
double Font(const ScaleFactors& k, double points) { return k.scaled ? points * k.ff : points; }

// Statistics need a journal port and a writable data folder, the same condition the export checks.
bool Kept(const Program& p) { return p.ports.journal != nullptr && p.dataWritable(); }

// Today's local midnight as a day number, the same count DayOf gives the journal's times.
int Today(const Program& p) {
    const DateTime t = p.ports.clock->now();
    return DayOf(LocalMsOf(t.year, t.month, t.day));
}

// The clef is clamped to a valid one, so any number gets a name.
std::string ClefName(int clef) {
    return std::string(
        notation::Clef(notation::ClefNumber{std::clamp(clef, 1, notation::kClefs)}).name);
}

// Places in unscaled design units. The map and chart controls are placed again with Place each
// time they are presented.
void Text(Control& c, Control* parent, double l, double t, double w, double h, double size,
          Align align = Align::Left) {
    c.parent = parent;
    c.move(l, t, w, h);
    c.fontSize = size;
    c.align = align;
    c.opaque = false;
    c.wordWrap = false;
    c.centredVertically = true;
}

// A Text, centred, made opaque white with a bold face and a border.
void Button(Control& c, Control* parent, double l, double t, double w, double h) {
    Text(c, parent, l, t, w, h, 8.25, Align::Center);
    c.opaque = true;
    c.border = true;
    c.bold = true;
    c.backColor = colors::White;
}

// The rows of the map that are drawn: the five lines of the staff always, and every position
// between them and the highest and lowest notes answered.
std::vector<const StatRow*> ShownRows(const Statistics& s) {
    // Positions 12 and 20 are the bottom and top lines of the staff, so the staff always shows.
    // Any non-empty cell widens the range: a note answered at position 23 shows rows 12 to 23.
    int top = 20, bottom = 12;
    for (const StatRow& row : s.rows)
        for (const StatCell& cell : row.cells)
            if (cell.state != CellState::Empty) {
                top = std::max(top, row.position);
                bottom = std::min(bottom, row.position);
            }
    std::vector<const StatRow*> shown;
    for (const StatRow& row : s.rows)
        if (row.position <= top && row.position >= bottom) shown.push_back(&row);
    return shown;
}

void PresentMap(const Statistics* s, const ScaleFactors& k, MainWindow& m) {
    // Without figures there are no rows, so every row and cell below is hidden.
    const std::vector<const StatRow*> rows = s ? ShownRows(*s) : std::vector<const StatRow*>{};
    // The height is capped at 18 px, which holds while the rows fit. For example, 23 rows give
    // 322/23 = 14 px each.
    const double height =
        rows.empty()
            ? kMaxRowHeight
            : std::min(kMaxRowHeight, (kRowsBottom - kRowsTop) / static_cast<double>(rows.size()));
    // Thresholds on the unscaled height: 15 px or more gets 8.25 pt, 12 px or more gets 7 pt, and
    // smaller rows get 6 pt. A 14 px row gets 7 pt.
    const double font = height >= 15 * kPx ? 8.25 : height >= 12 * kPx ? 7 : 6;
    // The headings show only when the map has rows.
    for (int h = 0; h <= 5; ++h) m.lblStatIntestazione[h].visible = !rows.empty();
    // All 31 row slots are visited, so slots left over from a longer map are hidden.
    for (int r = 1; r <= 31; ++r) {
        const StatRow* row =
            r <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r - 1)] : nullptr;
        const double top = kRowsTop + (r - 1) * height;
        Control& label = m.lblStatRiga[r];
        label.visible = row != nullptr;
        if (row) {
            label.caption = row->natural + "  " + row->place;
            // The five lines of the staff stand out, as on the staff.
            label.bold = row->position >= 12 && row->position <= 20 && row->position % 2 == 0;
            Place(label, k, kMapLeft, top, kLabelWidth, height);
            label.fontSize = Font(k, font);
        }
        for (int c = 1; c <= kClassCount; ++c) {
            // Cells are numbered by row from 1. With five classes, row 2 class 3 is cell (2−1)·5 +
            // 3 = 8.
            Control& cell = m.lblStatCella[(r - 1) * kClassCount + c];
            cell.visible = row != nullptr;
            if (!row) continue;
            const StatCell& v = row->cells[static_cast<size_t>(c - 1)];
            Place(cell, k, kMapLeft + kLabelWidth + (c - 1) * kCellWidth, top, kCellWidth, height);
            cell.fontSize = Font(k, font);
            // Cells with too few answers are grey and italic, showing the error figure alone.
            cell.foreColor = v.state == CellState::TooFew ? kTooFewText : colors::Black;
            cell.italic = v.state == CellState::TooFew;
            switch (v.state) {
                case CellState::Empty:
                    cell.caption.clear();
                    cell.backColor = colors::White;
                    break;
                case CellState::TooFew:
                    cell.caption = v.errorText;
                    cell.backColor = kTooFewColour;
                    break;
                case CellState::Shown:
                    cell.caption = v.errorText + "   " + v.timeText;
                    // A missing shade counts as 0, the no-error colour.
                    cell.backColor = kShadeColours[static_cast<size_t>(v.shade.value_or(0))];
                    break;
            }
        }
    }
}

// The heading shows whenever there are figures. An empty misread list still shows one line with
// the no-misread text. Captions are set even on hidden lines.
void PresentMisreads(const Statistics* s, MainWindow& m) {
    m.lblStatErrori[0].visible = s != nullptr;
    for (int i = 1; i <= kMaxMisreadLines; ++i) {
        Control& line = m.lblStatErrori[i];
        const bool listed = s && i <= static_cast<int>(s->misreads.size());
        line.visible = listed || (s && s->misreads.empty() && i == 1);
        line.caption =
            listed ? s->misreads[static_cast<size_t>(i - 1)].text : std::string(texts::NoMisread);
    }
}

// A value of the chart band k as a height above its base line, up to the band's drawing room.
double BandY(int k, double fraction) {
    // The base line sits 2 px above the bottom of the band, and the drawing room is 60 − 14 − 4 =
    // 42 px. A fraction of 0.5 in band 0 gives (212 + 60 − 2) − 21 = 249 px. The fraction is
    // clamped, so values above the maximum stay inside the band.
    const double base = kChartsTop + (k + 1) * kBandHeight - 2 * kPx;
    const double room = kBandHeight - kBandLabel - 4 * kPx;
    return base - std::clamp(fraction, 0.0, 1.0) * room;
}

std::string PercentText(double rate) {
    // Rounds halves up: a rate of 0.125 gives 12.5 + 0.5 = 13, written "13%".
    return std::to_string(static_cast<int>(std::floor(rate * 100 + 0.5))) + "%";
}

void PresentCharts(const Statistics* s, const StatisticsChoice& choice, const ScaleFactors& k,
                   const std::string& decimalPoint, MainWindow& m) {
    // The series follows the chosen span: the long one only when days equals kLongSpanDays.
    const DaySeries* series =
        s ? (choice.days == kLongSpanDays ? &s->lastLongDays : &s->lastDays) : nullptr;
    const int n = series ? static_cast<int>(series->points.size()) : 0;
    for (int k = 0; k < kCharts; ++k) {
        m.lblStatGrafico[k].visible = series != nullptr;
        m.LinStatAsse[k + 1].visible = series != nullptr;
    }
    // The first and last date labels need at least one point.
    m.lblStatGrafico[3].visible = m.lblStatGrafico[4].visible = n > 0;
    for (int i = 0; i <= 1; ++i) {
        m.lblStatGiorni[i].visible = series != nullptr;
        // Button 0 is the short span and button 1 the long one. The chosen one is red.
        const bool chosen = (i == 0) == (choice.days != kLongSpanDays);
        m.lblStatGiorni[i].backColor = chosen ? kChosen : colors::White;
    }
    if (series) {
        m.lblStatGrafico[0].caption = std::string(texts::NotesChart) + texts::ChartMaximum +
                                      std::to_string(series->maxNotes) + ")";
        m.lblStatGrafico[1].caption = std::string(texts::TimeChart) + texts::ChartMaximum +
                                      SecondsText(series->maxMedianMs, decimalPoint) + ")";
        m.lblStatGrafico[2].caption = std::string(texts::ErrorChart) + texts::ChartMaximum +
                                      PercentText(series->maxErrorRate) + ")";
    }
    if (n > 0) {
        m.lblStatGrafico[3].caption = series->points.front().date;
        m.lblStatGrafico[4].caption = series->points.back().date;
    }
    // Each day gets an equal share of the right column. std::max keeps the division valid when
    // there are no points; 30 points give about 16 px each.
    const double slot = kRightWidth / std::max(n, 1);
    // Every day control up to the long span is hidden first. Then only the first n are shown, so a
    // shorter span clears what a longer one drew.
    for (int i = 1; i <= kLongSpanDays; ++i) {
        Control& bar = m.ShpStatBarra[i];
        Control& time = m.LinStatTempo[i];
        Control& errors = m.LinStatErrori[i];
        bar.visible = time.visible = errors.visible = false;
        if (i > n) continue;
        const DayPoint& d = series->points[static_cast<size_t>(i - 1)];
        const double left = kRightLeft + (i - 1) * slot;
        // The bar runs from its value down to the band's base line, 70% of the slot wide and
        // centred.
        if (d.notes > 0 && series->maxNotes > 0) {
            const double top = BandY(0, static_cast<double>(d.notes) / series->maxNotes);
            Place(bar, k, left + slot * 0.15, top, slot * 0.7, BandY(0, 0) - top);
            bar.visible = true;
        }
        // Each day's figure is a step across its own slot: a day without practice is a gap.
        if (d.medianMs && series->maxMedianMs > 0) {
            const double y = BandY(1, static_cast<double>(*d.medianMs) / series->maxMedianMs);
            // A flat line across the whole slot. Days without a median draw nothing, which leaves
            // the gap.
            Place(time, k, left, y, slot, 0);
            time.visible = true;
        }
        if (d.errorRate && series->maxErrorRate > 0) {
            const double y = BandY(2, *d.errorRate / series->maxErrorRate);
            Place(errors, k, left, y, slot, 0);
            errors.visible = true;
        }
    }
}

}  // namespace

// The choice, student and decimal point are filled before any early return, so the title and
// buttons are right even when a problem is shown.
StatisticsShown CurrentStatistics(Program& p) {
    StatisticsShown shown;
    shown.choice = p.state.statistics;
    shown.student = p.main.TxtNomeAlunno.text;
    shown.decimalPoint = p.ports.locale->numberFormat().decimalPoint;
    if (!Kept(p)) {
        shown.problem = texts::NoJournal;
        return shown;
    }
    // Flushing first puts the trial that just ended into the figures.
    Flush(p);  // the trial just ended is in the figures
    const int today = Today(p);
    // Always reads the whole long span ending today, so both day series come from one read
    // whatever span is chosen.
    const auto tallies =
        p.ports.journal->tallies(shown.student, shown.choice.clef, today - (kLongSpanDays - 1));
    // No tallies at all means the journal could not be read.
    if (!tallies) {
        shown.problem = texts::Unreadable;
        return shown;
    }
    // Nothing tallied for this student in this clef. The text names the student and the clef, or
    // uses the nameless form when the name box is empty.
    if (tallies->cells.empty()) {
        shown.problem = shown.student.empty() ? std::string(texts::EmptyNoName)
                                              : texts::Empty + shown.student + " in chiave di " +
                                                    ClefName(shown.choice.clef) + ".";
        return shown;
    }
    shown.figures = ComputeStatistics(*tallies, shown.choice.clef, today, shown.decimalPoint);
    return shown;
}

// Sets the title and the clef highlight, then draws each part. A null figures pointer makes each
// part hide what it owns.
void PresentStatistics(const StatisticsShown& shown, const ScaleFactors& scale, MainWindow& m) {
    m.lblStatTitolo.caption =
        shown.student.empty() ? std::string(texts::NoName) : texts::Title + shown.student;
    for (int c = 1; c <= notation::kClefs; ++c) {
        m.lblStatChiave[c].backColor = c == shown.choice.clef ? kChosen : colors::White;
    }
    m.lblStatVuoto.caption = shown.problem;
    m.lblStatVuoto.visible = !shown.figures;
    const Statistics* s = shown.figures ? &*shown.figures : nullptr;
    PresentMap(s, scale, m);
    PresentMisreads(s, m);
    m.lblStatConfusioni.caption = s ? s->confusions : std::string();
    m.lblStatConfusioni.visible = s && !s->confusions.empty();
    PresentCharts(s, shown.choice, scale, shown.decimalPoint, m);
}

// Does nothing while a trial runs. The panel starts on the exercise's clef, clamped to a valid
// one, and is shown before it is filled.
void OpenStatistics(Program& p) {
    if (p.state.trial.running()) return;
    p.state.statistics.clef = std::clamp(p.state.settings.clef, 1, notation::kClefs);
    ui::ShowPanel(p, Panel::Statistics, true);
    PresentStatistics(CurrentStatistics(p), p.scale, p.main);
}

void CloseStatistics(Program& p) { ui::ShowPanel(p, Panel::Statistics, false); }

// Ignores clef numbers out of range and clicks while the panel is hidden.
void ChooseStatisticsClef(Program& p, int clef) {
    if (clef < 1 || clef > notation::kClefs || !ui::PanelShown(p, Panel::Statistics)) return;
    p.state.statistics.clef = clef;
    PresentStatistics(CurrentStatistics(p), p.scale, p.main);
}

void ChooseStatisticsSpan(Program& p, int days) {
    if (!ui::PanelShown(p, Panel::Statistics)) return;
    // Any value other than the long span counts as the short span.
    p.state.statistics.days = days == kLongSpanDays ? kLongSpanDays : kShortSpanDays;
    PresentStatistics(CurrentStatistics(p), p.scale, p.main);
}

void DesignStatisticsPanel(Program& p) {
    MainWindow& m = p.main;
    Control* panel = &m.panel(Panel::Statistics);

    Control& open = m.lblApriStatistiche;
    // The open button sits on the results panel, in design twips given directly.
    Button(open, &m.panel(Panel::Results), 210, 5625, 1800, 330);
    open.caption = texts::Open;
    open.toolTip = "Errori e tempi per nota, note sbagliate più spesso, progressi";

    Text(m.lblStatTitolo, panel, kMapLeft, 6 * kPx, 480 * kPx, 26 * kPx, 13.5);
    m.lblStatTitolo.bold = m.lblStatTitolo.italic = true;
    // Each clef's button as wide as its name needs.
    constexpr std::array<double, 8> kClefLefts{0, 500, 566, 632, 726, 798, 864, 934};
    constexpr std::array<double, 8> kClefWidths{0, 63, 63, 91, 69, 63, 67, 58};
    for (int c = 1; c <= notation::kClefs; ++c) {
        Control& b = m.lblStatChiave[c];
        Button(b, panel, kClefLefts[static_cast<size_t>(c)] * kPx, 8 * kPx,
               kClefWidths[static_cast<size_t>(c)] * kPx, 22 * kPx);
        b.fontSize = 7.5;
        b.caption = ClefName(c);
        b.toolTip = "Statistiche in chiave di " + ClefName(c);
    }
    Text(m.lblStatIntestazione[0], panel, kMapLeft, kHeadTop, kLabelWidth, kHeadHeight, 8.25);
    m.lblStatIntestazione[0].caption = texts::PositionHeading;
    for (int c = 1; c <= kClassCount; ++c) {
        Control& h = m.lblStatIntestazione[c];
        Text(h, panel, kMapLeft + kLabelWidth + (c - 1) * kCellWidth, kHeadTop, kCellWidth,
             kHeadHeight, 7.5, Align::Center);
        h.caption = std::string(notation::kSpellingFacts[static_cast<size_t>(c - 1)].caption);
        h.foreColor = notation::kSpellingFacts[static_cast<size_t>(c - 1)].colour;
    }
    for (int h = 0; h <= kClassCount; ++h) m.lblStatIntestazione[h].bold = true;
    for (int r = 1; r <= 31; ++r) {
        // Every row label starts at the first row's place; PresentMap moves and shows the ones in
        // use.
        Text(m.lblStatRiga[r], panel, kMapLeft, kRowsTop, kLabelWidth, kMaxRowHeight, 8.25);
        m.lblStatRiga[r].visible = false;
    }
    // One cell per row and class, numbered from 1, as PresentMap indexes them.
    for (int i = 1; i <= 31 * kClassCount; ++i) {
        Control& cell = m.lblStatCella[i];
        Text(cell, panel, kMapLeft, kRowsTop, kCellWidth, kMaxRowHeight, 8.25, Align::Center);
        cell.opaque = true;
        cell.border = true;
        cell.borderColor = colors::Silver;
        cell.visible = false;
    }
    // The problem text covers the top of the map area, which is empty whenever it shows.
    Text(m.lblStatVuoto, panel, kMapLeft, kRowsTop, 470 * kPx, 120 * kPx, 9.75, Align::Center);
    m.lblStatVuoto.wordWrap = true;
    m.lblStatVuoto.bold = true;
    m.lblStatVuoto.foreColor = colors::DarkRed;

    Text(m.lblStatConfusioni, panel, kMapLeft, kConfusionsTop, 478 * kPx, 16 * kPx, 8.25);
    m.lblStatConfusioni.bold = true;
    m.lblStatConfusioni.foreColor = colors::DarkRed;

    Text(m.lblStatErrori[0], panel, kRightLeft, kMisreadTop, kRightWidth, kLineHeight, 8.25);
    m.lblStatErrori[0].caption = texts::MisreadHeading;
    m.lblStatErrori[0].bold = true;
    for (int i = 1; i <= kMaxMisreadLines; ++i)
        Text(m.lblStatErrori[i], panel, kRightLeft + 8 * kPx, kMisreadTop + i * kLineHeight,
             kRightWidth - 8 * kPx, kLineHeight, 8.25);

    for (int i = 0; i <= 1; ++i) {
        Control& b = m.lblStatGiorni[i];
        Button(b, panel, kRightLeft + i * 96 * kPx, kButtonsTop, 92 * kPx, kButtonHeight);
        b.caption = i == 0 ? texts::ShortSpan : texts::LongSpan;
        b.fontSize = 7.5;
    }
    // The two export commands and the close button share the span buttons' row, at 700, 826 and
    // 940 px.
    const std::array<Control*, 3> commands{&m.cmdEsportaRisposte, &m.cmdEsportaProve,
                                           &m.lblStatChiudi};
    const std::array<const char*, 3> captions{texts::ExportAnswers, texts::ExportTrials,
                                              texts::Close};
    const std::array<double, 3> lefts{700, 826, 940}, widths{122, 110, 52};
    for (size_t i = 0; i < commands.size(); ++i) {
        Control& b = *commands[i];
        Button(b, panel, lefts[i] * kPx, kButtonsTop, widths[i] * kPx, kButtonHeight);
        b.caption = captions[i];
        b.fontSize = 7.5;
    }

    for (int k = 0; k < kCharts; ++k) {
        Text(m.lblStatGrafico[k], panel, kRightLeft, kChartsTop + k * kBandHeight, kRightWidth,
             kBandLabel, 7.5);
        m.lblStatGrafico[k].bold = true;
        Control& axis = m.LinStatAsse[k + 1];
        axis.parent = panel;
        // Each axis lies on its band's base line, where the bars start.
        axis.move(kRightLeft, BandY(k, 0), kRightWidth, 0);
        axis.borderColor = colors::DimGrey;
    }
    // The first day's date goes on the left and the last day's, right-aligned, on the right.
    Text(m.lblStatGrafico[3], panel, kRightLeft, kDatesTop, 100 * kPx, 14 * kPx, 7);
    Text(m.lblStatGrafico[4], panel, kRightLeft + kRightWidth - 100 * kPx, kDatesTop, 100 * kPx,
         14 * kPx, 7, Align::Right);
    // Each day gets a bar for notes, a green line for time and a red line for errors.
    for (int i = 1; i <= kLongSpanDays; ++i) {
        Control& bar = m.ShpStatBarra[i];
        bar.parent = panel;
        bar.filled = true;
        bar.fillColor = bar.borderColor = kBarColour;
        bar.visible = false;
        for (Control* line : {&m.LinStatTempo[i], &m.LinStatErrori[i]}) {
            line->parent = panel;
            line->borderWidth = 2;
            line->visible = false;
        }
        m.LinStatTempo[i].borderColor = colors::DarkGreen;
        m.LinStatErrori[i].borderColor = colors::DarkRed;
    }
    // Presenting an empty StatisticsShown hides the map, misreads, confusions and charts until the
    // panel is opened.
    PresentStatistics({}, p.scale, m);
}

void InstallStatisticsPanel(Program& p) {
    DesignStatisticsPanel(p);
    HandlerTable& h = p.handlers;
    h.add("lblApriStatistiche", "Click", [](Program& prog, const Event&) { OpenStatistics(prog); });
    h.add("lblStatChiave", "Click",
          [](Program& prog, const Event& e) { ChooseStatisticsClef(prog, e.index); });
    h.add("lblStatGiorni", "Click", [](Program& prog, const Event& e) {
        // Index 1 is the long-span button; any other index means the short span.
        ChooseStatisticsSpan(prog, e.index == 1 ? kLongSpanDays : kShortSpanDays);
    });
    h.add("lblStatChiudi", "Click", [](Program& prog, const Event&) { CloseStatistics(prog); });
}

}  // namespace velondo::journal
