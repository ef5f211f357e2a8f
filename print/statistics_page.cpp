// The statistics page's layout in twips, landscape like the results page: the staff map on
// the left, the misread notes and the chart of the last days on the right.
#include "print/statistics_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "notation/notation.h"

namespace velondo::print {

namespace {

struct Font {
    double size;
    bool bold, italic;
};
constexpr Font kTitleFont{11.25, true, false};
constexpr Font kDateFont{9.75, true, true};
constexpr Font kNoteFont{8, false, true};
constexpr Font kHeadingFont{9.75, true, false};
constexpr Font kHeadFont{8.25, true, false};
constexpr Font kNaturalFont{8, true, false};
constexpr Font kCellFont{8, false, false};
constexpr Font kFewFont{7.5, false, true};
constexpr Font kLineFont{8.25, false, false};
constexpr Font kAxisFont{7.5, false, false};

constexpr double kMargin = 420;
constexpr double kTextHeight = 225, kTallText = 330;
constexpr double kTitleTop = 360, kNoteTop = 720;

// The staff map: a label column (the natural and its place) and the five spelling classes.
// Thirty-one rows of 310 fit between the heads and the page's foot.
constexpr double kTableLeft = kMargin, kHeadTop = 1080, kHeadHeight = 330;
constexpr double kRowsTop = kHeadTop + kHeadHeight, kRowHeight = 310;
constexpr double kNaturalLeft = kTableLeft + 60, kNaturalWidth = 640;
constexpr double kPlaceLeft = kNaturalLeft + kNaturalWidth, kPlaceWidth = 1280;
constexpr double kLabelWidth = 2040, kCellWidth = 1290;
constexpr double kClassesLeft = kTableLeft + kLabelWidth;
constexpr double kTableRight = kClassesLeft + notation::kSpellingClasses * kCellWidth;
constexpr int kBottomLine = 12, kTopLine = 20;  // the staff's first and fifth lines
constexpr double kTextInset = 62;               // from a row's top to its line of text
constexpr double kGridThickness = 10, kFrameThickness = 20, kStaffThickness = 30;
// In a cell: the shade's square, then the error share and the time, each right-aligned.
constexpr double kSwatchLeft = 60, kSwatchSide = 180;
constexpr double kErrorLeft = 260, kErrorWidth = 450, kTimeLeft = 740, kTimeWidth = 490;
constexpr double kHatchThickness = 7;
constexpr int kHatchPerShade = 2;

// The right side: the misread notes, then the chart.
constexpr double kSideLeft = kTableRight + 450, kSideRight = 15360 - kMargin;
constexpr double kMisreadTop = kHeadTop, kMisreadLinesTop = kMisreadTop + 360, kMisreadStep = 260;
constexpr double kChartTop = 3900;
constexpr double kLegendTop = kChartTop + 380, kUnitsTop = kLegendTop + 300;
constexpr double kPlotTop = kUnitsTop + 340, kPlotBottom = 10300;
constexpr double kPlotLeft = kSideLeft + 660, kPlotRight = kSideRight - 600;
constexpr double kAxisThickness = 15, kTickLength = 60, kGuideThickness = 3;
constexpr double kBarThickness = 5, kMedianThickness = 24, kMarkSide = 60;
// A bar is three thin strokes across its day: grey on paper, not a black block that would
// hide the median's line.
constexpr std::array<double, 3> kBarStrokes{0.2, 0.5, 0.8};
constexpr int kDateLabelEvery = 14;  // days between dates under the chart, today's the last
constexpr int kMostTicks = 5;

constexpr const char* kDash = " – ";  // en dash

class Drawing {
public:
    explicit Drawing(Page& page) : page_(page) {}

