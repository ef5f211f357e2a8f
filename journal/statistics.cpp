/*
 * Turns the journal's per-cell, per-misreading and per-day totals into the statistics panel's
 * figures and texts. ComputeStatistics first merges tally rows that share a (position, class) into
 * one CellTotals map. It then walks the clef's staff positions from highest to lowest, building
 * one cell per spelling class. The same map gives each misreading line its count of showings, and
 * the day tallies, indexed by day, fill the two chart spans.
 */
#include "journal/statistics.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <utility>

#include "notation/notation.h"

namespace velondo::journal {
namespace {

using notation::ClefNumber;

// Finds the first threshold the error rate does not exceed, comparing crosswise so there is no
// division. For 3 misread of 20, 300 > 10·20 but 300 ≤ 25·20, so the shade is 2.
int Shade(int misread, int asked) {
    if (misread <= 0) return 0;
    for (std::size_t i = 0; i < kShadeUpToPercent.size(); ++i)
        if (misread * 100 <= kShadeUpToPercent[i] * asked) return static_cast<int>(i) + 1;
    return kMaxShade;
}

// Whole percent, halves up.
int Percent(int part, int whole) { return (200 * part + whole) / (2 * whole); }

// Rounds toward minus infinity, assuming b is positive: FloorDiv(-1, 7) is -1, so a step of -1
// becomes letter 6 of octave -1 rather than a negative letter.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The letter (0 DO … 6 SI) and written octave of a staff position in a clef.
std::pair<int, int> LetterAndOctave(int clef, int position) {
    const int step = notation::LetterStep(ClefNumber{clef}, position);
    // Step 23 gives octave 3 and letter 2; the letter is always 0..6.
    const int octave = FloorDiv(step, 7);
    return {step - 7 * octave, octave};
}

std::string WithOctave(std::string text, int octave) {
    // Octave 0 and negative octaves get no digit, so octave 0 prints as the bare letter, "DO".
    if (octave > 0) text += std::to_string(octave);
    return text;
}

std::string NaturalName(int clef, int position) {
    auto [letter, octave] = LetterAndOctave(clef, position);
    return WithOctave(std::string(notation::LetterName(letter)), octave);
}

// "FA#3", "SIbb2": the written letter in capitals, the class's sign, the written octave.
std::string WrittenNote(int clef, int position, int cls) {
    auto [letter, octave] = LetterAndOctave(clef, position);
    std::string name(notation::LetterName(letter));
    // The classes 1..5 index the facts 0..4; MisreadLines passes only classes already checked to
    // be in that range.
    name += notation::kSpellingFacts[static_cast<std::size_t>(cls - 1)].sign;
    return WithOctave(std::move(name), octave);
}

// The lowest and highest staff positions the spelled notes of the clef's pitch window reach.
std::pair<int, int> PositionSpan(ClefNumber c) {
    const auto& info = notation::Clef(c);
    const int lowest = notation::SemitoneOf(*notation::ParseLabel(info.lowest));
    const int highest = notation::SemitoneOf(*notation::ParseLabel(info.highest));
    // Starting with low above high means a clef whose window places no note yields low > high, and
    // ComputeStatistics then builds no rows.
    int low = notation::kPositions, high = 1;
    for (int sample = lowest; sample <= highest; ++sample) {
        // Folds a sample onto the twelve keys of an octave: sample 14 gives key 2.
        const notation::KeyNumber key{(sample - 1) % 12 + 1};
        for (int s = 0; s < notation::kSpellingClasses; ++s) {
            auto name = notation::KeySpelling(key, static_cast<notation::Spelling>(s));
            if (auto pos = notation::StaffPositionOf(c, SampleLabel(sample), name)) {
                low = std::min(low, pos->value);
                high = std::max(high, pos->value);
            }
        }
    }
    return {low, high};
}

// The sums of every tally row of one cell, with all their time buckets concatenated.
struct CellTotals {
    int asked = 0, misread = 0;
    TimeCounts times;
};

StatCell MakeCell(int cls, const CellTotals* totals, std::string_view decimalPoint) {
    StatCell cell;
    cell.cls = cls;
    // No totals, or none asked, leaves the cell Empty with empty texts.
    if (totals == nullptr || totals->asked <= 0) return cell;
    cell.asked = totals->asked;
    cell.misread = totals->misread;
    cell.medianMs = MedianMs(totals->times);
    cell.errorPercent = Percent(cell.misread, cell.asked);
    // With asked 4, both texts read "pochi dati" and there is no shade, though the median and
    // percent are still filled in.
    if (cell.asked < kMinAskedForFigures) {
        cell.state = CellState::TooFew;
        cell.errorText = cell.timeText = "pochi dati";
        return cell;
    }
    cell.state = CellState::Shown;
    cell.shade = Shade(cell.misread, cell.asked);
    cell.errorText = std::to_string(cell.errorPercent) + "%";
    // With no right press there is no median, and timeText stays empty.
    if (cell.medianMs) cell.timeText = SecondsText(*cell.medianMs, decimalPoint);
    return cell;
}

// The misreadings of the staff map's cells (positions low..high), most frequent first.
std::vector<MisreadLine> MisreadLines(const JournalTallies& t, int clef, int low, int high,
                                      const std::map<std::pair<int, int>, CellTotals>& cells) {
    std::vector<MisreadLine> lines;
    for (const auto& m : t.misreads) {
        // Lines whose count, position, class or pressed sample fall outside what can be drawn or
        // named are dropped.
        if (m.times <= 0 || m.position < low || m.position > high || m.cls < 1 ||
            m.cls > notation::kSpellingClasses || m.pressedSample < 1 ||
            m.pressedSample > notation::kSamples)
            continue;
        MisreadLine line;
        line.position = m.position;
        line.cls = m.cls;
        line.pressedSample = m.pressedSample;
        line.times = m.times;
        auto cell = cells.find({m.position, m.cls});
        // The note's showings are never fewer than the times it was misread, so the text cannot
        // read "7 volte su 5" when the cell totals miss the note.
        line.asked = std::max(m.times, cell == cells.end() ? 0 : cell->second.asked);
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end(), [](const MisreadLine& a, const MisreadLine& b) {
        // The keys together give a total order, so equal counts always come out in the same order.
        if (a.times != b.times) return a.times > b.times;
        // The larger share of the note's showings first: times/asked compared crosswise.
        const long long shareA = 1LL * a.times * b.asked, shareB = 1LL * b.times * a.asked;
        if (shareA != shareB) return shareA > shareB;
        if (a.position != b.position) return a.position > b.position;
        if (a.cls != b.cls) return a.cls < b.cls;
        return a.pressedSample < b.pressedSample;
    });
    // Trimming before formatting means texts are built only for the lines kept.
    if (lines.size() > static_cast<std::size_t>(kMaxMisreadLines))
        lines.resize(static_cast<std::size_t>(kMaxMisreadLines));
    for (auto& line : lines) {
        line.note = WrittenNote(clef, line.position, line.cls);
        line.pressed = SampleLabel(line.pressedSample);
        line.text = line.note + " letto come " + line.pressed + ", " + std::to_string(line.times) +
                    (line.times == 1 ? " volta su " : " volte su ") + std::to_string(line.asked);
    }
    return lines;
}

std::string DayMonth(int day) {
    using namespace std::chrono;
    // The day is a count of days since the sys_days epoch, 1970-01-01.
    const year_month_day date{sys_days{days{day}}};
    const auto two = [](unsigned n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(static_cast<unsigned>(date.day())) + "/" + two(static_cast<unsigned>(date.month()));
}

DaySeries Days(const std::map<int, const DayTally*>& byDay, int today, int span) {
    DaySeries series;
    // The span ends today inclusive, oldest first: today 100 with span 30 gives days 71..100.
    for (int day = today - span + 1; day <= today; ++day) {
        DayPoint point;
        point.day = day;
        point.date = DayMonth(day);
        if (auto it = byDay.find(day); it != byDay.end()) {
            const DayTally& d = *it->second;
            point.notes = d.notes;
            point.medianMs = MedianMs(d.times);
            // A day with nothing asked keeps no error rate, and a day without times keeps no
            // median, so neither moves the axis maximum.
            if (d.asked > 0) point.errorRate = static_cast<double>(d.misread) / d.asked;
        }
        series.maxNotes = std::max(series.maxNotes, point.notes);
        if (point.medianMs) series.maxMedianMs = std::max(series.maxMedianMs, *point.medianMs);
        if (point.errorRate) series.maxErrorRate = std::max(series.maxErrorRate, *point.errorRate);
        series.points.push_back(std::move(point));
    }
    return series;
}

}  // namespace

// Drops buckets with no count and sorts the rest by bucket before counting ranks.
std::optional<int> MedianMs(const TimeCounts& times) {
    TimeCounts sorted;
    long long total = 0;
    for (const auto& [bucket, count] : times)
        if (count > 0) {
            sorted.emplace_back(bucket, count);
            total += count;
        }
    if (total == 0) return std::nullopt;
    std::sort(sorted.begin(), sorted.end());
    // The lowest time of the bucket holding the answer of 0-based rank r.
    const auto at = [&](long long r) {
        for (const auto& [bucket, count] : sorted) {
            // For buckets (2,1),(5,2), rank 1 passes the single answer in bucket 2 and lands in
            // bucket 5.
            if (r < count) return BucketMs(bucket);
            r -= count;
        }
        return BucketMs(sorted.back().first);
    };
    if (total % 2 == 1) return at(total / 2);
    // For an even count the two middle times are averaged, and the integer division truncates the
    // half.
    return (at(total / 2 - 1) + at(total / 2)) / 2;
}

std::string SecondsText(int ms, std::string_view decimalPoint) {
    // Negative times count as 0, and +50 rounds halves up: 1350 becomes 14 tenths, "1,4 s".
    const int tenths = (std::max(ms, 0) + 50) / 100;
    return std::to_string(tenths / 10) + std::string(decimalPoint) + std::to_string(tenths % 10) +
           " s";
}

// Positions 12..20 are the staff, with even positions on lines: 12 is the 1ª linea and 13 the 1°
// spazio. Above it, 21 is the 1° spazio sopra and 22 the 1° taglio sopra. Below it, 11 is the 1°
// spazio sotto and 10 the 1° taglio sotto.
std::string PlaceText(int position) {
    const auto n = [](int k) { return std::to_string(k); };
    if (position >= 12 && position <= 20)
        return position % 2 == 0 ? n((position - 10) / 2) + "ª linea"
                                 : n((position - 11) / 2) + "° spazio";
    if (position > 20)
        return position % 2 == 0 ? n((position - 20) / 2) + "° taglio sopra"
                                 : n((position - 19) / 2) + "° spazio sopra";
    return position % 2 == 0 ? n((12 - position) / 2) + "° taglio sotto"
                             : n((13 - position) / 2) + "° spazio sotto";
}

std::string SampleLabel(int sample) {
    // The Grave register's keys sound samples 1..49, the Acuta's 25..73.
    if (sample >= 1 && sample <= notation::kKeys)
        return std::string(
            notation::KeyLabel(notation::Register::Grave, notation::KeyNumber{sample}));
    // Samples past the Grave keys are named from the Acuta register, whose key k sounds sample
    // k+24. Samples out of range get an empty label.
    if (sample > notation::kKeys && sample <= notation::kSamples)
        return std::string(
            notation::KeyLabel(notation::Register::Acuta, notation::KeyNumber{sample - 24}));
    return {};
}

std::string ConfusionsText(const std::vector<ConfusionTally>& confusions) {
    std::string text;
    for (const ConfusionTally& c : confusions) {
        // Entries with no count or an unknown clef are skipped, so the prefix is written only
        // before the first entry kept.
        if (c.times <= 0 || c.readAs < 1 || c.readAs > notation::kClefs) continue;
        text += text.empty() ? "Note lette in un'altra chiave: " : ", ";
        text += std::string(notation::Clef(ClefNumber{c.readAs}).name) + " " +
                std::to_string(c.times) + (c.times == 1 ? " volta" : " volte");
    }
    return text;
}

Statistics ComputeStatistics(const JournalTallies& t, int clef, int today,
                             std::string_view decimalPoint) {
    Statistics stats;
    stats.clef = clef;
    // An unknown clef gets only its number, with no rows, lines or days.
    if (clef < 1 || clef > notation::kClefs) return stats;

    std::map<std::pair<int, int>, CellTotals> cells;
    for (const auto& c : t.cells) {
        auto& totals = cells[{c.position, c.cls}];
        totals.asked += c.asked;
        totals.misread += c.misread;
        // Times are simply appended, because MedianMs sorts them and handles repeated buckets.
        totals.times.insert(totals.times.end(), c.times.begin(), c.times.end());
    }

    const auto [low, high] = PositionSpan(ClefNumber{clef});
    // Highest position first, as the panel draws the staff from the top.
    for (int position = high; position >= low; --position) {
        StatRow row;
        row.position = position;
        row.natural = NaturalName(clef, position);
        row.place = PlaceText(position);
        for (int cls = 1; cls <= notation::kSpellingClasses; ++cls) {
            auto it = cells.find({position, cls});
            row.cells.push_back(
                MakeCell(cls, it == cells.end() ? nullptr : &it->second, decimalPoint));
        }
        stats.rows.push_back(std::move(row));
    }

    stats.misreads = MisreadLines(t, clef, low, high, cells);
    stats.confusions = ConfusionsText(t.confusions);

    std::map<int, const DayTally*> byDay;
    // The map holds pointers into t.days, and if a day repeats, its last tally wins.
    for (const auto& d : t.days) byDay[d.day] = &d;
    stats.lastDays = Days(byDay, today, kShortSpanDays);
    stats.lastLongDays = Days(byDay, today, kLongSpanDays);
    return stats;
}

}  // namespace velondo::journal
