#pragma once
// A profile's results board as values: the ranking, the absolute record and the last twenty
// trials. Every text is kept as the board shows it and the profile stores it.
#include <array>
#include <optional>
#include <string>

namespace velondo {

inline constexpr int kRankingRows = 13;  // 1..12 shown, 13 the hidden overflow row
inline constexpr int kShownRows = 12;
inline constexpr int kHistorySlots = 20;
inline constexpr int kNotEntered = 13;  // Inserimento when a trial did not enter the ranking
inline constexpr int kNoHover = 100;    // MouseMove when no history slot is shown

// One ranking row or history slot; empty when its date is.
struct TrialRow {
    std::string name, notes, errors, average, date;
    bool empty() const { return date.empty(); }
    friend bool operator==(const TrialRow&, const TrialRow&) = default;
};

struct AbsoluteRecord {
    std::string name, time, date;  // time empty: no record yet
    bool empty() const { return time.empty(); }
    friend bool operator==(const AbsoluteRecord&, const AbsoluteRecord&) = default;
};

struct ResultsBoard {
    std::array<TrialRow, kRankingRows + 1> ranking{};  // 0 the detail row, 1..13
    AbsoluteRecord record;
    std::array<TrialRow, kHistorySlots + 1> history{};  // 1..20; element 0 unused
    std::array<bool, kHistorySlots + 1> errorBarShown{};
    int used = 0;  // NumIsto: used slots, also the newest one
    // Not saved: the row the last trial entered, the record broken, the blink, the hover.
    int inserted = kNotEntered;
    bool insertedMarked = false;  // the inserted row is drawn red until the board is cleared
    bool recordBroken = false;
    bool blinking = false;  // the record line blinks, `blink` toggles so far
    int blink = 0;
    int hover = kNoHover;
    friend bool operator==(const ResultsBoard&, const ResultsBoard&) = default;
};

}  // namespace velondo
