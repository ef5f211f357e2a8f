// The statistics page drawn from hand-made statistics: where its texts stand, the staff map's
// grid, the hatching of the shades, the misread notes and the chart of the last days.
#include "print/statistics_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velondo {
namespace {

using journal::CellState;
using journal::StatCell;
using journal::Statistics;
using journal::StatRow;

StatCell Shown(int cls, int shade, std::string errors, std::string time) {
    StatCell c;
    c.cls = cls;
    c.state = CellState::Shown;
    c.asked = 10;
    c.shade = shade;
    c.errorText = std::move(errors);
    c.timeText = std::move(time);
    return c;
}
StatCell TooFew(int cls) {
    StatCell c;
    c.cls = cls;
    c.state = CellState::TooFew;
    c.asked = 2;
    c.errorText = c.timeText = "pochi dati";
    return c;
}
StatCell Empty(int cls) {
    StatCell c;
    c.cls = cls;
    return c;
}

// Three rows of a staff map, a cell of every kind, two misread notes and ninety days with
// practice on two of them (20 notes at 1 s, then 40 notes at 2 s five days later).
Statistics Small() {
    Statistics s;
    s.clef = 4;
    s.rows = {
        {23,
         "SOL4",
         "2° spazio sopra",
         {Shown(1, 0, "0%", "1,2 s"), Shown(2, 2, "20%", "2,5 s"), TooFew(3), Empty(4),
          Shown(5, 4, "60%", "3,1 s")}},
        {22,
         "FA4",
         "1° taglio sopra",
         {Shown(1, 1, "8%", "0,9 s"), Empty(2), Empty(3), Empty(4), Empty(5)}},
        {21, "MI4", "1° spazio sopra", {Empty(1), Empty(2), Empty(3), Empty(4), Empty(5)}},
    };
    s.misreads = {{22, 2, 45, 3, 10, "FA#4", "SOL4", "FA#4 letto come SOL4, 3 volte su 10"},
                  {23, 1, 46, 1, 12, "SOL4", "SOL#4", "SOL4 letto come SOL#4, 1 volta su 12"}};
    for (int i = 0; i < journal::kLongSpanDays; ++i) {
        journal::DayPoint d;
        d.day = 20000 + i;
        d.date = "G" + std::to_string(i);
        if (i == 80) {
            d.notes = 20;
            d.medianMs = 1000;
            d.errorRate = 0.1;
        } else if (i == 85) {
            d.notes = 40;
            d.medianMs = 2000;
            d.errorRate = 0.2;
        }
        s.lastLongDays.points.push_back(d);
    }
    s.lastLongDays.maxNotes = 40;
    s.lastLongDays.maxMedianMs = 2000;
    s.lastLongDays.maxErrorRate = 0.2;
    return s;
}

constexpr std::array<const char*, 5> kHeads{"Naturali", "Diesis", "Bemolli", "Doppi Diesis",
                                            "Doppi Bemolli"};

bool Near(double a, double b) { return std::abs(a - b) < 0.5; }
bool Vertical(const PageLine& l) { return Near(l.x1, l.x2) && !Near(l.y1, l.y2); }
bool Horizontal(const PageLine& l) { return Near(l.y1, l.y2) && !Near(l.x1, l.x2); }

std::vector<const PageText*> All(const Page& page, const std::string& text) {
    std::vector<const PageText*> found;
    for (const PageText& t : page.texts)
        if (t.text == text) found.push_back(&t);
    return found;
}
const PageText& One(const Page& page, const std::string& text) {
    const auto found = All(page, text);
    EXPECT_EQ(found.size(), 1u) << text;
    static const PageText none;
    return found.empty() ? none : *found.front();
}
double Middle(const PageText& t) { return t.left + t.width / 2; }

// The staff map's grid as the page draws it: the horizontal lines that run from the row
// labels to the last column, the vertical lines from the heads to the last row.
struct Grid {
    std::vector<double> rows;     // y of the horizontal lines, top first
    std::vector<double> columns;  // x of the vertical lines, left first
};
Grid GridOf(const Page& page, const Statistics& s) {
    const PageText& firstLabel = One(page, s.rows.front().natural);
    const PageText& lastLabel = One(page, s.rows.back().natural);
    const PageText& lastHead = One(page, kHeads.back());
    const PageText& firstHead = One(page, kHeads.front());
    Grid g;
    for (const PageLine& l : page.lines) {
        const double left = std::min(l.x1, l.x2), right = std::max(l.x1, l.x2);
        const double top = std::min(l.y1, l.y2), bottom = std::max(l.y1, l.y2);
        if (Horizontal(l) && left <= firstLabel.left && right >= Middle(lastHead))
            g.rows.push_back(l.y1);
        if (Vertical(l) && top <= firstHead.top && bottom >= lastLabel.top + lastLabel.height)
            g.columns.push_back(l.x1);
    }
    std::sort(g.rows.begin(), g.rows.end());
    std::sort(g.columns.begin(), g.columns.end());
    return g;
}

// The cell of the grid that holds a point: the indices of the lines above and to its left.
std::optional<std::pair<size_t, size_t>> CellAt(const Grid& g, double x, double y) {
    for (size_t r = 0; r + 1 < g.rows.size(); ++r)
        for (size_t c = 0; c + 1 < g.columns.size(); ++c)
            if (y > g.rows[r] && y < g.rows[r + 1] && x > g.columns[c] && x < g.columns[c + 1])
                return std::pair{r, c};
    return std::nullopt;
}

TEST(StatisticsPage, TitleNamesTheStudentAndTheClefAndTheDay) {
    const Page page = print::StatisticsPage(Small(), "Mario", "Contralto", "13/12/26");
    EXPECT_EQ(page.width, 15360);
    EXPECT_EQ(page.height, 11520);
    const PageText& title = One(page, "Statistiche di Mario – chiave di Contralto");
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(All(page, "13/12/26").size(), 1u);
    // The title is the page's topmost text.
    for (const PageText& t : page.texts) EXPECT_GE(t.top, title.top) << t.text;
}

TEST(StatisticsPage, HeadsStandLeftToRightEachOverAColumnOfItsOwn) {
    const Statistics s = Small();
    const Page page = print::StatisticsPage(s, "Mario", "Contralto", "13/12/26");
    const Grid g = GridOf(page, s);
    // A column for the note and its place, then one per spelling class.
    ASSERT_EQ(g.columns.size(), 7u);
    for (size_t c = 0; c < kHeads.size(); ++c) {
        const PageText& head = One(page, kHeads[c]);
        EXPECT_GT(Middle(head), g.columns[c + 1]) << kHeads[c];
        EXPECT_LT(Middle(head), g.columns[c + 2]) << kHeads[c];
        EXPECT_GT(head.top, g.rows.front()) << kHeads[c];
        EXPECT_LT(head.top, g.rows[1]) << kHeads[c];
    }
}

// A line above the heads, one between the heads and the first row, and one under each row.
TEST(StatisticsPage, GridHasALineAtEveryRowsEdge) {
    const Statistics s = Small();
    const Page page = print::StatisticsPage(s, "Mario", "Contralto", "13/12/26");
    const Grid g = GridOf(page, s);
    ASSERT_EQ(g.rows.size(), s.rows.size() + 2);
    const double pitch = g.rows[2] - g.rows[1];
    for (size_t r = 0; r < s.rows.size(); ++r) {
        EXPECT_NEAR(g.rows[r + 2] - g.rows[r + 1], pitch, 0.5) << r;
        for (const std::string& label : {s.rows[r].natural, s.rows[r].place}) {
            const PageText& t = One(page, label);
            EXPECT_GT(t.top, g.rows[r + 1]) << label;
            EXPECT_LT(t.top + 200, g.rows[r + 2]) << label;  // an 8-point line below its top
            EXPECT_LT(t.left + t.width, g.columns[1] + 0.5) << label;
        }
    }
}

// Heavier rules over the fifth line's row (position 20) and under the first line's (12).
TEST(StatisticsPage, StaffLinesAreFramedInTheMap) {
    Statistics s = Small();
    s.rows.clear();
    for (int position = 22; position >= 10; --position)
        s.rows.push_back(
            {position, "N" + std::to_string(position), "P" + std::to_string(position), {}});
    const Page page = print::StatisticsPage(s, "Mario", "Contralto", "13/12/26");
    const Grid g = GridOf(page, s);
    ASSERT_EQ(g.rows.size(), s.rows.size() + 2);
    const double aboveFifth = g.rows[1 + 2], underFirst = g.rows[1 + 11];  // after rows 22 … 12
    // The rules between two rows, by thickness: staff edges and the others.
    std::vector<double> edges, others;
    for (const PageLine& l : page.lines) {
        const bool acrossTheMap = Horizontal(l) &&
                                  std::min(l.x1, l.x2) <= g.columns.front() + 0.5 &&
                                  std::max(l.x1, l.x2) >= g.columns.back() - 0.5;
        if (!acrossTheMap || l.y1 <= g.rows[1] + 0.5 || l.y1 >= g.rows.back() - 0.5) continue;
        (Near(l.y1, aboveFifth) || Near(l.y1, underFirst) ? edges : others).push_back(l.thickness);
    }
    ASSERT_EQ(edges.size(), 2u);
    ASSERT_EQ(others.size(), s.rows.size() - 1 - 2);
    for (double other : others) {
        EXPECT_EQ(other, others.front());
        for (double edge : edges) EXPECT_GT(edge, other);
    }
}

struct CellCase {
    const char* name;
    size_t row;  // in Small()
    int cls;     // 1 … 5
    std::vector<std::string> texts;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
class CellTexts : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTexts, StandInTheirRowAndColumnOnly) {
    const CellCase& c = GetParam();
    const Statistics s = Small();
    const Page page = print::StatisticsPage(s, "Mario", "Contralto", "13/12/26");
    const Grid g = GridOf(page, s);
    ASSERT_EQ(g.columns.size(), 7u);
    ASSERT_EQ(g.rows.size(), s.rows.size() + 2);
    const size_t row = c.row + 1, column = static_cast<size_t>(c.cls);
    std::vector<std::string> inCell;
    for (const PageText& t : page.texts) {
        const auto at = CellAt(g, Middle(t), t.top + 100);
        if (at && *at == std::pair{row, column}) {
            inCell.push_back(t.text);
            // Within the cell's edges, not only its middle.
            EXPECT_GE(t.left, g.columns[column]) << t.text;
            EXPECT_LE(t.left + t.width, g.columns[column + 1]) << t.text;
        }
    }
    EXPECT_EQ(inCell, c.texts);
}

INSTANTIATE_TEST_SUITE_P(SmallMap, CellTexts,
                         ::testing::Values(CellCase{"no_errors_naturals", 0, 1, {"0%", "1,2 s"}},
                                           CellCase{"sharps", 0, 2, {"20%", "2,5 s"}},
                                           CellCase{"too_few_once", 0, 3, {"pochi dati"}},
                                           CellCase{"never_asked_is_blank", 0, 4, {}},
                                           CellCase{"double_flats", 0, 5, {"60%", "3,1 s"}},
                                           CellCase{"second_row", 1, 1, {"8%", "0,9 s"}},
                                           CellCase{"blank_row", 2, 1, {}}),
                         [](const ::testing::TestParamInfo<CellCase>& info) {
                             return std::string(info.param.name);
                         });

// Hatching in proportion to the shade, left of the figures so that they stay readable.
TEST(StatisticsPage, HatchGrowsWithTheShade) {
    const Statistics s = Small();
    const Page page = print::StatisticsPage(s, "Mario", "Contralto", "13/12/26");
    const Grid g = GridOf(page, s);
    ASSERT_EQ(g.columns.size(), 7u);
    ASSERT_EQ(g.rows.size(), s.rows.size() + 2);
    struct Shade {
        size_t row;
        int cls;
        int level;  // -1: no shade (too few data)
        const char* figure;
    };
    const std::vector<Shade> cells{
        {0, 1, 0, "0%"}, {0, 2, 2, "20%"}, {0, 3, -1, nullptr}, {0, 5, 4, "60%"}, {1, 1, 1, "8%"}};
    std::vector<int> strokes;
    for (const Shade& c : cells) {
        const size_t row = c.row + 1, column = static_cast<size_t>(c.cls);
        int n = 0;
        for (const PageLine& l : page.lines) {
            const auto a = CellAt(g, l.x1, l.y1), b = CellAt(g, l.x2, l.y2);
            if (Vertical(l) || Horizontal(l)) continue;  // hatch strokes slant
            if (!a || !b || *a != std::pair{row, column} || *b != *a) continue;
            ++n;
            if (c.figure) {
                // The figure is right-aligned: its glyphs, at most 0.6 em each, start no
                // further left than this.
                const PageText& figure = One(page, c.figure);
                const double glyphs = 0.6 * figure.fontSize * 20 * std::string(c.figure).size();
                EXPECT_LT(std::max(l.x1, l.x2), figure.left + figure.width - glyphs) << c.figure;
            }
        }
        strokes.push_back(n);
    }
    const int one = strokes[4];
    EXPECT_GT(one, 0);
    EXPECT_EQ(strokes[0], 0);
    EXPECT_EQ(strokes[1], 2 * one);
    EXPECT_EQ(strokes[2], 0);
    EXPECT_EQ(strokes[3], 4 * one);
}

TEST(StatisticsPage, MisreadNotesAreListedInTheirOrder) {
    const Statistics s = Small();
    const Page page = print::StatisticsPage(s, "Mario", "Contralto", "13/12/26");
    const PageText& first = One(page, "FA#4 letto come SOL4, 3 volte su 10");
    const PageText& second = One(page, "SOL4 letto come SOL#4, 1 volta su 12");
    EXPECT_LT(first.top, second.top);
    EXPECT_NEAR(first.left, second.left, 0.5);
}

// A full staff map of 31 rows whose every cell has the widest figures: every text on the
// page, none over another, and the grid inside the page.
TEST(StatisticsPage, ThirtyOneRowsFitThePageWithoutOverlaps) {
    Statistics s = Small();
    s.rows.clear();
    for (int position = 31; position >= 1; --position) {
        StatRow r{position, "SOL#5", "4° spazio sotto", {}};
        for (int cls = 1; cls <= 5; ++cls) r.cells.push_back(Shown(cls, 4, "100%", "59,9 s"));
        s.rows.push_back(r);
    }
    s.rows[0].natural = "DO6";
    s.rows.back().natural = "LA1";
    s.misreads.clear();
    for (int i = 0; i < journal::kMaxMisreadLines; ++i)
        s.misreads.push_back(
            {1, 5, 1, 99, 99, "SIbb5", "LA#5", "SIbb5 letto come LA#5, 99 volte su 999"});
    const Page page = print::StatisticsPage(s, "Maria Vittoria", "Mezzosoprano", "13/12/26");
    const Grid g = GridOf(page, s);
    EXPECT_EQ(g.rows.size(), 33u);
    EXPECT_LT(g.rows.back(), page.height);
    for (const PageLine& l : page.lines)
        for (double x : {l.x1, l.x2}) EXPECT_TRUE(x >= 0 && x <= page.width);
    for (const PageLine& l : page.lines)
        for (double y : {l.y1, l.y2}) EXPECT_TRUE(y >= 0 && y <= page.height);
    for (size_t i = 0; i < page.texts.size(); ++i) {
        const PageText& a = page.texts[i];
        EXPECT_TRUE(a.left >= 0 && a.left + a.width <= page.width) << a.text;
        EXPECT_TRUE(a.top >= 0 && a.top + a.height <= page.height) << a.text;
        for (size_t j = i + 1; j < page.texts.size(); ++j) {
            const PageText& b = page.texts[j];
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                               a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << a.text << " / " << b.text;
        }
    }
}

// The chart's own lines: right of the staff map.
std::vector<PageLine> ChartLines(const Page& page, const Grid& g) {
    std::vector<PageLine> chart;
    for (const PageLine& l : page.lines)
        if (std::min(l.x1, l.x2) > g.columns.back() + 0.5) chart.push_back(l);
    return chart;
}

// Notes per day as a bar on each day of practice, twice as high for twice the notes; the
// median time a line from one day of practice to the next, twice as high for twice the time.
TEST(StatisticsPage, ChartDrawsTheDaysOfPractice) {
    const Statistics s = Small();
    const Page page = print::StatisticsPage(s, "Mario", "Contralto", "13/12/26");
    const std::vector<PageLine> chart = ChartLines(page, GridOf(page, s));
    double longest = 0;
    for (const PageLine& l : chart)
        if (Vertical(l)) longest = std::max(longest, std::abs(l.y2 - l.y1));
    // The axes: the leftmost and rightmost of the tallest upright lines.
    double axisLeft = 1e9, axisRight = -1e9, base = 0;
    for (const PageLine& l : chart)
        if (Vertical(l) && Near(std::abs(l.y2 - l.y1), longest)) {
            axisLeft = std::min(axisLeft, l.x1);
            axisRight = std::max(axisRight, l.x1);
            base = std::max(l.y1, l.y2);
        }
    ASSERT_GT(axisRight - axisLeft, 2000);
    const double day = (axisRight - axisLeft) / journal::kLongSpanDays;

    // Bars: upright lines standing on the base between the axes.
    std::vector<std::pair<double, double>> bars;  // x, height
    for (const PageLine& l : chart)
        if (Vertical(l) && Near(std::max(l.y1, l.y2), base) && l.x1 > axisLeft + 0.5 &&
            l.x1 < axisRight - 0.5)
            bars.push_back({l.x1, base - std::min(l.y1, l.y2)});
    ASSERT_FALSE(bars.empty());
    const double low = std::min_element(bars.begin(), bars.end(), [](auto a, auto b) {
                           return a.second < b.second;
                       })->second;
    double lowLeft = 1e9, lowRight = -1e9, highLeft = 1e9, highRight = -1e9;
    for (const auto& [x, h] : bars) {
        if (Near(h, low)) {
            lowLeft = std::min(lowLeft, x);
            lowRight = std::max(lowRight, x);
        } else {
            EXPECT_NEAR(h, 2 * low, 1);
            highLeft = std::min(highLeft, x);
            highRight = std::max(highRight, x);
        }
    }
    // Each bar within its own day, the second five days after the first.
    EXPECT_LT(lowRight - lowLeft, day);
    EXPECT_LT(highRight - highLeft, day);
    EXPECT_GT(lowLeft, axisLeft + 80 * day);
    EXPECT_LT(lowRight, axisLeft + 81 * day);
    EXPECT_GT(highLeft, axisLeft + 85 * day);
    EXPECT_LT(highRight, axisLeft + 86 * day);

    // The median: one slanting stroke from the first day of practice to the second.
    std::vector<PageLine> slanting;
    for (const PageLine& l : chart)
        if (!Vertical(l) && !Horizontal(l)) slanting.push_back(l);
    ASSERT_EQ(slanting.size(), 1u);
    PageLine m = slanting.front();
    if (m.x1 > m.x2) m = PageLine{m.x2, m.y2, m.x1, m.y1, m.thickness};
    EXPECT_GT(m.x1, axisLeft + 80 * day);
    EXPECT_LT(m.x1, axisLeft + 81 * day);
    EXPECT_GT(m.x2, axisLeft + 85 * day);
    EXPECT_LT(m.x2, axisLeft + 86 * day);
    EXPECT_NEAR(base - m.y2, 2 * (base - m.y1), 1);

    // Today's date under the chart, right of every other date shown there.
    const PageText& today = One(page, "G89");
    EXPECT_GT(today.top, base);
    for (int i = 0; i < 89; ++i)
        for (const PageText* t : All(page, "G" + std::to_string(i)))
            EXPECT_LT(Middle(*t), Middle(today));
}

}  // namespace
}  // namespace velondo