    void text(std::string s, double left, double top, double width, double height, const Font& f,
              PageText::Align align = PageText::Align::Left) {
        if (s.empty()) return;
        PageText t;
        t.text = std::move(s);
        t.left = left;
        t.top = top;
        t.width = width;
        t.height = height;
        t.fontSize = f.size;
        t.bold = f.bold;
        t.italic = f.italic;
        t.align = align;
        page_.texts.push_back(std::move(t));
    }
    void line(double x1, double y1, double x2, double y2, double thickness) {
        page_.lines.push_back({x1, y1, x2, y2, thickness});
    }

private:
    Page& page_;
};

// Diagonal strokes across a square, evenly spaced: more strokes, a darker square.
void Hatch(Drawing& d, double left, double top, double side, int strokes) {
    for (int i = 1; i <= strokes; ++i) {
        // The stroke x + y = c of the square's own coordinates, 0 < c < 2 side.
        const double c = 2 * side * i / (strokes + 1);
        if (c <= side)
            d.line(left + c, top, left, top + c, kHatchThickness);
        else
            d.line(left + side, top + c - side, left + c - side, top + side, kHatchThickness);
    }
}

void Cell(Drawing& d, const journal::StatCell& cell, double left, double top) {
    const double textTop = top + kTextInset;
    switch (cell.state) {
        case journal::CellState::Empty: return;
        case journal::CellState::TooFew:
            d.text(cell.errorText, left + kSwatchLeft, textTop,
                   kTimeLeft + kTimeWidth - kSwatchLeft, kTextHeight, kFewFont,
                   PageText::Align::Center);
            return;
        case journal::CellState::Shown: break;
    }
    // An empty square says no errors; its strokes grow with the shade.
    const double x = left + kSwatchLeft, y = top + (kRowHeight - kSwatchSide) / 2;
    d.line(x, y, x + kSwatchSide, y, kHatchThickness);
    d.line(x + kSwatchSide, y, x + kSwatchSide, y + kSwatchSide, kHatchThickness);
    d.line(x + kSwatchSide, y + kSwatchSide, x, y + kSwatchSide, kHatchThickness);
    d.line(x, y + kSwatchSide, x, y, kHatchThickness);
    Hatch(d, x, y, kSwatchSide, kHatchPerShade * cell.shade.value_or(0));
    d.text(cell.errorText, left + kErrorLeft, textTop, kErrorWidth, kTextHeight, kCellFont,
           PageText::Align::Right);
    d.text(cell.timeText, left + kTimeLeft, textTop, kTimeWidth, kTextHeight, kCellFont,
           PageText::Align::Right);
}

void StaffMap(Drawing& d, const std::vector<journal::StatRow>& rows) {
    const double headText = kHeadTop + (kHeadHeight - 200) / 2;
    d.text("Nota", kNaturalLeft, headText, kNaturalWidth, kTextHeight, kHeadFont);
    d.text("Posizione", kPlaceLeft, headText, kPlaceWidth, kTextHeight, kHeadFont);
    for (int c = 0; c < notation::kSpellingClasses; ++c)
        d.text(std::string(notation::kSpellingFacts[static_cast<std::size_t>(c)].caption),
               kClassesLeft + c * kCellWidth, headText, kCellWidth, kTextHeight, kHeadFont,
               PageText::Align::Center);

    const double bottom = kRowsTop + kRowHeight * static_cast<double>(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const journal::StatRow& row = rows[r];
        const double top = kRowsTop + kRowHeight * static_cast<double>(r);
        d.text(row.natural, kNaturalLeft, top + kTextInset, kNaturalWidth, kTextHeight,
               kNaturalFont);
        d.text(row.place, kPlaceLeft, top + kTextInset, kPlaceWidth, kTextHeight, kCellFont);
        for (const journal::StatCell& cell : row.cells)
            if (cell.cls >= 1 && cell.cls <= notation::kSpellingClasses)
                Cell(d, cell, kClassesLeft + (cell.cls - 1) * kCellWidth, top);
    }

    // The grid: the frame and the line under the heads heavier than the rows' lines.
    d.line(kTableLeft, kHeadTop, kTableRight, kHeadTop, kFrameThickness);
    d.line(kTableLeft, kRowsTop, kTableRight, kRowsTop, kFrameThickness);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const double y = kRowsTop + kRowHeight * static_cast<double>(r);
        // The staff's own five lines and four spaces are framed like the table.
        const int above = rows[r - 1].position, below = rows[r].position;
        const bool staffEdge = (above > kTopLine && below <= kTopLine) ||
                               (above >= kBottomLine && below < kBottomLine);
        d.line(kTableLeft, y, kTableRight, y, staffEdge ? kStaffThickness : kGridThickness);
    }
    d.line(kTableLeft, bottom, kTableRight, bottom, kFrameThickness);
    d.line(kTableLeft, kHeadTop, kTableLeft, bottom, kFrameThickness);
    d.line(kClassesLeft, kHeadTop, kClassesLeft, bottom, kFrameThickness);
    for (int c = 1; c < notation::kSpellingClasses; ++c) {
        const double x = kClassesLeft + c * kCellWidth;
        d.line(x, kHeadTop, x, bottom, kGridThickness);
    }
    d.line(kTableRight, kHeadTop, kTableRight, bottom, kFrameThickness);
}

void Misreads(Drawing& d, const std::vector<journal::MisreadLine>& lines) {
    d.text("Note lette male più spesso", kSideLeft, kMisreadTop, kSideRight - kSideLeft, kTallText,
           kHeadingFont);
    if (lines.empty()) {
        d.text("Nessuna nota letta male alla prima pressione.", kSideLeft, kMisreadLinesTop,
               kSideRight - kSideLeft, kTextHeight, kNoteFont);
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        d.text(lines[i].text, kSideLeft, kMisreadLinesTop + kMisreadStep * static_cast<double>(i),
               kSideRight - kSideLeft, kTextHeight, kLineFont);
}

// The axis' top: a round step (1, 2 or 5 times a power of ten, at least 1) and as many steps
// as reach the largest value, at most kMostTicks of them.
std::pair<int, int> Axis(double largest) {
    int step = 1;
    for (int power = 1;; power *= 10) {
        for (int m : {1, 2, 5}) {
            step = m * power;
            if (largest <= static_cast<double>(step) * kMostTicks)
                return {step, std::max(1, static_cast<int>(std::ceil(largest / step)))};
        }
    }
}

void Chart(Drawing& d, const journal::DaySeries& series) {
    d.text("Gli ultimi " + std::to_string(journal::kLongSpanDays) + " giorni", kSideLeft, kChartTop,
           kSideRight - kSideLeft, kTallText, kHeadingFont);

    // The legend: a sample bar and a sample of the median's line.
    const double legendMid = kLegendTop + kTextHeight / 2;
    for (double f : kBarStrokes)
        d.line(kSideLeft + 40 + 80 * f, kLegendTop + 20, kSideLeft + 40 + 80 * f,
               kLegendTop + kTextHeight - 20, kBarThickness);
    d.text("note giuste al giorno", kSideLeft + 200, kLegendTop, 2000, kTextHeight, kAxisFont);
    const double sample = kSideLeft + 2500;
    d.line(sample, legendMid, sample + 300, legendMid, kMedianThickness);
    d.line(sample + 150 - kMarkSide / 2, legendMid, sample + 150 + kMarkSide / 2, legendMid,
           kMarkSide);
    d.text("tempo mediano per nota", sample + 420, kLegendTop, 2200, kTextHeight, kAxisFont);

    const auto [noteStep, noteSteps] = Axis(series.maxNotes);
    const auto [secondStep, secondSteps] = Axis(series.maxMedianMs / 1000.0);
    const double noteTop = noteStep * noteSteps, msTop = 1000.0 * secondStep * secondSteps;
    const double height = kPlotBottom - kPlotTop;

    d.text("note", kSideLeft, kUnitsTop, kPlotLeft - kSideLeft - 90, kTextHeight, kAxisFont,
           PageText::Align::Right);
    d.text("secondi", kPlotRight + 90, kUnitsTop, kSideRight - kPlotRight - 90, kTextHeight,
           kAxisFont);
    // Guides and ticks of both scales: the notes on the left, the seconds on the right.
    const auto ticks = [&](int step, int steps, bool left) {
        for (int k = 0; k <= steps; ++k) {
            const double y = kPlotBottom - height * k / steps;
            if (left && k > 0) d.line(kPlotLeft, y, kPlotRight, y, kGuideThickness);
            const double x = left ? kPlotLeft : kPlotRight;
            d.line(x, y, left ? x - kTickLength : x + kTickLength, y, kAxisThickness);
            const std::string label = std::to_string(step * k) + (left ? "" : " s");
            if (left)
                d.text(label, kSideLeft, y - 95, kPlotLeft - kSideLeft - 90, kTextHeight, kAxisFont,
                       PageText::Align::Right);
            else
                d.text(label, kPlotRight + 90, y - 95, kSideRight - kPlotRight - 90, kTextHeight,
                       kAxisFont);
        }
    };
    ticks(noteStep, noteSteps, true);
    ticks(secondStep, secondSteps, false);
    d.line(kPlotLeft, kPlotTop, kPlotLeft, kPlotBottom, kAxisThickness);
    d.line(kPlotRight, kPlotTop, kPlotRight, kPlotBottom, kAxisThickness);
    d.line(kPlotLeft, kPlotBottom, kPlotRight, kPlotBottom, kAxisThickness);

    const std::size_t days = series.points.size();
    if (days == 0) return;
    const double dayWidth = (kPlotRight - kPlotLeft) / static_cast<double>(days);
    bool practised = false;
    for (std::size_t i = 0; i < days; ++i) {
        const journal::DayPoint& point = series.points[i];
        const double left = kPlotLeft + dayWidth * static_cast<double>(i);
        const double middle = left + dayWidth / 2;
        if ((days - 1 - i) % kDateLabelEvery == 0) {
            d.line(middle, kPlotBottom, middle, kPlotBottom + kTickLength, kAxisThickness);
            d.text(point.date, middle - 250, kPlotBottom + 140, 500, kTextHeight, kAxisFont,
                   PageText::Align::Center);
        }
        if (point.notes > 0) {
            practised = true;
            const double top = kPlotBottom - height * point.notes / noteTop;
            for (double f : kBarStrokes)
                d.line(left + dayWidth * f, top, left + dayWidth * f, kPlotBottom, kBarThickness);
        }
    }
    // The median over the bars: days without practice are skipped, the line joins the days
    // around them, and a square marks each day so that a lone day shows too.
    std::vector<std::pair<double, double>> medians;
    for (std::size_t i = 0; i < days; ++i)
        if (const auto& ms = series.points[i].medianMs) {
            practised = true;
            medians.emplace_back(kPlotLeft + dayWidth * (static_cast<double>(i) + 0.5),
                                 kPlotBottom - height * *ms / msTop);
        }
    for (std::size_t k = 1; k < medians.size(); ++k)
        d.line(medians[k - 1].first, medians[k - 1].second, medians[k].first, medians[k].second,
               kMedianThickness);
    for (const auto& [x, y] : medians)
        d.line(x - kMarkSide / 2, y, x + kMarkSide / 2, y, kMarkSide);
    if (!practised)
        d.text("Nessun esercizio in questi giorni.", kPlotLeft, (kPlotTop + kPlotBottom) / 2,
               kPlotRight - kPlotLeft, kTextHeight, kNoteFont, PageText::Align::Center);
}

}  // namespace

Page StatisticsPage(const journal::Statistics& s, const std::string& student,
                    const std::string& clefName, const std::string& today) {
    Page page;
    Drawing d(page);
    const std::string whose = student.empty() ? "Statistiche" : "Statistiche di " + student;
    d.text(whose + kDash + "chiave di " + clefName, kMargin, kTitleTop, 12000, kTallText,
           kTitleFont);
    d.text(today, kSideRight - 2000, kTitleTop, 2000, kTallText, kDateFont, PageText::Align::Right);
    d.text(
        "In ogni casella: le note lette male alla prima pressione, in percentuale, e il tempo "
        "mediano delle risposte giuste; più fitto il tratteggio, più errori. \"pochi dati\": "
        "meno di " +
            std::to_string(journal::kMinAskedForFigures) + " note mostrate.",
        kMargin, kNoteTop, kSideRight - kMargin, kTextHeight, kNoteFont);
    StaffMap(d, s.rows);
    Misreads(d, s.misreads);
    Chart(d, s.lastLongDays);
    return page;
}

}  // namespace velondo::print
