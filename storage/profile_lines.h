#pragma once
// A settings profile as lines and back, over plain values: no program, no window. One table
// of 549 lines (name, kind, the value it stands for) drives both reading and writing, so the
// two can never disagree on the order of the file.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/exercise.h"
#include "domain/results.h"
#include "storage/line_format.h"

namespace velondo::storage {

// What one profile file holds.
struct ProfileValues {
    ExerciseSettings settings;  // countButton: the last raised count button; -1 none
    RangeMarks marks;
    // Only the pool's counters are stored: classCounts, total and counter.
    NoteSequence counts;
    ResultsBoard board;
    // Entry 0 of the spelling tables.
    CounterRowColours counterRowColours = kWhiteCounterRow;
    friend bool operator==(const ProfileValues&, const ProfileValues&) = default;
};

// How a line is written and what it may hold.
enum class LineKind {
    Text,            // any text in quotes
    NumberText,      // an integer lo..hi in quotes ("13")
    Choice,          // "Inseriti" (true) or "No" (false)
    CountOrEmpty,    // a count in quotes, or empty
    AverageOrEmpty,  // an average in seconds in quotes ("0,7692308"), or empty
    Flag,            // #TRUE# / #FALSE#
    Integer,         // a plain integer lo..hi
    Mark,            // a range mark as its colour: 16777215, 12648447 or 65535
    Raised,          // a plain 1 (raised) or 0 (flat)
    MixedClefs,      // the unused summary item: the clefs of a mixed exercise ("17"), or as read
};

// One spelling of one key in the range marks, which keep their marks by key and class.
struct MarkSlot {
    RangeMarks* marks;
    int key, cls;
};
// The value a line stands for, inside a ProfileValues.
using ProfileRef = std::variant<std::string*, int*, bool*, long long*, MarkSlot, ExerciseSettings*>;

struct ProfileLine {
    std::string name;  // "VoceOpzioni(11)", "Naturali(3)"
    LineKind kind;
    long long lo = 0, hi = 0;
    std::function<ProfileRef(ProfileValues&)> at;
};

inline constexpr int kProfileLines = 549;

// The 549 lines in file order.
const std::vector<ProfileLine>& ProfileLines();

// The file of a profile: 549 lines, Windows-1252, CR LF.
std::string ProfileBytes(const ProfileValues& v);

// The values of a file, every line checked as the program reads profiles; the first bad
// line otherwise.
struct ProfileParse {
    std::optional<ProfileValues> values;
    std::optional<LineProblem> problem;
};
ProfileParse ParseProfile(std::string_view bytes);

}  // namespace velondo::storage
