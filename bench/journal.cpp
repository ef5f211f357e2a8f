// The practice journal under three years of one student's practice, about an hour a day:
// how fast the trials go in (one transaction each, as the program writes them), how large
// the file grows, how long the statistics panel waits for its figures, what one trial's
// write costs at the end, and how fast the export reads every press back.
//
// The journal is a fresh one in a temporary folder (TMPDIR chooses the disk), removed at the
// end, also when a step fails or the bench is interrupted. The practice is made up by a fixed
// seed, so every run writes the same journal.
#include <sys/statfs.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "domain/journal.h"
#include "journal/sqlite/sqlite_journal.h"
#include "journal/statistics.h"

namespace fs = std::filesystem;
using namespace velondo;

namespace {

volatile std::sig_atomic_t gInterrupted = 0;
void Interrupt(int) { gInterrupted = 1; }

constexpr int kDefaultDays = 3 * 365;
constexpr const char* kStudent = "Marco";
constexpr const char* kOtherStudent = "Giulia";
// The practice ends on this day whatever the calendar says, so that runs compare.
constexpr int kLastDay = DayOf(LocalMsOf(2026, 12, 13));
constexpr std::uint64_t kSeed = 20261213;
constexpr int kLastTrials = 200;
constexpr int kPanelRuns = 50;
constexpr int kOtherClefRuns = 5;
constexpr const char* kDecimalPoint = ",";

using Steady = std::chrono::steady_clock;
double MsSince(Steady::time_point from) {
    return std::chrono::duration<double, std::milli>(Steady::now() - from).count();
}

// Random numbers from a fixed seed, mapped to ranges here rather than by the library's
// distributions, whose results differ between libraries.
class Random {
public:
    explicit Random(std::uint64_t seed) : g_(seed) {}
    int between(int lo, int hi) {
        return lo + static_cast<int>(g_() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    double unit() { return static_cast<double>(g_() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return unit() < p; }
    double normal() {
        const double u = 1.0 - unit(), v = unit();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
    }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& from) {
        return from[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
    }

private:
    std::mt19937_64 g_;
};

// --- the notes: where they sit, how they sound, how the name box spells them ---

constexpr std::array<int, 7> kNaturalSemitones{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<const char*, 7> kNaturalNames{"DO", "RE", "MI", "FA", "SOL", "LA", "SI"};
constexpr std::array<const char*, 7> kLetterNames{"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"};
// By spelling class: naturals, sharps, flats, double sharps, double flats.
constexpr std::array<const char*, 5> kSigns{"", "#", "b", "x", "bb"};
constexpr std::array<int, 5> kShifts{0, 1, -1, 2, -2};

// Position p of clef c holds the letter 7·octave + letter = p + 13 − 2c.
int Steps(int clef, int position) { return position + 13 - 2 * clef; }
// The sample (1 "DO" … 73 "DO6") of the note written at a position in a spelling class.
int SampleAt(int clef, int position, int cls) {
    const int steps = Steps(clef, position);
    return 1 + 12 * (steps / 7) + kNaturalSemitones[static_cast<std::size_t>(steps % 7)] +
           kShifts[static_cast<std::size_t>(cls - 1)];
}
// The clef's 49 sounds begin with the natural on position 2.
bool InWindow(int clef, int sample) {
    const int low = SampleAt(clef, 2, 1);
    return sample >= low && sample < low + 49;
}
std::string NameAt(int clef, int position, int cls) {
    const auto letter = static_cast<std::size_t>(Steps(clef, position) % 7);
    if (cls == 1) return kNaturalNames[letter];
    return std::string(kLetterNames[letter]) + kSigns[static_cast<std::size_t>(cls - 1)];
}

struct Cell {
    int position, cls, key;
    std::string name;
};

// --- the practice ---

// What one trial asks, as the student set it up.
struct Setup {
    std::string student, profile;
    int clef = 1;
    int registerOffset = 0;
    AnswerInput input = AnswerInput::Mouse;
    std::vector<Cell> cells;  // the notes that may come
    double progress = 0;      // 0 on the first day … 1 on the last: faster, fewer errors
};

// The keyboard's register each clef is practised in.
int RegisterOf(int clef) { return clef == 1 ? 24 : clef <= 5 ? 12 : 0; }

// The notes of a range of positions in some spelling classes that the keyboard can play.
std::vector<Cell> CellsOf(int clef, int registerOffset, int low, int high,
                          const std::vector<int>& classes) {
    std::vector<Cell> cells;
    for (int p = low; p <= high; ++p)
        for (int cls : classes) {
            const int sample = SampleAt(clef, p, cls);
            const int key = sample - registerOffset;
            if (InWindow(clef, sample) && key >= 1 && key <= 49)
                cells.push_back({p, cls, key, NameAt(clef, p, cls)});
        }
    return cells;
}

// The student's setup for one trial: the range widens and the accidentals come in as the
// months go by.
Setup SetupFor(Random& r, const std::string& student, int clef, double progress) {
    Setup s;
    s.student = student;
    s.clef = clef;
    s.progress = progress;
    s.registerOffset = RegisterOf(clef);
    const int spread = static_cast<int>(progress * 8) + r.between(0, 2);
    int low = std::max(1, 12 - spread), high = std::min(31, 20 + spread);
    if (progress > 0.6 && r.chance(0.1)) low = 1, high = 31;
    std::vector<int> classes{1};
    if (progress > 0.15 && r.chance(0.8)) classes = {1, 2, 3};
    if (progress > 0.4 && r.chance(0.3)) classes = {1, 2, 3, 4, 5};
    if (progress > 0.4 && r.chance(0.05)) classes = {4, 5};
    s.cells = CellsOf(clef, s.registerOffset, low, high, classes);
    if (student == kOtherStudent)
        s.profile = "Default";
    else if (clef == 1)
        s.profile = r.chance(0.6) ? "Violino tagli" : "Default";
    else
        s.profile = clef == 7 ? "Basso" : "Contralto";
    return s;
}

int Clamp(double ms) { return static_cast<int>(std::clamp(ms, 380.0, 90'000.0)); }

// One trial of `notes` notes begun at `start`: each note answered, now and then after a
// wrong key or two; an abandoned trial stops part way.
JournalBatch MakeTrial(Random& r, const Setup& s, LocalMs start, int notes, bool abandon) {
    JournalBatch b;
    JournalTrial& t = b.trial;
    t.student = s.student;
    t.profile = s.profile;
    t.clef = s.clef;
    t.started = start;
    t.notes = notes;
    const int stopAt = abandon ? r.between(1, notes - 1) : notes;
    const double median = 1450 - 650 * s.progress;
    LocalMs at = start;
    long long answeredMs = 0;
    b.answers.reserve(static_cast<std::size_t>(notes) + 8);
    for (int n = 0; n < stopAt; ++n) {
        const Cell& c = s.cells[static_cast<std::size_t>(r.between(0, int(s.cells.size()) - 1))];
        const bool ledger = c.position < 12 || c.position > 20;
        const bool doubled = c.cls >= 4;
        double wrongChance = 0.035 * (1 - 0.5 * s.progress);
        if (ledger) wrongChance += 0.02;
        if (c.cls > 1) wrongChance += doubled ? 0.03 : 0.01;
        double noteMedian = median * (ledger ? 1.3 : 1.0) * (doubled ? 1.4 : 1.0);
        int ms = Clamp(noteMedian * std::exp(0.4 * r.normal()));
        if (r.chance(0.015)) ms = Clamp(ms * (2 + 10 * r.unit()));  // a look away
        JournalAnswer a;
        a.clef = s.clef;
        a.note = c.name;
        a.cls = c.cls;
        a.position = c.position;
        a.expectedKey = c.key;
        a.registerOffset = s.registerOffset;
        a.input = s.input;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            const bool right = attempt == 3 || !r.chance(attempt == 1 ? wrongChance : 0.15);
            a.attempt = attempt;
            a.right = right;
            a.ms = ms;
            a.at = at + ms;
            a.pressedKey = c.key;
            if (!right) {
                // A step or a third off, the accidental missed, or the wrong octave.
                static constexpr std::array<int, 10> kMisses{-12, -4, -3, -2, -1, 1, 2, 3, 4, 12};
                int key = c.key + r.pick(kMisses);
                if (key < 1 || key > 49) key = c.key > 1 ? c.key - 1 : 2;
                a.pressedKey = key;
                ++t.errors;
            }
            b.answers.push_back(a);
            if (right) break;
            ms += Clamp(400 + 900 * r.unit());
        }
        at += ms;
        answeredMs += ms;
        ++t.answered;
    }
    t.ended = at + 300;
    if (abandon) {
        t.end = TrialEnd::Abandoned;
    } else {
        t.end = TrialEnd::Completed;
        t.average = static_cast<double>(answeredMs) / 1000.0 / notes;
    }
    return b;
}

int NotesOfTrial(Random& r) {
    const double u = r.unit();
    if (u < 0.7) return r.between(13, 40);
    if (u < 0.95) return r.between(41, 80);
    return r.between(81, 120);
}

// Whether the student practises on a day: now and then not, never in the first half of
// August nor at Christmas.
bool Practises(Random& r, int day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    if (month == 8 && d <= 14) return false;
    if (month == 12 && d >= 24 && d <= 26) return false;
    return !r.chance(0.07);
}

// What the fill has done so far.
struct Fill {
    long long presses = 0, trials = 0, otherPresses = 0, otherTrials = 0;
    int practiceDays = 0;
    std::vector<int> clefs;       // used by the student, most trials first
    std::vector<double> writeMs;  // each trial's write, in order
    double generateMs = 0;        // making the trials up
    std::string failure;          // a write that failed
    std::array<long long, 8> clefTrials{};
    std::array<long long, 6> classPresses{};
    long long wrongFirst = 0, firstPresses = 0, longTimes = 0;
};

// One session of trials from `start` for about `minutes`; false when a write failed or the
// bench was interrupted.
bool Session(Random& r, JournalPort* journal, Fill& f, const std::string& student, LocalMs start,
             int minutes, double progress, AnswerInput input) {
    const bool other = student == kOtherStudent;
    LocalMs at = start;
    while (at - start < minutes * 60'000LL) {
        if (gInterrupted) return false;
        const auto generating = Steady::now();
        int clef = 1;
        if (!other) {
            const double u = r.unit();
            clef = u < 0.65 ? 1 : (u < 0.95 || progress < 0.5) ? 7 : 4;
        }
        Setup s = SetupFor(r, student, clef, progress);
        s.input = input;
        const JournalBatch b = MakeTrial(r, s, at + 3000, NotesOfTrial(r), r.chance(0.02));
        f.generateMs += MsSince(generating);
        if (journal) {
            const auto writing = Steady::now();
            const FileOutcome outcome = journal->write(b);
            f.writeMs.push_back(MsSince(writing));
            if (!outcome) {
                f.failure = outcome.reason;
                return false;
            }
        }
        const auto presses = static_cast<long long>(b.answers.size());
        if (other) {
            f.otherPresses += presses;
            ++f.otherTrials;
        } else {
            f.presses += presses;
            ++f.trials;
            ++f.clefTrials[static_cast<std::size_t>(clef)];
            for (const JournalAnswer& a : b.answers) {
                ++f.classPresses[static_cast<std::size_t>(a.cls)];
                if (a.attempt == 1) ++f.firstPresses, f.wrongFirst += a.right ? 0 : 1;
                if (a.ms > 6000) ++f.longTimes;
            }
        }
        // The comment, then a pause before the next trial; now and then a longer break.
        at = b.trial.ended + (r.chance(0.03) ? r.between(120, 300) : r.between(3, 12)) * 1000LL;
    }
    return true;
}

// Every day of the practice, oldest first, for both students.
bool FillJournal(JournalPort* journal, int days, Fill& f) {
    Random r(kSeed);
    const int first = kLastDay - days + 1;
    for (int day = first; day <= kLastDay; ++day) {
        const double progress = days > 1 ? double(day - first) / (days - 1) : 1.0;
        const LocalMs midnight = static_cast<LocalMs>(day) * kDayMs;
        if (Practises(r, day)) {
            ++f.practiceDays;
            // A MIDI keyboard arrives after the first year; until then the mouse, some keys.
            AnswerInput input = r.chance(0.1) ? AnswerInput::ComputerKey : AnswerInput::Mouse;
            if (progress > 0.33 && r.chance(0.85)) input = AnswerInput::Midi;
            const int minutes = std::clamp(static_cast<int>(67 + 12 * r.normal()), 30, 100);
            const LocalMs start = midnight + r.between(14 * 60, 18 * 60 + 30) * 60'000LL;
            if (!Session(r, journal, f, kStudent, start, minutes, progress, input)) return false;
        }
        if (r.chance(0.04)) {
            const LocalMs start = midnight + r.between(19 * 60, 21 * 60) * 60'000LL;
            if (!Session(r, journal, f, kOtherStudent, start, r.between(10, 20), progress,
                         AnswerInput::Mouse))
                return false;
        }
    }
    for (int clef = 1; clef <= 7; ++clef)
        if (f.clefTrials[static_cast<std::size_t>(clef)] > 0) f.clefs.push_back(clef);
    std::stable_sort(f.clefs.begin(), f.clefs.end(), [&](int a, int b) {
        return f.clefTrials[static_cast<std::size_t>(a)] >
               f.clefTrials[static_cast<std::size_t>(b)];
    });
    return true;
}

// --- the figures ---

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
double Max(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

double SizeMb(const fs::path& file) {
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    return ec ? 0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
}
void PrintSize(const char* when, const fs::path& db) {
    const fs::path wal = db.string() + "-wal";
    std::printf("  %-28s %.1f MB (database %.1f MB + log %.1f MB)\n", when,
                SizeMb(db) + SizeMb(wal), SizeMb(db), SizeMb(wal));
}

// One opening of the statistics panel: the totals read, then the figures computed.
struct PanelRun {
    double talliesMs = 0, computeMs = 0;
    std::size_t cells = 0, buckets = 0, days = 0, misreads = 0, rows = 0, lines = 0;
};
std::optional<PanelRun> OpenPanel(JournalPort& journal, const std::string& student, int clef) {
    PanelRun run;
    const auto start = Steady::now();
    const std::optional<JournalTallies> t =
        journal.tallies(student, clef, kLastDay - journal::kLongSpanDays);
    run.talliesMs = MsSince(start);
    if (!t) return std::nullopt;
    const auto computing = Steady::now();
    const journal::Statistics s = journal::ComputeStatistics(*t, clef, kLastDay, kDecimalPoint);
    run.computeMs = MsSince(computing);
    run.cells = t->cells.size();
    for (const CellTally& c : t->cells) run.buckets += c.times.size();
    for (const DayTally& d : t->days) run.buckets += d.times.size();
    run.days = t->days.size();
    run.misreads = t->misreads.size();
    run.rows = s.rows.size();
    run.lines = s.misreads.size();
    return run;
}

void PrintRead(const PanelRun& run) {
    std::printf(
        "      read %zu cells, %zu time buckets, %zu misreadings, %zu days; shown %zu rows, "
        "%zu misread lines\n",
        run.cells, run.buckets, run.misreads, run.days, run.rows, run.lines);
}

// The first opening after the journal was opened, when nothing of it is in SQLite's cache.
bool PrintFirstPanel(JournalPort& journal, int clef) {
    const std::optional<PanelRun> run = OpenPanel(journal, kStudent, clef);
    if (!run) return false;
    std::printf(
        "  clef %d, first opening after the reopen: %.2f ms (tallies %.2f ms, statistics "
        "%.2f ms)\n",
        clef, run->talliesMs + run->computeMs, run->talliesMs, run->computeMs);
    PrintRead(*run);
    return true;
}

// Several openings in a row; false when the journal could not be read.
bool PrintPanel(JournalPort& journal, int clef, int runs) {
    std::vector<double> tallies, compute, total;
    PanelRun last;
    for (int i = 0; i < runs && !gInterrupted; ++i) {
        const std::optional<PanelRun> run = OpenPanel(journal, kStudent, clef);
        if (!run) return false;
        tallies.push_back(run->talliesMs);
        compute.push_back(run->computeMs);
        total.push_back(run->talliesMs + run->computeMs);
        last = *run;
    }
    std::printf(
        "  clef %d, %d runs: median %.2f ms, max %.2f ms (tallies median %.2f / max %.2f ms, "
        "statistics median %.2f / max %.2f ms)\n",
        clef, runs, Median(total), Max(total), Median(tallies), Max(tallies), Median(compute),
        Max(compute));
    PrintRead(last);
    return true;
}

// The temporary folder goes, whatever happens after it was made.
struct Folder {
    fs::path path;
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

int Usage() {
    std::printf(
        "usage: journal [--days N] [--generate-only]\n"
        "  --days N         practice days ending 13/12/2026 (default %d, three years)\n"
        "  --generate-only  make the practice up without writing it: its amount and the\n"
        "                   generator's own time\n",
        kDefaultDays);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int days = kDefaultDays;
    bool generateOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--days" && i + 1 < argc) {
            days = std::atoi(argv[++i]);
            if (days < 1 || days > 10 * 365) return Usage();
        } else if (arg == "--generate-only") {
            generateOnly = true;
        } else {
            return Usage();
        }
    }
    // Ctrl-C, a kill or a closed pipe ends the fill early, and the folder still goes.
    std::signal(SIGINT, &Interrupt);
    std::signal(SIGTERM, &Interrupt);
    std::signal(SIGPIPE, &Interrupt);
    // Each figure shows as it comes, also through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf(
        "journal: %d days of practice ending 13/12/2026, student \"%s\" about an hour a "
        "day, \"%s\" a little\n",
        days, kStudent, kOtherStudent);
    std::printf("load average at start: %s\n", LoadAverage().c_str());

    if (generateOnly) {
        Fill f;
        const auto start = Steady::now();
        FillJournal(nullptr, days, f);
        std::printf(
            "generated: %lld presses in %lld trials (+ %lld presses in %lld trials of \"%s\"), "
            "%d practice days, in %.0f ms\n",
            f.presses, f.trials, f.otherPresses, f.otherTrials, kOtherStudent, f.practiceDays,
            MsSince(start));
        std::printf("load average at end: %s\n", LoadAverage().c_str());
        return 0;
    }

    Folder folder;
    {
        const std::string pattern = (fs::temp_directory_path() / "velondo-journal-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            std::printf("journal: cannot make a temporary folder in %s\n",
                        fs::temp_directory_path().c_str());
            return 1;
        }
        folder.path = name.data();
    }
    const fs::path db = folder.path / "Diario.sqlite";
    std::printf("journal file: %s\n", db.c_str());
    struct statfs where {};
    if (statfs(folder.path.c_str(), &where) == 0 && where.f_type == 0x01021994)
        std::printf(
            "  (the folder is in memory, tmpfs: the syncs cost nothing; set TMPDIR to a "
            "folder on disk)\n");

    Fill f;
    double fillMs = 0;
    {
        journal::SqliteJournal journal;
        const JournalOpening opening = journal.open(db.string());
        if (!opening.ok) {
            std::printf("journal: cannot open %s: %s\n", db.c_str(), opening.reason.c_str());
            return 1;
        }
        const auto start = Steady::now();
        const bool filled = FillJournal(&journal, days, f);
        fillMs = MsSince(start);
        if (!filled) {
            if (!f.failure.empty())
                std::printf("journal: a write failed after %zu trials: %s\n", f.writeMs.size(),
                            f.failure.c_str());
            else
                std::printf("journal: interrupted after %zu trials\n", f.writeMs.size());
            return 1;
        }
        const long long presses = f.presses + f.otherPresses;
        const long long trials = f.trials + f.otherTrials;
        std::printf("\nfill (one transaction per trial, WAL, synchronous=FULL):\n");
        std::printf(
            "  written: %lld presses in %lld trials (\"%s\": %lld presses, %lld trials, "
            "%d practice days; \"%s\": %lld presses, %lld trials)\n",
            presses, trials, kStudent, f.presses, f.trials, f.practiceDays, kOtherStudent,
            f.otherPresses, f.otherTrials);
        std::printf("  \"%s\": trials by clef", kStudent);
        for (int clef : f.clefs)
            std::printf(" %d: %lld", clef, f.clefTrials[static_cast<std::size_t>(clef)]);
        std::printf("; presses by spelling class");
        for (int cls = 1; cls <= 5; ++cls)
            std::printf(" %d: %lld", cls, f.classPresses[static_cast<std::size_t>(cls)]);
        std::printf("\n  first presses wrong %.1f %%, presses over 6 s %.1f %%\n",
                    100.0 * f.wrongFirst / std::max(1LL, f.firstPresses),
                    100.0 * f.longTimes / std::max(1LL, f.presses));
        double writesMs = 0;
        for (double ms : f.writeMs) writesMs += ms;
        std::printf("  wall time %.1f s (the writes %.1f s, making the practice up %.2f s)\n",
                    fillMs / 1000, writesMs / 1000, f.generateMs / 1000);
        std::printf("  %.0f presses per second, %.1f trials per second\n",
                    presses / (fillMs / 1000), trials / (fillMs / 1000));
        const std::size_t n = f.writeMs.size();
        const std::size_t tail = std::min<std::size_t>(n, kLastTrials);
        const std::vector<double> first(f.writeMs.begin(),
                                        f.writeMs.begin() + static_cast<std::ptrdiff_t>(tail));
        const std::vector<double> last(f.writeMs.end() - static_cast<std::ptrdiff_t>(tail),
                                       f.writeMs.end());
        std::printf(
            "  one trial's write, last %zu trials: median %.2f ms, max %.2f ms (first "
            "%zu trials: median %.2f ms, max %.2f ms; all: median %.2f ms, max %.2f ms)\n",
            tail, Median(last), Max(last), tail, Median(first), Max(first), Median(f.writeMs),
            Max(f.writeMs));
        std::printf("\nfile size:\n");
        PrintSize("after the fill:", db);
    }
    // Closing the last connection checkpoints the log into the database.
    journal::SqliteJournal journal;
    const JournalOpening opening = journal.open(db.string());
    if (!opening.ok) {
        std::printf("journal: cannot reopen %s: %s\n", db.c_str(), opening.reason.c_str());
        return 1;
    }
    PrintSize("after a reopen (checkpointed):", db);

    std::printf("\nstatistics panel (tallies from today - %d, then ComputeStatistics):\n",
                journal::kLongSpanDays);
    const int mainClef = f.clefs.empty() ? 1 : f.clefs.front();
    if (!PrintFirstPanel(journal, mainClef)) {
        std::printf("journal: the totals cannot be read\n");
        return 1;
    }
    for (int clef : f.clefs)
        if (!PrintPanel(journal, clef, clef == mainClef ? kPanelRuns : kOtherClefRuns)) {
            std::printf("journal: the totals cannot be read\n");
            return 1;
        }

    std::printf("\nexport read (forEachAnswer over \"%s\"):\n", kStudent);
    long long rows = 0, rightRows = 0;
    const auto reading = Steady::now();
    const bool read =
        journal.forEachAnswer(kStudent, [&](const JournalTrial&, const JournalAnswer& a) {
            ++rows;
            rightRows += a.right ? 1 : 0;
        });
    const double readMs = MsSince(reading);
    if (!read) {
        std::printf("journal: the presses cannot be read back\n");
        return 1;
    }
    std::printf("  %lld rows (%lld right) in %.2f s: %.0f rows per second%s\n", rows, rightRows,
                readMs / 1000, rows / (readMs / 1000),
                rows == f.presses ? "" : " (NOT the presses written)");
    long long trialRows = 0;
    const auto trialsReading = Steady::now();
    journal.forEachTrial(kStudent, [&](const JournalTrial&) { ++trialRows; });
    std::printf("  forEachTrial: %lld trials in %.1f ms\n", trialRows, MsSince(trialsReading));

    std::printf("\nload average at end: %s\n", LoadAverage().c_str());
    return gInterrupted ? 1 : 0;
}
