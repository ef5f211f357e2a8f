#include "storage/profile.h"

#include <array>

#include "drill/results.h"
#include "exercise/present.h"

namespace velondo::storage {

namespace {

using K = FieldKind;
using Get = FieldValue (*)(const Program&, int);
using Set = void (*)(Program&, int, const FieldValue&);

constexpr long long kMaxColor = 16777215;
constexpr int kMaxNotes = 120;
constexpr std::array<Color, 3> kMarks = {16777215, 12648447, 65535};  // outside, in range, selected

FieldValue Text(std::string t) { return {std::move(t), false, 0}; }
FieldValue Number(long long n) { return {std::to_string(n), false, n}; }
FieldValue Flag(bool b) { return {{}, b, 0}; }

// The five spelling tables in file order: naturals, sharps, flats, double sharps, double flats.
ControlArray& Spelling(MainWindow& m, int c) {
    ControlArray* a[5] = {&m.lblNaturali, &m.lblDiesis, &m.lblBemolli, &m.lblDDiesis,
                          &m.lblDBemolli};
    return *a[c];
}
const ControlArray& Spelling(const MainWindow& m, int c) {
    return Spelling(const_cast<MainWindow&>(m), c);
}
constexpr std::array<const char*, 5> kSpellingNames = {"Naturali", "Diesis", "Bemolli", "DDiesis",
                                                       "DBemolli"};

// The five texts of a ranking row or history slot, by column.
std::string& Column(ResultsBoard& b, bool history, int r, int c) {
    constexpr std::array<std::string TrialRow::*, 5> columns{
        &TrialRow::name, &TrialRow::notes, &TrialRow::errors, &TrialRow::average, &TrialRow::date};
    TrialRow& row = history ? b.history[static_cast<size_t>(r)] : b.ranking[static_cast<size_t>(r)];
    return row.*columns[static_cast<size_t>(c)];
}
constexpr std::array<const char*, 5> kColumnNames = {"NomeGiocatore", "NumeroNote", "NumeroErrori",
                                                     "MediaSec", "Data"};
constexpr std::array<K, 5> kColumnKinds = {K::Text, K::CountOrEmpty, K::CountOrEmpty,
                                           K::AverageOrEmpty, K::Text};

std::string Indexed(const std::string& name, int i) { return name + "(" + std::to_string(i) + ")"; }

class TableBuilder {
public:
    void add(std::string name, K kind, Get get, Set set, int index = -1, long long lo = 0,
             long long hi = 0) {
        fields.push_back({std::move(name), kind, lo, hi, get, set, index});
    }
    std::vector<ProfileField> fields;
};

std::vector<ProfileField> BuildTable() {
    TableBuilder t;
    // 1-12: the settings summary.
    for (int i = 0; i <= 11; ++i)
        t.add(
            Indexed("VoceOpzioni", i), K::Text,
            [](const Program& p, int i) {
                return Text(p.state.settings.summary[static_cast<size_t>(i)]);
            },
            [](Program& p, int i, const FieldValue& v) {
                p.state.settings.summary[static_cast<size_t>(i)] = v.text;
            },
            i);
    // 13-30: the range gauge.
    t.add(
        "SpazioBasso", K::NumberText,
        [](const Program& p, int) { return Number(p.state.settings.bandLow); },
        [](Program& p, int, const FieldValue& v) {
            p.state.settings.bandLow = static_cast<int>(v.number);
        },
        -1, 1, 16);
    t.add(
        "SpazioAlto", K::NumberText,
        [](const Program& p, int) { return Number(p.state.settings.bandHigh); },
        [](Program& p, int, const FieldValue& v) {
            p.state.settings.bandHigh = static_cast<int>(v.number);
        },
        -1, 1, 16);
    for (int b = 1; b <= 16; ++b)
        t.add(
            Indexed("Spazi", b), K::Flag,
            [](const Program& p, int b) {
                return Flag(p.state.settings.bands[static_cast<size_t>(b)]);
            },
            [](Program& p, int b, const FieldValue& v) {
                p.state.settings.bands[static_cast<size_t>(b)] = v.flag;
            },
            b);
    // 31-42: clef, range ends, accidental classes.
    t.add(
        "ChiaveScelta", K::NumberText,
        [](const Program& p, int) { return Number(p.state.settings.clef); },
        [](Program& p, int, const FieldValue& v) {
            p.state.settings.clef = static_cast<int>(v.number);
        },
        -1, 1, 7);
    // The clef last shown on the clef table, which opens on ChiaveScelta.
    t.add(
        "ChiaveScelta2", K::NumberText,
        [](const Program& p, int) { return Number(p.state.settings.tableClef); },
        [](Program& p, int, const FieldValue& v) {
            p.state.settings.tableClef = static_cast<int>(v.number);
        },
        -1, 1, 7);
    t.add(
        "PiuGrave", K::Text,
        [](const Program& p, int) { return Text(p.state.settings.lowestLabel); },
        [](Program& p, int, const FieldValue& v) { p.state.settings.lowestLabel = v.text; });
    t.add(
        "PiuAcuta", K::Text,
        [](const Program& p, int) { return Text(p.state.settings.highestLabel); },
        [](Program& p, int, const FieldValue& v) { p.state.settings.highestLabel = v.text; });
    t.add(
        "EstensioneIntervallo", K::NumberText,
        [](const Program& p, int) { return Number(p.state.settings.extension); },
        [](Program& p, int, const FieldValue& v) {
            p.state.settings.extension = static_cast<int>(v.number);
        },
        -1, 2, 31);
    t.add(
        "IntervalSuffix", K::Text,
        [](const Program& p, int) { return Text(p.state.settings.intervalSuffix); },
        [](Program& p, int, const FieldValue& v) { p.state.settings.intervalSuffix = v.text; });
    t.add(
        "NumAltIns", K::NumberText,
        [](const Program& p, int) { return Number(p.state.settings.classesChosen); },
        [](Program& p, int, const FieldValue& v) {
            p.state.settings.classesChosen = static_cast<int>(v.number);
        },
        -1, 1, 5);
    for (int c = 1; c <= 5; ++c)
        t.add(
            Indexed("SceltaAlterazioni", c), K::Choice,
            [](const Program& p, int c) {
                return Text(p.state.settings.classes[static_cast<size_t>(c)] ? "Inseriti" : "No");
            },
            [](Program& p, int c, const FieldValue& v) {
                p.state.settings.classes[static_cast<size_t>(c)] = v.text == "Inseriti";
            },
            c);
    // 43-342: per key, the range mark of each spelling, then the key's pitch label. Entry 0
    // is the row of class counters, whose colours are not marks.
    for (int i = 0; i <= 49; ++i) {
        for (int c = 0; c < 5; ++c) {
            const int code = i * 8 + c;  // key and class in one index
            t.add(
                Indexed(kSpellingNames[static_cast<size_t>(c)], i), i == 0 ? K::Integer : K::Mark,
                [](const Program& p, int code) {
                    const int key = code / 8, cls = code % 8 + 1;
                    if (key == 0) return Number(Spelling(p.main, code % 8)[0].backColor);
                    return Number(MarkNumber(p.state.marks.at(key, cls)));
                },
                [](Program& p, int code, const FieldValue& v) {
                    const int key = code / 8, cls = code % 8 + 1;
                    if (key == 0)
                        Spelling(p.main, code % 8)[0].backColor = static_cast<Color>(v.number);
                    else
                        p.state.marks.set(key, cls,
                                          MarkOfNumber(v.number).value_or(RangeMark::Outside));
                },
                code, 0, kMaxColor);
        }
        t.add(
            Indexed("PosizioneNota", i), K::Text,
            [](const Program& p, int i) {
                return Text(p.state.settings.keyLabels[static_cast<size_t>(i)]);
            },
            [](Program& p, int i, const FieldValue& v) {
                p.state.settings.keyLabels[static_cast<size_t>(i)] = v.text;
            },
            i);
    }
    // 343-349: the pool's counters.
    for (int c = 0; c < 5; ++c)
        t.add(
            Indexed(kSpellingNames[static_cast<size_t>(c)], 0) + ".Caption", K::NumberText,
            [](const Program& p, int c) {
                return Number(p.state.sequence.classCounts[static_cast<size_t>(c + 1)]);
            },
            [](Program& p, int c, const FieldValue& v) {
                p.state.sequence.classCounts[static_cast<size_t>(c + 1)] =
                    static_cast<int>(v.number);
            },
            c, 0, kMaxNotes);
    t.add(
        "NoteTotali", K::NumberText,
        [](const Program& p, int) { return Number(p.state.sequence.total); },
        [](Program& p, int, const FieldValue& v) {
            p.state.sequence.total = static_cast<int>(v.number);
        },
        -1, 0, kMaxNotes);
    t.add(
        "Contatore", K::NumberText,
        [](const Program& p, int) { return Number(p.state.sequence.counter); },
        [](Program& p, int, const FieldValue& v) {
            p.state.sequence.counter = static_cast<int>(v.number);
        },
        -1, 0, kMaxNotes);
    // 350-414: the ranking with its hidden row 13; 415-534: the history.
    for (bool history : {false, true}) {
        const int rows = history ? drill::board::kSlots : drill::board::kRows;
        for (int r = 1; r <= rows; ++r) {
            for (int c = 0; c < 5; ++c) {
                const int code = (history ? 1000 : 0) + r * 8 + c;
                t.add(
                    Indexed(
                        std::string(kColumnNames[static_cast<size_t>(c)]) + (history ? "2" : ""),
                        r),
                    kColumnKinds[static_cast<size_t>(c)],
                    [](const Program& p, int code) {
                        const int r = code % 1000 / 8, c = code % 8;
                        return Text(
                            Column(const_cast<ResultsBoard&>(p.state.board), code >= 1000, r, c));
                    },
                    [](Program& p, int code, const FieldValue& v) {
                        Column(p.state.board, code >= 1000, code % 1000 / 8, code % 8) = v.text;
                    },
                    code);
            }
            if (history)
                t.add(
                    Indexed("ErrorBarShown", r), K::Flag,
                    [](const Program& p, int r) {
                        return Flag(p.state.board.errorBarShown[static_cast<size_t>(r)]);
                    },
                    [](Program& p, int r, const FieldValue& v) {
                        p.state.board.errorBarShown[static_cast<size_t>(r)] = v.flag;
                    },
                    r);
        }
    }
    t.add(
        "NumIsto", K::NumberText, [](const Program& p, int) { return Number(p.state.board.used); },
        [](Program& p, int, const FieldValue& v) {
            p.state.board.used = static_cast<int>(v.number);
        },
        -1, 0, drill::board::kSlots);
    // 536-544: the three note-count buttons.
    for (int b = 0; b <= 2; ++b) {
        t.add(
            Indexed("VisualizzaB", b), K::Integer,
            [](const Program& p, int b) {
                return Number(p.state.settings.countRaised[static_cast<size_t>(b)] ? 1 : 0);
            },
            [](Program& p, int b, const FieldValue& v) {
                ExerciseSettings& s = p.state.settings;
                s.countRaised[static_cast<size_t>(b)] = v.number == 1;
                // The raised button is the chosen one.
                if (v.number == 1)
                    s.countButton = b;
                else if (s.countButton == b)
                    s.countButton = -1;
            },
            b, 0, 1);
        t.add(
            Indexed("SfondiB", b), K::Integer,
            [](const Program& p, int b) {
                return Number(p.state.settings.countSquare[static_cast<size_t>(b)]);
            },
            [](Program& p, int b, const FieldValue& v) {
                p.state.settings.countSquare[static_cast<size_t>(b)] = v.number;
            },
            b, 0, kMaxColor);
        t.add(
            Indexed("SigleB", b), K::NumberText,
            [](const Program& p, int b) {
                return Number(p.state.settings.noteCounts[static_cast<size_t>(b)]);
            },
            [](Program& p, int b, const FieldValue& v) {
                p.state.settings.noteCounts[static_cast<size_t>(b)] = static_cast<int>(v.number);
            },
            b, 0, kMaxNotes);
    }
    // 545-549: the range ends on the staff and the record.
    t.add(
        "NotaPiuGrave", K::NumberText,
        [](const Program& p, int) { return Number(p.state.settings.lowest); },
        [](Program& p, int, const FieldValue& v) {
            p.state.settings.lowest = static_cast<int>(v.number);
        },
        -1, 1, 31);
    t.add(
        "NotaPiuAcuta", K::NumberText,
        [](const Program& p, int) { return Number(p.state.settings.highest); },
        [](Program& p, int, const FieldValue& v) {
            p.state.settings.highest = static_cast<int>(v.number);
        },
        -1, 1, 31);
    t.add(
        "NomeRecord", K::Text,
        [](const Program& p, int) { return Text(p.state.board.record.name); },
        [](Program& p, int, const FieldValue& v) { p.state.board.record.name = v.text; });
    t.add(
        "TempoRecord", K::AverageOrEmpty,
        [](const Program& p, int) { return Text(p.state.board.record.time); },
        [](Program& p, int, const FieldValue& v) { p.state.board.record.time = v.text; });
    t.add(
        "DataRecord", K::Text,
        [](const Program& p, int) { return Text(p.state.board.record.date); },
        [](Program& p, int, const FieldValue& v) { p.state.board.record.date = v.text; });
    return t.fields;
}

bool IsCount(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

FieldValue ReadField(LineReader& r, const ProfileField& f) {
    FieldValue v;
    switch (f.kind) {
        case K::Text: v.text = r.text(); break;
        case K::NumberText:
            v.number = r.numberText(f.lo, f.hi);
            v.text = std::to_string(v.number);
            break;
        case K::Choice: v.text = r.oneOf({"Inseriti", "No"}); break;
        case K::CountOrEmpty:
            v.text = r.text();
            if (r.ok() && !v.text.empty() && !IsCount(v.text))
                r.reject("atteso un numero tra virgolette, o nulla");
            break;
        case K::AverageOrEmpty:
            v.text = r.text();
            if (r.ok() && !v.text.empty() && !drill::ParseAverage(v.text))
                r.reject("atteso un tempo in secondi tra virgolette, o nulla");
            break;
        case K::Flag: v.flag = r.flag(); break;
        case K::Integer: v.number = r.integer(f.lo, f.hi); break;
        case K::Mark:
            v.number = r.integer();
            if (r.ok() && std::find(kMarks.begin(), kMarks.end(), v.number) == kMarks.end())
                r.reject("atteso uno dei colori 16777215, 12648447 o 65535");
            break;
    }
    return v;
}

void WriteField(LineWriter& w, const ProfileField& f, const FieldValue& v) {
    switch (f.kind) {
        case K::Flag: w.flag(v.flag); break;
        case K::Integer:
        case K::Mark: w.integer(v.number); break;
        default: w.text(v.text); break;
    }
}

}  // namespace

const std::vector<ProfileField>& ProfileTable() {
    static const std::vector<ProfileField> table = BuildTable();
    return table;
}

std::string ProfileBytes(const Program& p) {
    LineWriter w;
    for (const ProfileField& f : ProfileTable()) WriteField(w, f, f.get(p, f.index));
    return w.bytes();
}

ProfileRead ParseProfile(std::string_view bytes) {
    const auto& table = ProfileTable();
    LineReader r = LineReader::FromBytes(bytes);
    ProfileRead out;
    out.values.reserve(table.size());
    int lowest = 0;
    for (const ProfileField& f : table) {
        out.values.push_back(ReadField(r, f));
        if (!r.ok()) break;
        if (f.name == "NotaPiuGrave") lowest = static_cast<int>(out.values.back().number);
        if (f.name == "NotaPiuAcuta" && out.values.back().number <= lowest)
            r.reject("la nota più acuta deve stare sopra la più grave (riga " +
                     std::to_string(r.lineNumber() - 1) + ")");
    }
    r.expectEnd();
    if (!r.ok()) {
        out.problem = r.problem();
        out.values.clear();
    }
    return out;
}

void ApplyProfile(Program& p, const std::vector<FieldValue>& values) {
    const auto& table = ProfileTable();
    for (std::size_t i = 0; i < table.size() && i < values.size(); ++i)
        table[i].set(p, table[i].index, values[i]);
    exercise::PresentExercise(p.state, p.main);
    drill::PresentResults(p);
}

}  // namespace velondo::storage
