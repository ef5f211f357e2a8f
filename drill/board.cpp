/*
 * Keeps a profile's results board as a trial ends: it finds the ranking row the trial beats,
 * shifts the rows below it down, replaces the absolute record when the trial's average is lower,
 * and writes the trial into the history slot numbered `used`. Averages are kept as text and read
 * with either decimal separator. Hovering a history slot copies it into detail row 0. BarsOf turns
 * a slot into the heights of its time and error bars.
 */
#include "drill/board.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/text_number.h"

namespace velondo::drill {

using namespace board;

namespace {

// The error bar's height for 1..11 errors; 12 or more fill the column.
double ErrorBarHeight(int errors) {
    // For example, 3 errors give 15 + 945 = 960.
    return errors >= kFullErrors ? kColumnHeight : 15 + 315.0 * errors;
}

// An average that does not read as a number ranks below any real one.
float SecondsOf(std::string_view average) {
    // An average that cannot be read counts as infinity, so among equal notes and errors it never
    // beats a row.
    return ParseAverage(average).value_or(std::numeric_limits<float>::infinity());
}

}  // namespace

std::string FormatAverage(float seconds, char decimalSeparator) {
    char buf[32];
    // %.7g drops trailing zeros, so 1.25 is written "1.25" and, with a comma separator, becomes
    // "1,25".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(seconds));
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', decimalSeparator);
    return s;
}

std::optional<float> ParseAverage(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', '.');
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // An empty text or any character left after the number, as in "1.2s", gives nullopt.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

bool RanksAbove(int n, int e, float t, const TrialRow& row) {
    // An empty row is always beaten, so the first trial takes row 1.
    if (row.empty()) return true;
    int ni = NumberOf(row.notes).value_or(0), ei = NumberOf(row.errors).value_or(0);
    // More notes rank higher, then fewer errors. An equal time ranks above, so of two identical
    // results the newer one comes first.
    if (n != ni) return n > ni;
    if (e != ei) return e < ei;
    return t <= SecondsOf(row.average);
}

void AdvanceHistory(ResultsBoard& b) {
    // Past the last slot, slot 1 is dropped and the rest move up one, so the newest trial always
    // takes slot kSlots.
    if (++b.used <= kSlots) return;
    for (int i = 1; i < kSlots; ++i) {
        b.history[static_cast<size_t>(i)] = b.history[static_cast<size_t>(i + 1)];
        b.errorBarShown[static_cast<size_t>(i)] = b.errorBarShown[static_cast<size_t>(i + 1)];
    }
    b.used = kSlots;
}

// Writes history only when `used` is 1..kSlots, so a history entry appears only after
// AdvanceHistory has moved `used` on.
void EnterTrial(ResultsBoard& b, const FinishedTrial& t, char decimalSeparator) {
    const float seconds = SecondsOf(t.average);
    const TrialRow trial{t.name, std::to_string(t.notes), std::to_string(t.errors), t.average,
                         t.date};

    b.inserted = kNotEntered;
    for (int i = 1; i <= kRankedRows; ++i)
        if (RanksAbove(t.notes, t.errors, seconds, b.ranking[static_cast<size_t>(i)])) {
            b.inserted = i;
            break;
        }
    b.insertedMarked = b.inserted != kNotEntered;
    if (b.insertedMarked) {
        // The last ranked row is pushed into row kRankedRows + 1, the hidden overflow row.
        for (int j = kRankedRows; j >= b.inserted; --j)
            b.ranking[static_cast<size_t>(j + 1)] = b.ranking[static_cast<size_t>(j)];
        TrialRow ranked = trial;
        if (ranked.name.empty()) ranked.name = "???";
        b.ranking[static_cast<size_t>(b.inserted)] = ranked;
    }

    const std::optional<float> record = ParseAverage(b.record.time);
    // A tie keeps the old record. The new time is formatted again rather than copied from
    // t.average.
    if (!record || seconds < *record) {
        b.record = {t.name, FormatAverage(seconds, decimalSeparator), t.date};
        // Only beating an existing record is celebrated; the first one just stands.
        if (record) {
            b.recordBroken = true;
            // A record beaten while the line still blinks keeps the count of the first:
            // the blink ends 16 toggles after it started.
            if (!b.blinking) {
                b.blinking = true;
                b.blink = 0;
            }
        }
    }

    if (b.used >= 1 && b.used <= kSlots) {
        b.history[static_cast<size_t>(b.used)] = trial;
        b.errorBarShown[static_cast<size_t>(b.used)] = t.errors != 0;
    }
    b.ranking[0] = trial;
}

void ClearResults(ResultsBoard& b) {
    // Detail row 0 and `inserted` stay as they are; only the red mark is cleared.
    for (int row = 1; row <= kRows; ++row) b.ranking[static_cast<size_t>(row)] = {};
    for (int i = 1; i <= kSlots; ++i) {
        b.history[static_cast<size_t>(i)] = {};
        b.errorBarShown[static_cast<size_t>(i)] = false;
    }
    b.record = {};
    // No record, nothing to celebrate: a blink still under way stops, the line white.
    b.blinking = false;
    b.blink = 0;
    b.used = 0;
    b.insertedMarked = false;
}

void PointSlot(ResultsBoard& b, int slot) {
    // The slot must index history. An empty slot clears the hover and the detail row.
    if (b.hover == slot) return;
    const TrialRow& t = b.history[static_cast<size_t>(slot)];
    if (t.empty()) {
        b.hover = kNoHover;
        b.ranking[0] = {};
    } else {
        b.hover = slot;
        b.ranking[0] = t;
    }
}

void LeaveSlots(ResultsBoard& b) {
    if (b.hover == kNoHover) return;
    b.hover = kNoHover;
    b.ranking[0] = {};
}

bool BlinkTick(ResultsBoard& b) {
    // The count wraps to 0 after kBlinkTicks ticks, which ends the blink.
    if (++b.blink == kBlinkTicks) {
        b.blink = 0;
        b.blinking = false;
    }
    return b.blinking;
}

SlotBars BarsOf(const TrialRow& slot) {
    SlotBars bars{kColumnHeight, kColumnTop, kColumnHeight};
    if (slot.empty()) return bars;
    // An unreadable average counts as 0, giving the full cover height and so no visible time bar.
    const float t = std::clamp(ParseAverage(slot.average).value_or(0.0f), 0.0f, kFullSeconds);
    bars.coverHeight = kColumnHeight - kTwipsPerSecond * t;
    const int e = NumberOf(slot.errors).value_or(0);
    // Only "1" … "11" select a row of the table; any other text fills the column.
    if (e >= 1 && e <= 11 && std::to_string(e) == slot.errors) {
        bars.errorHeight = ErrorBarHeight(e);
        bars.errorTop = kBaseline - bars.errorHeight;
    }
    return bars;
}

}  // namespace velondo::drill
