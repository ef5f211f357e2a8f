/*
 * Turns a settings profile into file lines and back through one static table whose entries each
 * pair a line name, a kind, optional bounds and a lambda that finds the value inside a given
 * ProfileValues. ReadLine and WriteLine dispatch on the kind and use the lambda's ProfileRef, so
 * the table's order is the file's order for both directions. ProfileBytes walks the table over a
 * copy of the values and writes it. ParseProfile walks the table into fresh values, stops at the
 * first rejected line, checks the highest note against the lowest, requires the input to end, and
 * then derives countButton.
 */
#include "storage/profile_lines.h"

#include <algorithm>

#include "drill/results.h"

namespace velondo::storage {

namespace {

using K = LineKind;
using At = std::function<ProfileRef(ProfileValues&)>;

// Upper bound for the Integer colour lines: the counter-row colours and the count-button squares.
constexpr long long kMaxColor = kWhiteNumber;  // the largest colour number
// Upper bound for the pool's counters and the three note-count numbers.
constexpr int kMaxNotes = kSequenceCapacity;

// Spelling names indexed by class minus one; they name both the mark lines and the counter caption
// lines.
constexpr std::array<const char*, 5> kSpellingNames = {"Naturali", "Diesis", "Bemolli", "DDiesis",
                                                       "DBemolli"};
// Paired by index with kColumnKinds: column c of a results row has this name and is read as that
// kind.
constexpr std::array<const char*, 5> kColumnNames = {"NomeGiocatore", "NumeroNote", "NumeroErrori",
                                                     "MediaSec", "Data"};
constexpr std::array<K, 5> kColumnKinds = {K::Text, K::CountOrEmpty, K::CountOrEmpty,
                                           K::AverageOrEmpty, K::Text};

// Indexed("Spazi", 3) gives "Spazi(3)".
std::string Indexed(const std::string& name, int i) { return name + "(" + std::to_string(i) + ")"; }

// Maps a column index 0..4 to the row's string field, in the same order as kColumnNames and
// kColumnKinds; callers pass only 0..4.
std::string* Column(TrialRow& row, int c) {
    std::string* columns[5] = {&row.name, &row.notes, &row.errors, &row.average, &row.date};
    return columns[c];
}

// lo and hi default to 0 and are read only by the kinds that check a range.
class TableBuilder {
public:
    void add(std::string name, K kind, At at, long long lo = 0, long long hi = 0) {
        lines.push_back({std::move(name), kind, lo, hi, std::move(at)});
    }
    std::vector<ProfileLine> lines;
};

// The order of the add calls is the file order. Each lambda captures its loop indices by value and
// works out its reference from the ProfileValues it is handed. This lets one shared table serve
// any number of values.
std::vector<ProfileLine> BuildLines() {
    TableBuilder t;
    // 1-12: the settings summary.
    for (int i = 0; i <= 11; ++i)
        if (i == kSummaryUnused)
            t.add(Indexed("VoceOpzioni", i), K::MixedClefs,
                  [](ProfileValues& v) -> ProfileRef { return &v.settings; });
        else
            t.add(Indexed("VoceOpzioni", i), K::Text, [i](ProfileValues& v) -> ProfileRef {
                // The summary item at kSummaryUnused goes through MixedClefs instead, so this Text
                // case covers the other eleven.
                return &v.settings.summary[static_cast<size_t>(i)];
            });
    // 13-30: the range gauge.
    t.add(
        "SpazioBasso", K::NumberText,
        [](ProfileValues& v) -> ProfileRef { return &v.settings.bandLow; }, 1, kBands);
    t.add(
        "SpazioAlto", K::NumberText,
        [](ProfileValues& v) -> ProfileRef { return &v.settings.bandHigh; }, 1, kBands);
    // Band entries are addressed from 1 to kBands, so entry 0 of bands has no line.
    for (int b = 1; b <= kBands; ++b)
        t.add(Indexed("Spazi", b), K::Flag, [b](ProfileValues& v) -> ProfileRef {
            return &v.settings.bands[static_cast<size_t>(b)];
        });
    // 31-42: clef, range ends, accidental classes.
    t.add(
        "ChiaveScelta", K::NumberText,
        [](ProfileValues& v) -> ProfileRef { return &v.settings.clef; }, 1, 7);
    t.add(
        "ChiaveScelta2", K::NumberText,
        [](ProfileValues& v) -> ProfileRef { return &v.settings.tableClef; }, 1, 7);
    t.add("PiuGrave", K::Text,
          [](ProfileValues& v) -> ProfileRef { return &v.settings.lowestLabel; });
    t.add("PiuAcuta", K::Text,
          [](ProfileValues& v) -> ProfileRef { return &v.settings.highestLabel; });
    t.add(
        "EstensioneIntervallo", K::NumberText,
        [](ProfileValues& v) -> ProfileRef { return &v.settings.extension; }, 2, 31);
    t.add("IntervalSuffix", K::Text,
          [](ProfileValues& v) -> ProfileRef { return &v.settings.intervalSuffix; });
    t.add(
        "NumAltIns", K::NumberText,
        [](ProfileValues& v) -> ProfileRef { return &v.settings.classesChosen; }, 1, 5);
    // Accidental classes are addressed from 1 to kClassCount, like the bands.
    for (int c = 1; c <= kClassCount; ++c)
        t.add(Indexed("SceltaAlterazioni", c), K::Choice, [c](ProfileValues& v) -> ProfileRef {
            return &v.settings.classes[static_cast<size_t>(c)];
        });
    // 43-342: per key, the range mark of each spelling, then the key's pitch label. Entry 0
    // is the row of class counters, whose colours are not marks.
    for (int i = 0; i <= kKeyCount; ++i) {
        // Each key from 0 to kKeyCount gives five spelling lines and then its label line, so six
        // lines per key. For key 0 the spelling lines are plain colours; for every other key they
        // are marks.
        for (int c = 1; c <= kClassCount; ++c) {
            // Class 2 of key 3 is named "Diesis(3)".
            const std::string name = Indexed(kSpellingNames[static_cast<size_t>(c - 1)], i);
            if (i == 0)
                t.add(
                    name, K::Integer,
                    [c](ProfileValues& v) -> ProfileRef {
                        // The counter-row colours are indexed from 0 (c minus 1), unlike
                        // classCounts below, which is indexed by c.
                        return &v.counterRowColours[static_cast<size_t>(c - 1)];
                    },
                    0, kMaxColor);
            else
                t.add(name, K::Mark, [i, c](ProfileValues& v) -> ProfileRef {
                    // Marks are kept by key and class inside RangeMarks, not as separate fields,
                    // so the reference is a slot (container, key, class) rather than a pointer.
                    return MarkSlot{&v.marks, i, c};
                });
        }
        // keyLabels is indexed by the key itself, entry 0 included.
        t.add(Indexed("PosizioneNota", i), K::Text, [i](ProfileValues& v) -> ProfileRef {
            return &v.settings.keyLabels[static_cast<size_t>(i)];
        });
    }
    // 343-349: the pool's counters.
    for (int c = 1; c <= kClassCount; ++c)
        t.add(
            Indexed(kSpellingNames[static_cast<size_t>(c - 1)], 0) + ".Caption", K::NumberText,
            [c](ProfileValues& v) -> ProfileRef {
                // Caption lines such as "Naturali(0).Caption" hold classCounts entries
                // 1..kClassCount.
                return &v.counts.classCounts[static_cast<size_t>(c)];
            },
            0, kMaxNotes);
    t.add(
        "NoteTotali", K::NumberText, [](ProfileValues& v) -> ProfileRef { return &v.counts.total; },
        0, kMaxNotes);
    t.add(
        "Contatore", K::NumberText,
        [](ProfileValues& v) -> ProfileRef { return &v.counts.counter; }, 0, kMaxNotes);
    // 350-414: the ranking with its hidden row 13; 415-534: the history.
    for (bool history : {false, true}) {
        // All ranking rows come first, then all history rows; within the history each row's five
        // columns are followed by its ErrorBarShown flag.
        const int rows = history ? kHistorySlots : kRankingRows;
        for (int r = 1; r <= rows; ++r) {
            // History names carry a "2" before the index: "NumeroNote(4)" is ranking row 4,
            // "NumeroNote2(4)" is history row 4.
            for (int c = 0; c < 5; ++c)
                t.add(Indexed(
                          std::string(kColumnNames[static_cast<size_t>(c)]) + (history ? "2" : ""),
                          r),
                      kColumnKinds[static_cast<size_t>(c)],
                      [history, r, c](ProfileValues& v) -> ProfileRef {
                          // r is used directly as the array index, so row 0 of either table never
                          // appears in the file.
                          return Column(
                              (history ? v.board.history.data() : v.board.ranking.data())[r], c);
                      });
            // Only history rows carry the error-bar flag.
            if (history)
                t.add(Indexed("ErrorBarShown", r), K::Flag, [r](ProfileValues& v) -> ProfileRef {
                    return &v.board.errorBarShown[static_cast<size_t>(r)];
                });
        }
    }
    // The count of history rows in use, bounded by the history's size.
    t.add(
        "NumIsto", K::NumberText, [](ProfileValues& v) -> ProfileRef { return &v.board.used; }, 0,
        kHistorySlots);
    // 536-544: the three note-count buttons: raised or flat, their squares, their numbers.
    for (int b = 0; b <= 2; ++b) {
        // The raised state and the square are addressed by this size_t; the number line is
        // addressed by b.
        const auto at = static_cast<size_t>(b);
        // Bounds 0..1 go to the reader; ReadLine stores true only for 1.
        t.add(
            Indexed("VisualizzaB", b), K::Raised,
            [at](ProfileValues& v) -> ProfileRef { return &v.settings.countRaised[at]; }, 0, 1);
        t.add(
            Indexed("SfondiB", b), K::Integer,
            [at](ProfileValues& v) -> ProfileRef { return &v.settings.countSquare[at]; }, 0,
            kMaxColor);
        t.add(
            Indexed("SigleB", b), K::NumberText,
            [b](ProfileValues& v) -> ProfileRef {
                return &v.settings.noteCounts[static_cast<size_t>(b)];
            },
            0, kMaxNotes);
    }
    // 545-549: the range ends on the staff and the record.
    t.add(
        "NotaPiuGrave", K::NumberText,
        [](ProfileValues& v) -> ProfileRef { return &v.settings.lowest; }, 1, 31);
    t.add(
        "NotaPiuAcuta", K::NumberText,
        [](ProfileValues& v) -> ProfileRef { return &v.settings.highest; }, 1, 31);
    t.add("NomeRecord", K::Text,
          [](ProfileValues& v) -> ProfileRef { return &v.board.record.name; });
    t.add("TempoRecord", K::AverageOrEmpty,
          [](ProfileValues& v) -> ProfileRef { return &v.board.record.time; });
    t.add("DataRecord", K::Text,
          [](ProfileValues& v) -> ProfileRef { return &v.board.record.date; });
    return t.lines;
}

}  // namespace

namespace {

// Accepts one to nine digits with no sign, so "12" passes while "-1", "1,5" and a ten-digit text
// fail. Nine digits keep the value below 1,000,000,000, which fits an int.
bool IsCount(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The ProfileRef alternative a line's lambda returns must match what its kind reads; std::get
// throws std::bad_variant_access otherwise. Failures stay in the reader, and the caller checks
// r.ok() after each line.
void ReadLine(LineReader& r, const ProfileLine& l, ProfileValues& v) {
    const ProfileRef ref = l.at(v);
    switch (l.kind) {
        case K::Text: *std::get<std::string*>(ref) = r.text(); break;
        case K::NumberText:
            *std::get<int*>(ref) = static_cast<int>(r.numberText(l.lo, l.hi));
            break;
        // Stored true only for "Inseriti"; the reader is given both accepted spellings.
        case K::Choice: *std::get<bool*>(ref) = r.oneOf({"Inseriti", "No"}) == "Inseriti"; break;
        case K::CountOrEmpty: {
            std::string& text = *std::get<std::string*>(ref);
            text = r.text();
            // Checked only when the read itself succeeded. An empty text is allowed, and the text
            // is stored as read, so writing returns the same characters.
            if (r.ok() && !text.empty() && !IsCount(text))
                r.reject("atteso un numero tra virgolette, o nulla");
            break;
        }
        case K::AverageOrEmpty: {
            std::string& text = *std::get<std::string*>(ref);
            text = r.text();
            // ParseAverage serves only to check the text; the text itself is what is kept and
            // written back.
            if (r.ok() && !text.empty() && !drill::ParseAverage(text))
                r.reject("atteso un tempo in secondi tra virgolette, o nulla");
            break;
        }
        case K::Flag: *std::get<bool*>(ref) = r.flag(); break;
        case K::Integer: *std::get<long long*>(ref) = r.integer(l.lo, l.hi); break;
        case K::Mark: {
            // Read without bounds, since any number that is not one of the mark colours is
            // rejected just below.
            const long long n = r.integer();
            const std::optional<RangeMark> mark = MarkOfNumber(n);
            if (r.ok() && !mark) r.reject("atteso uno dei colori 16777215, 12648447 o 65535");
            const MarkSlot slot = std::get<MarkSlot>(ref);
            // A rejected number still stores Outside, so the slot always gets a value;
            // ParseProfile then drops these values anyway.
            slot.marks->set(slot.key, slot.cls, mark.value_or(RangeMark::Outside));
            break;
        }
        // Any value other than 1 that gets past the bounds reads as flat.
        case K::Raised: *std::get<bool*>(ref) = r.integer(l.lo, l.hi) == 1; break;
        case K::MixedClefs: {
            // The line no one-clef profile uses; any other text is kept to be written back.
            ExerciseSettings& settings = *std::get<ExerciseSettings*>(ref);
            std::string text = r.text();
            // Text that parses as a clef set becomes the mixed set and leaves "0" in the summary
            // item. Any other text leaves the set empty and is kept word for word.
            const std::optional<ClefSet> set = ClefSetOfText(text);
            settings.mixed = set.value_or(ClefSet{});
            settings.summary[kSummaryUnused] = set ? "0" : std::move(text);
            break;
        }
    }
}

// Mirrors ReadLine kind for kind. The two OrEmpty kinds are written as the plain text they hold.
void WriteLine(LineWriter& w, const ProfileLine& l, ProfileValues& v) {
    const ProfileRef ref = l.at(v);
    switch (l.kind) {
        case K::Text:
        case K::CountOrEmpty:
        case K::AverageOrEmpty: w.text(*std::get<std::string*>(ref)); break;
        // A NumberText value is written as its decimal digits inside quotes: 13 becomes "13".
        case K::NumberText: w.text(std::to_string(*std::get<int*>(ref))); break;
        case K::Choice: w.text(*std::get<bool*>(ref) ? "Inseriti" : "No"); break;
        case K::Flag: w.flag(*std::get<bool*>(ref)); break;
        case K::Integer: w.integer(*std::get<long long*>(ref)); break;
        case K::Mark: {
            const MarkSlot slot = std::get<MarkSlot>(ref);
            w.integer(MarkNumber(slot.marks->at(slot.key, slot.cls)));
            break;
        }
        case K::Raised: w.integer(*std::get<bool*>(ref) ? 1 : 0); break;
        case K::MixedClefs: {
            const ExerciseSettings& settings = *std::get<ExerciseSettings*>(ref);
            // A set counts as written here only when mixed() holds. A clef-set text read in whose
            // set is not mixed left "0" in the summary item, so it is written back as "0".
            w.text(settings.mixed.mixed() ? ClefSetText(settings.mixed)
                                          : settings.summary[kSummaryUnused]);
            break;
        }
    }
}

}  // namespace

// Built once on first use. Function-local static initialization is thread-safe in C++11 and later.
const std::vector<ProfileLine>& ProfileLines() {
    static const std::vector<ProfileLine> lines = BuildLines();
    return lines;
}

// The copy exists because the lambdas take a non-const ProfileValues&.
std::string ProfileBytes(const ProfileValues& values) {
    // The table hands out references to change; writing only reads them, from a copy.
    ProfileValues v = values;
    LineWriter w;
    for (const ProfileLine& l : ProfileLines()) WriteLine(w, l, v);
    return w.bytes();
}

// Reads into default-constructed values, so lines after a rejected one are never read.
ProfileParse ParseProfile(std::string_view bytes) {
    LineReader r = LineReader::FromBytes(bytes);
    ProfileValues v;
    for (const ProfileLine& l : ProfileLines()) {
        ReadLine(r, l, v);
        if (!r.ok()) break;
        // Checked once NotaPiuAcuta has been read: NotaPiuGrave comes earlier in the table, so
        // both ends are known by then.
        if (l.name == "NotaPiuAcuta" && v.settings.highest <= v.settings.lowest)
            r.reject("la nota più acuta deve stare sopra la più grave (riga " +
                     std::to_string(r.lineNumber() - 1) + ")");
    }
    // Lines after the last table entry make the parse fail.
    r.expectEnd();
    // The chosen note count is the last raised button's; none raised, none chosen.
    v.settings.countButton = -1;
    for (int b = 0; b <= 2; ++b)
        if (v.settings.countRaised[static_cast<size_t>(b)]) v.settings.countButton = b;
    ProfileParse out;
    // Exactly one of values and problem is set.
    if (r.ok())
        out.values = std::move(v);
    else
        out.problem = r.problem();
    return out;
}

}  // namespace velondo::storage
